/*
 * Decides in step 2 whether the database engine is present by creating its registered automation
 * object and reading its Version property through IDispatch, and when it is missing runs the DAO
 * section's commands under a status window and probes again. ProbeEngine stores the version in the
 * installation state; CheckDatabaseEngine turns that result and the section's LEVEL into the next
 * sequence message.
 */
#include "EngineCheck.h"

#include "BackgroundWindow.h"
#include "InstallState.h"
#include "MessageWindow.h"
#include "ProgramRunner.h"
#include "SetupScript.h"

#include <oleauto.h>

namespace {

const char kSection[] = "DAO";

CString Narrow(const wchar_t* text) {
    CString narrow;
    // The first call gives the needed length including the NUL; 1 or less means an empty text or a
    // failed conversion, which stays empty.
    int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size > 1) {
        WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.GetBuffer(size), size, nullptr, nullptr);
        narrow.ReleaseBuffer();
    }
    return narrow;
}

// A property read as text; empty when the object has no such property, the
// call fails (an exception the object reports included) or the value is no
// text.
CString ReadTextProperty(IDispatch* object, const wchar_t* name) {
    DISPID id;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return "";
    DISPPARAMS noArguments = {nullptr, nullptr, 0, 0};
    VARIANT value;
    VariantInit(&value);
    EXCEPINFO exception = {};
    HRESULT result = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                                    &noArguments, &value, &exception, nullptr);
    // The object's exception strings are freed here, after any deferred fill-in, since nothing
    // else reads them.
    if (result == DISP_E_EXCEPTION) {
        if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
    }
    CString text;
    // The value is converted in place to text, so a numeric reply also yields its digits;
    // VariantClear frees whatever it holds afterwards.
    if (SUCCEEDED(result) && SUCCEEDED(VariantChangeType(&value, &value, 0, VT_BSTR)) &&
        value.bstrVal)
        text = Narrow(value.bstrVal);
    VariantClear(&value);
    return text;
}

CString EngineVersion() {
    CLSID engineClass;
    if (FAILED(CLSIDFromProgID(kEngineProgId, &engineClass))) return "";
    IDispatch* engine = nullptr;
    if (FAILED(CoCreateInstance(engineClass, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&engine))) ||
        !engine)
        return "";
    CString version = ReadTextProperty(engine, L"Version");
    engine->Release();
    return version;
}

int AskOrTell(BackgroundWindow& background, const char* key, UINT style) {
    return MessageBoxA(background.getHandle(), ScriptValue(kSection, key),
                       ScriptValue(kSection, "TITLE"), style);
}

// The user was asked and agreed; whether the engine is there afterwards.
bool InstallEngine(BackgroundWindow& background) {
    RunPrerequisiteSection(background, kSection);
    if (ProbeEngine()) return true;
    AskOrTell(background, "FAILMSG", MB_OK | MB_ICONERROR);
    return false;
}

} // namespace

// A thread that already has COM keeps it: only a successful start is ended.
bool ProbeEngine() {
    CString& version = TheInstallState().m_engineVersion;
    version.Empty();
    HRESULT com = CoInitialize(nullptr);
    version = EngineVersion();
    if (SUCCEEDED(com)) CoUninitialize();
    return !version.IsEmpty();
}

SequenceMessage CheckDatabaseEngine(BackgroundWindow& background) {
    int level = atoi(ScriptValue(kSection, "LEVEL"));
    // A level of 0, which atoi also gives for any value without leading digits, skips the check;
    // otherwise the engine is probed before anything is asked.
    if (level == 0 || ProbeEngine()) return kNextStepMessage;
    // Only an OK answer runs the install, by short-circuit. Example: level 1 with Cancel gives the
    // next step, level 2 with Cancel aborts, and a negative level acts as 1.
    bool present = AskOrTell(background, "NODAOMSG", MB_OKCANCEL | MB_ICONWARNING) == IDOK &&
                   InstallEngine(background);
    return present || level <= 1 ? kNextStepMessage : kAbortMessage;
}

void RunPrerequisiteSection(BackgroundWindow& background, const char* section) {
    MessageWindow status(background.getHandle(), ScriptValue(section, "TITLE"),
                         ScriptValue(section, "INSTALLMSG"));
    cStringArray commands = ScriptCommands(section);
    for (int i = 0; i < commands.GetSize(); ++i) ExecuteRunCommand(background, commands[i]);
    status.destroy();
}
