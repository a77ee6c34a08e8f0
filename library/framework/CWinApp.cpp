/*
 * Runs the application object's life cycle, its message pump and its registry profile. The
 * constructor records the object in a file-scope pointer that AfxGetApp returns. AfxWinMain fills
 * in the instance and any missing name, then calls InitInstance, Run and ExitInstance. Run shares
 * AfxPumpMessage and AfxIsIdleMessage with other message loops. Each profile call opens its key
 * through a scoped RegistryKey and falls back to the default on any failure.
 */
#include "framework/CWinApp.h"

#include "framework/CWnd.h"

IMPLEMENT_DYNAMIC(CWinApp, CObject)

namespace {
// Each constructor overwrites it, so the last constructed object wins; only that object's
// destructor clears it.
CWinApp* g_app = nullptr;

// Strips folder and extension: "dir\tool.exe" gives "tool". With no dot, or a leading one (dot 0),
// the file name is kept whole.
CString ModuleBaseName(HINSTANCE instance) {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(instance, path, MAX_PATH);
    CString name(path);
    name = name.Mid(name.ReverseFind('\\') + 1);
    int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

// An open registry key, closed when it goes out of scope.
class RegistryKey {
public:
    RegistryKey(const CString& path, bool create) {
        // Creating opens the key for writing; otherwise an existing key opens read-only. Failure
        // leaves m_key null, which Read and Write check.
        LONG status = create ? RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE,
                                               nullptr, &m_key, nullptr)
                             : RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &m_key);
        if (status != ERROR_SUCCESS) m_key = nullptr;
    }
    ~RegistryKey() {
        if (m_key) RegCloseKey(m_key);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    bool Read(const char* entry, DWORD expectedType, void* data, DWORD size) const {
        DWORD type = 0;
        // Fails unless the stored type matches, so a string stored under an integer entry yields
        // the caller's default.
        return m_key &&
               RegQueryValueExA(m_key, entry, nullptr, &type, static_cast<BYTE*>(data), &size) ==
                   ERROR_SUCCESS &&
               type == expectedType;
    }
    bool Write(const char* entry, DWORD type, const void* data, DWORD size) const {
        return m_key && RegSetValueExA(m_key, entry, 0, type, static_cast<const BYTE*>(data),
                                       size) == ERROR_SUCCESS;
    }
    HKEY Handle() const { return m_key; }

private:
    HKEY m_key = nullptr; // null when the key could not be opened
};
} // namespace

CWinApp::CWinApp(const char* appName) : m_appName(appName) { g_app = this; }

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

bool CWinApp::InitInstance() { return true; }

int CWinApp::Run() {
    bool idle = true;
    LONG idleCount = 0;
    MSG msg;
    // Calls OnIdle with a rising count while the queue is empty. Once OnIdle returns false,
    // AfxPumpMessage blocks in GetMessageA until a message arrives, and only an idle message
    // restarts the count at 0.
    for (;;) {
        while (idle && !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) idle = OnIdle(idleCount++);
        if (!AfxPumpMessage(msg)) return ExitInstance();
        if (AfxIsIdleMessage(msg)) {
            idle = true;
            idleCount = 0;
        }
    }
}

int CWinApp::ExitInstance() { return 0; }

bool CWinApp::PreTranslateMessage(MSG* message) {
    return CWnd::WalkPreTranslateTree(nullptr, message);
}

bool CWinApp::OnIdle(LONG) { return false; }

void CWinApp::EnableModeless(bool enable) {
    // A true with no pending disable is ignored, so the count never goes below zero.
    if (!enable)
        ++m_modelessDisabled;
    else if (m_modelessDisabled > 0)
        --m_modelessDisabled;
}

void CWinApp::SetRegistryKey(const char* company) { m_registryKey = company; }

CString CWinApp::ProfileKeyPath(const char* section) const {
    CString path("Software\\");
    // Example: registry key "Vendor", name "Tool" and section "Options" give
    // "Software\Vendor\Tool\Options".
    if (!m_registryKey.IsEmpty()) path += m_registryKey + "\\";
    return path + m_appName + "\\" + section;
}

int CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) const {
    DWORD value = 0;
    RegistryKey key(ProfileKeyPath(section), false);
    return key.Read(entry, REG_DWORD, &value, sizeof value) ? static_cast<int>(value)
                                                            : defaultValue;
}

bool CWinApp::WriteProfileInt(const char* section, const char* entry, int value) {
    // Negative values keep their bit pattern and come back through GetProfileInt's cast.
    DWORD data = static_cast<DWORD>(value);
    return RegistryKey(ProfileKeyPath(section), true).Write(entry, REG_DWORD, &data, sizeof data);
}

CString CWinApp::GetProfileString(const char* section, const char* entry,
                                  const char* defaultValue) const {
    RegistryKey key(ProfileKeyPath(section), false);
    DWORD type = 0;
    DWORD size = 0;
    // A query without a buffer yields only the type and the size in bytes.
    if (!key.Handle() ||
        RegQueryValueExA(key.Handle(), entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return CString(defaultValue);
    CString value;
    // Room for a terminator the stored value may lack.
    char* buffer = value.GetBuffer(static_cast<int>(size) + 1);
    buffer[size] = '\0';
    bool read = key.Read(entry, REG_SZ, buffer, size);
    // Sets the length at the first NUL, so a stored terminator is not counted.
    value.ReleaseBuffer();
    return read ? value : CString(defaultValue);
}

bool CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) {
    // A null value is stored as an empty string; the size passed includes the terminator.
    CString text(value);
    return RegistryKey(ProfileKeyPath(section), true)
        .Write(entry, REG_SZ, text.GetString(), static_cast<DWORD>(text.GetLength() + 1));
}

CWinApp* AfxGetApp() { return g_app; }

int AfxWinMain(HINSTANCE instance) {
    CWinApp* app = AfxGetApp();
    if (!app) return 0;
    app->m_hInstance = instance;
    if (app->m_appName.IsEmpty()) app->m_appName = ModuleBaseName(instance);
    if (!app->InitInstance()) return app->ExitInstance();
    return app->Run();
}

bool AfxPumpMessage(MSG& message) {
    // Zero means WM_QUIT and -1 an error; both make this return false and end the calling loop.
    if (GetMessageA(&message, nullptr, 0, 0) <= 0) return false;
    CWinApp* app = AfxGetApp();
    bool consumed =
        app ? app->PreTranslateMessage(&message) : CWnd::WalkPreTranslateTree(nullptr, &message);
    if (!consumed) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

bool AfxIsIdleMessage(const MSG& message) {
    const UINT kSystemTimer = 0x0118;
    return message.message != WM_PAINT && message.message != WM_TIMER &&
           message.message != kSystemTimer;
}
