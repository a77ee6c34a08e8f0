// The setup script: everything the installer says and does comes from it.
// It lives beside the installer as "setup.kzt", a compressed data file whose
// content key is also "kzt". Parts of the installer read it only through
// ScriptValue; the reader's current section is never changed, so a key alone
// always means the default section.
#pragma once

#include "ScriptFile.h"
#include "util/cString.h"
#include "util/cStringArray.h"

class wConfig;

// The one script of this process.
wConfig& SetupScript();

// Loads programFolder + "setup.kzt"; on failure reports "Failed to load "
// and the path, and answers false.
bool LoadSetupScript(const CString& programFolder);

// A default-section value; empty when the key is missing.
CString ScriptValue(const char* key);
// A value of one section only; empty when missing, except that a missing
// name in [FILESUBST] stands for itself.
CString ScriptValue(const char* section, const char* key);
// Fills numbers with the first count integers of a default-section list
// such as "BACKGND=0,0,255": decimal numbers between runs of ",", ";" and
// blanks; the default list stands in for a missing or empty key. A missing or
// malformed number reads as 0.
void ScriptNumbers(const char* key, const char* defaultList, int* numbers, int count);
// The section's "cmd1", "cmd2", ... up to the first missing or empty one.
cStringArray ScriptCommands(const char* section);

// The system's message text for an error code in the user's default
// language, without its line end; empty when the system has none. Fills the
// "<error>" placeholders of the file error messages.
CString SystemErrorText(DWORD error);
