// libFuzzer target: any block, and any directory and entry data behind a
// header whose check words and checksum agree, must open or be refused and
// give every entry it lists or refuse it, without reading outside the block.
#include "ResourcePackage.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// An exact copy, so that AddressSanitizer sees the first byte past the block.
void OpenAndExtractAll(const std::vector<uint8_t>& block) {
    ResourcePackage package;
    if (!package.Open(block.data(), static_cast<DWORD>(block.size()))) return;
    cStringArray names = package.EntryNames();
    for (int i = 0; i < names.GetSize(); ++i) {
        cBuffer content;
        if (!package.Extract(names[i], content) && content.GetSize() != 0) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OpenAndExtractAll(std::vector<uint8_t>(data, data + size));
    if (size == 0) return 0;
    // The first byte splits the rest into the directory and the entry data.
    size_t split = 1 + data[0] * (size - 1) / 255;
    cBuffer directory, entries, package;
    directory.Add(data + 1, static_cast<int>(split - 1));
    entries.Add(data + split, static_cast<int>(size - split));
    PackageBuilder::Assemble(directory, entries, package);
    char* bytes = package.getBuffer();
    OpenAndExtractAll(std::vector<uint8_t>(bytes, bytes + package.GetSize()));
    std::free(bytes);
    return 0;
}
