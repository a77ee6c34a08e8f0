// The bit stream behind cBuffer::Compress: LZ77 over a 4096-byte ring with an
// adaptive arithmetic coder (the LZARI method). It is a storage format: packed
// data must expand in every build, so each constant and rule is fixed.
// Internal to the library; callers use cBuffer::Compress.
#pragma once

#include "util/cBuffer.h"

namespace lzari {

// Codes every byte of the chunk list starting at first and appends the bit
// stream (without a length field) to out.
void Encode(const cBuffer::Chunk* first, cBuffer& out);

// Decodes the stream that starts offset bytes into first's list and appends
// exactly length bytes to out. False when the decoder runs clearly past the
// end of the stream before that: the stream or its length is damaged.
bool Decode(const cBuffer::Chunk* first, int offset, int length, cBuffer& out);

} // namespace lzari
