/*
 * Gives CStringArray, CPtrArray and CUIntArray run-time class records, each based directly on
 * CObject.
 */
#include "framework/CArray.h"

IMPLEMENT_DYNAMIC(CStringArray, CObject)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
