/*
 * Opens a package straight from a module's resource, returning false at the first of find, load,
 * lock or Open that fails.
 */
#include "ResourcePackage.h"

bool ResourcePackage::OpenResource(HMODULE module, const char* type, int number) {
    Close();
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(number), type);
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* block = loaded ? LockResource(loaded) : nullptr;
    return block && Open(block, SizeofResource(module, resource));
}
