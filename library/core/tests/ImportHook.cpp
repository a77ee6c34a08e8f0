/*
 * Patches a loaded module's import address table. The constructor walks each import descriptor's
 * two parallel thunk arrays, one of names and one of addresses. For every by-name import equal to
 * the function, it saves the entry's pointer and writes the replacement. The destructor writes the
 * saved pointer back into each patched entry.
 */
#include "ImportHook.h"

#include <cstring>

namespace {

template <class T> T* At(HMODULE module, DWORD offset) {
    return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + offset);
}

} // namespace

ImportHook::ImportHook(HMODULE module, const char* function, const void* replacement) {
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(module);
    auto* nt = At<IMAGE_NT_HEADERS>(module, dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress) return;
    for (auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(module, imports.VirtualAddress); library->Name;
         ++library) {
        auto* names = At<IMAGE_THUNK_DATA>(module, library->OriginalFirstThunk);
        auto* slots = At<IMAGE_THUNK_DATA>(module, library->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // Ordinal imports have no name record to compare, so they are skipped.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto* byName = At<IMAGE_IMPORT_BY_NAME>(module, names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
            void** slot = reinterpret_cast<void**>(&slots->u1.Function);
            m_original = *slot;
            Write(slot, const_cast<void*>(replacement));
            m_slots.push_back(slot);
        }
    }
}

ImportHook::~ImportHook() {
    for (void** slot : m_slots) Write(slot, m_original);
}

void ImportHook::Write(void** slot, void* value) {
    DWORD previous = 0;
    // Import table pages may be read-only, so the entry is made writable only for the store and
    // then given back its earlier protection.
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &previous);
    *slot = value;
    VirtualProtect(slot, sizeof *slot, previous, &previous);
}
