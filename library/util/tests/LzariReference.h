// A slow, plain model of the packed format, written for reading rather than
// speed (byte-by-byte comparisons, linear walks through the model, one bit at a
// time). Tests compare cBuffer::Compress with it bit for bit.
#pragma once

#include <string>

// The whole packed form of input: length field and bit stream; empty for empty input.
std::string ReferencePack(const std::string& input);
