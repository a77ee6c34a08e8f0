// The values of the data-file fixtures: written by WriteDataFileFixtures in
// each build tree and read back by the tests of both.
#pragma once

#include "util/sDataFile.h"

// Code page 1251 bytes, so that keys and strings cover bytes above 0x7F.
inline const char kSampleKey[] = "\xCA\xEB\xFE\xF7 key"; // "Ключ key"
inline const char kSampleText[] = "\xCF\xF0\xE8\xE2\xE5\xF2, world";

inline void WriteSample(sDataFile& file) {
    CStringArray lines;
    lines.Add("first");
    lines.Add("");
    lines.Add(kSampleText);
    file << 127u << 0u << 0xFFFFFFFFu << static_cast<unsigned short>(0xBEEF) << true << false
         << -2.5 << 1e300 << CString(kSampleText) << CString() << lines;
    file.putUINT(0x10000000);
    for (int i = 0; i < 300; ++i) file << CString("a repeated line of the sample\r\n");
}
