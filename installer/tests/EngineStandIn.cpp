/*
 * Implements an in-process COM automation server whose one class answers an IDispatch "Version"
 * property with a text read from the registry, together with functions that register and remove it
 * under HKEY_CLASSES_ROOT. RegisterEngine writes the ProgID's CLSID, this module's path as
 * InprocServer32 and the answer value beside the class. DllGetClassObject hands out a static
 * factory, and each CreateInstance reads the answer again, so a new registration affects the next
 * object made. g_objects counts live objects and server locks for DllCanUnloadNow.
 */
#include "EngineStandIn.h"

#include "EngineCheck.h"

#include <oleauto.h>

#include <string>

namespace {

// {7776BA5F-E096-4877-97F3-9F48ACA0C3ED}
const CLSID kStandInClass = {
    0x7776ba5f, 0xe096, 0x4877, {0x97, 0xf3, 0x9f, 0x48, 0xac, 0xa0, 0xc3, 0xed}};
// Must match kStandInClass; RegisterEngine writes this text as the ProgID's CLSID.
const char kClassText[] = "{7776BA5F-E096-4877-97F3-9F48ACA0C3ED}";
const std::string kClassKey = std::string("CLSID\\") + kClassText;
const std::string kServerKey = kClassKey + "\\InprocServer32";
const char kAnswerValue[] = "Answer";
const DISPID kVersionId = 1;

HMODULE g_module = nullptr;
LONG g_objects = 0; // objects alive and locks on the server

std::string ProgId() {
    char name[64] = "";
    // kEngineProgId is wide, while the registry calls here use ANSI key names.
    WideCharToMultiByte(CP_ACP, 0, kEngineProgId, -1, name, sizeof name, nullptr, nullptr);
    return name;
}

bool SetKeyValue(const std::string& key, const char* name, const std::string& value) {
    HKEY handle;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS)
        return false;
    LONG result =
        RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
    RegCloseKey(handle);
    return result == ERROR_SUCCESS;
}

std::string RegisteredAnswer() {
    char answer[256] = "";
    // One byte short of the buffer, so even a value that fills it ends in the zeroed last byte.
    DWORD bytes = sizeof answer - 1;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kClassKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "";
    // The result is not checked: a missing value leaves the buffer empty, and the engine answers
    // an empty version.
    RegQueryValueExA(key, kAnswerValue, nullptr, nullptr, reinterpret_cast<BYTE*>(answer), &bytes);
    RegCloseKey(key);
    return answer;
}

BSTR Wide(const std::string& text) {
    int size = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    // size counts the terminating NUL, so the text length is size - 1; SysAllocStringLen adds its
    // own terminator.
    BSTR wide = SysAllocStringLen(nullptr, size - 1);
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide, size);
    return wide;
}

class Engine : public IDispatch {
public:
    explicit Engine(std::string answer) : m_answer(std::move(answer)) {
        InterlockedIncrement(&g_objects);
    }
    virtual ~Engine() { InterlockedDecrement(&g_objects); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDispatch*>(this);
        // Both accepted interfaces get the same pointer, since IDispatch derives from IUnknown;
        // the caller owns the added reference.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&m_references); }
    ULONG STDMETHODCALLTYPE Release() override {
        LONG left = InterlockedDecrement(&m_references);
        // Deleting the object runs the destructor, which takes it off g_objects.
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                            DISPID* ids) override {
        // Every id is set to DISPID_UNKNOWN first, so a failed lookup leaves no stale ids.
        for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
        // Only one name, "Version", matched ignoring case, is known; the "<no version>" answer
        // makes even that one unknown.
        if (m_answer == "<no version>" || count != 1 || _wcsicmp(names[0], L"Version") != 0)
            return DISP_E_UNKNOWNNAME;
        ids[0] = kVersionId;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*,
                                     VARIANT* result, EXCEPINFO* exception, UINT*) override {
        if (id != kVersionId) return DISP_E_MEMBERNOTFOUND;
        // Only a property get that has somewhere to put its result is served.
        if (!(flags & DISPATCH_PROPERTYGET) || !result) return DISP_E_PARAMNOTOPTIONAL;
        if (m_answer == "<call fails>") {
            // The EXCEPINFO is filled only when the caller passed one, and the caller then owns
            // its two BSTRs.
            if (exception) {
                *exception = {};
                exception->scode = E_FAIL;
                exception->bstrSource = SysAllocString(L"EngineStandIn");
                exception->bstrDescription = SysAllocString(L"The engine cannot start.");
            }
            return DISP_E_EXCEPTION;
        }
        VariantInit(result);
        result->vt = VT_BSTR;
        // The VARIANT owns the new BSTR; the caller frees it with the result.
        result->bstrVal = Wide(m_answer);
        return S_OK;
    }

private:
    std::string m_answer;
    // Starts at 1 for the creator's reference, which CreateInstance drops after QueryInterface.
    LONG m_references = 1;
};

class Factory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    // The factory is static: it lives as long as the module.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        std::string answer = RegisteredAnswer();
        // Read at each creation, so the registry decides how every new object behaves.
        if (answer == "<no object>") return E_FAIL;
        Engine* engine = new Engine(answer);
        // QueryInterface adds the caller's reference and Release drops the creator's, so for an
        // unsupported iid the object is deleted at once.
        HRESULT result = engine->QueryInterface(iid, object);
        engine->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        if (lock)
            InterlockedIncrement(&g_objects);
        else
            InterlockedDecrement(&g_objects);
        return S_OK;
    }
};

Factory g_factory;

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) g_module = module;
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
    if (!IsEqualCLSID(classId, kStandInClass)) {
        *object = nullptr;
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return g_factory.QueryInterface(iid, object);
}

// S_FALSE while any engine object or server lock is alive.
STDAPI DllCanUnloadNow() { return g_objects == 0 ? S_OK : S_FALSE; }

HRESULT RegisterEngine(const char* answer) {
    char path[MAX_PATH] = "";
    // g_module was set in DllMain, so this is the DLL's own path.
    GetModuleFileNameA(g_module, path, sizeof path);
    // The && chain stops at the first failed write, and keys already written stay; a null answer
    // registers an empty text.
    bool written = SetKeyValue(ProgId() + "\\CLSID", nullptr, kClassText) &&
                   SetKeyValue(kServerKey, nullptr, path) &&
                   SetKeyValue(kServerKey, "ThreadingModel", "Apartment") &&
                   SetKeyValue(kClassKey, kAnswerValue, answer ? answer : "");
    return written ? S_OK : E_FAIL;
}

// Deepest keys first: a key with subkeys cannot be deleted.
HRESULT UnregisterEngine() {
    std::string keys[] = {kServerKey, kClassKey, ProgId() + "\\CLSID", ProgId()};
    HRESULT result = S_OK;
    for (const std::string& key : keys) {
        // RegDeleteKeyA removes only a key without subkeys, hence the order of keys; a key that is
        // already gone counts as success.
        LONG deleted = RegDeleteKeyA(HKEY_CLASSES_ROOT, key.c_str());
        if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND) result = E_FAIL;
    }
    return result;
}
