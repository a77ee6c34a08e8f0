// Any bytes as a packed bitmap: the reader must refuse or place parts that
// lie wholly inside the bytes.
#include "widgets/DibLayout.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's size, so the sanitizer sees any read past it.
    std::vector<uint8_t> bytes(data, data + size);
    DibLayout layout;
    if (!ReadDibLayout(bytes.data(), bytes.size(), layout)) return 0;
    if (layout.bitsOffset + layout.imageSize > size) std::abort();
    volatile uint8_t last = bytes[layout.bitsOffset + layout.imageSize - 1];
    (void)last;
    return 0;
}
