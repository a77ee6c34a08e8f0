/*
 * One wConfig per process, created on first use and loaded once by LoadSetupScript, serves every
 * read. ScriptValue reads single keys. ScriptNumbers and ScriptCommands build lists on top of
 * ScriptValue. Nothing here changes the reader's section.
 */
#include "SetupScript.h"

#include "Diagnostics.h"
#include "util/wConfig.h"

wConfig& SetupScript() {
    // A function-local static, so each caller gets the same reader whether or not loading
    // succeeded.
    static wConfig script;
    return script;
}

bool LoadSetupScript(const CString& programFolder) {
    CString path = programFolder + kScriptFileName;
    if (SetupScript().Load(path, kScriptKey)) return true;
    ReportDiagnostic("Failed to load " + path);
    return false;
}

CString ScriptValue(const char* key) { return SetupScript().GetValue(key, ""); }

CString ScriptValue(const char* section, const char* key) {
    // The section name is compared without regard to case, and a null section never gets the
    // self-naming default.
    bool namesStandForThemselves = section && _stricmp(section, "FILESUBST") == 0;
    return SetupScript().GetValue(section, key, namesStandForThemselves ? key : "");
}

void ScriptNumbers(const char* key, const char* defaultList, int* numbers, int count) {
    cString list = ScriptValue(key);
    if (list.IsEmpty()) list = defaultList;
    for (int index = 0; index < count; ++index) {
        // Each call takes the next token off list, so a list shorter than count leaves the later
        // slots reading as 0.
        cString number = list.GetToken(",; ");
        numbers[index] = number.GetIntToken(10);
    }
}

cStringArray ScriptCommands(const char* section) {
    cStringArray commands;
    // Numbering starts at 1 and stops at the first gap, so cmd1, cmd2 and cmd4 give two commands.
    for (int number = 1;; ++number) {
        CString command = ScriptValue(section, cString("cmd") + cString(number));
        if (command.IsEmpty()) break;
        commands.Add(command);
    }
    return commands;
}

CString SystemErrorText(DWORD error) {
    char* text = nullptr;
    DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                  reinterpret_cast<char*>(&text), 0, nullptr);
    // length counts the characters without the terminator and is 0 when the system has no text.
    cString message = length ? cString(text, static_cast<int>(length)) : cString();
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates text, which must be released with
    // LocalFree.
    LocalFree(text);
    message.Trim("\r\n", false, true);
    return message;
}
