// Binary records as hexadecimal text, for configuration entries and tool tip
// descriptions.
#pragma once

#include "framework/CString.h"

// Two upper-case hexadecimal digits a byte ("%02X").
VELMAR_API CString StructToString(const void* data, int size);
// The reverse: two characters a byte, read as a base-16 number that ends at
// the first character that is not a hexadecimal digit. Where the text runs
// out, the remaining bytes become 0.
VELMAR_API void StringToStruct(void* buffer, int size, const char* text);
