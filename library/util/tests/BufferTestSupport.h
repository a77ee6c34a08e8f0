// Small helpers shared by the buffer and data-file tests.
#pragma once

#include "util/cBuffer.h"

#include <cstdlib>
#include <string>

inline std::string Contents(const cBuffer& buffer) {
    char* block = buffer.getBuffer();
    std::string bytes(block, static_cast<size_t>(buffer.GetSize()));
    std::free(block);
    return bytes;
}

inline void Fill(cBuffer& buffer, const std::string& bytes) {
    buffer.free();
    buffer.Add(bytes.data(), static_cast<int>(bytes.size()));
}

// The used lengths of the buffer's chunks, in order, found by walking it.
inline std::string ChunkLayout(cBuffer& buffer) {
    std::string layout;
    cBuffer::Chunk* chunk = nullptr;
    int offset = 0;
    for (cBuffer::Chunk* seen = nullptr;; seen = chunk) {
        buffer.nextChar(chunk, offset);
        if (!chunk) break;
        if (chunk == seen) continue;
        if (!layout.empty()) layout += ',';
        layout += std::to_string(chunk->used);
    }
    return layout;
}
