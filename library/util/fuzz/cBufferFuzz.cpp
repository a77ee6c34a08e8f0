// libFuzzer target: any bytes, expanded as a packed stream, must give a clear
// result without reading or writing outside a buffer; and any bytes, packed
// and expanded again, must come back unchanged.
#include "util/cBuffer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void ExpandHostileStream(const uint8_t* data, size_t size) {
    cBuffer buffer;
    buffer.Add(data, static_cast<int>(size));
    if (!buffer.Compress(false)) {
        if (buffer.GetSize() != static_cast<int>(size)) std::abort(); // refused: left as it was
        return;
    }
    if (size == 0) {
        if (buffer.GetSize() != 0) std::abort();
        return;
    }
    if (size < 4) std::abort(); // too short for a length field
    uint32_t stated = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
    int expected = stated == 0 ? static_cast<int>(size) : static_cast<int>(stated);
    if (buffer.GetSize() != expected) std::abort();
}

void PackAndExpand(const uint8_t* data, size_t size) {
    cBuffer buffer;
    buffer.Add(data, static_cast<int>(size));
    buffer.Compress(true);
    if (!buffer.Compress(false) || buffer.GetSize() != static_cast<int>(size)) std::abort();
    char* block = buffer.getBuffer();
    bool same = size == 0 || std::memcmp(block, data, size) == 0;
    std::free(block);
    if (!same) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    ExpandHostileStream(data, size);
    PackAndExpand(data, size);
    return 0;
}
