// Test seam: replaces a function that a loaded module imports (through its
// import address table) for the lifetime of the hook, so a test can count
// what the library asks of the C runtime or the system.
#pragma once

#include <windows.h>

#include <vector>

class ImportHook {
public:
    // Patches every import of the named function in the module.
    ImportHook(HMODULE module, const char* function, const void* replacement);
    ~ImportHook();
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    bool installed() const { return !m_slots.empty(); }
    // The function that was imported before the hook.
    void* original() const { return m_original; }

private:
    static void Write(void** slot, void* value);

    void* m_original = nullptr;
    std::vector<void**> m_slots; // patched entries of the import address table
};
