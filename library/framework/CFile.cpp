/*
 * Holds the parts of CFile shared by both platforms: closing at destruction, and ReadAll, built on
 * Open, GetLength and Read.
 */
#include "framework/CFile.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::~CFile() { Close(); }

BYTE* CFile::ReadAll(const char* name, DWORD& size) {
    size = 0;
    CFile file;
    if (!file.Open(name, modeRead | shareDenyWrite)) return nullptr;
    DWORD length = file.GetLength();
    // One byte more for the trailing NUL; a short read frees the block.
    BYTE* block = static_cast<BYTE*>(std::malloc(static_cast<size_t>(length) + 1));
    if (!block) return nullptr;
    if (file.Read(block, length) != length) {
        std::free(block);
        return nullptr;
    }
    block[length] = 0;
    size = length;
    return block;
}
