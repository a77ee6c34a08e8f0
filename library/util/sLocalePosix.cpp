// The host has no application profile and no interface font: the language
// choice falls through to its last step.
#include "util/sLocale.h"

CString sLocale::ProfileLanguage() { return CString(); }

bool sLocale::WriteProfileLanguage(const char*) { return false; }

bool sLocale::InterfaceFontIsCyrillic() { return false; }
