// Writes the data-file fixtures of one build tree:
//   WriteDataFileFixtures <folder> <tree name>
// gives <folder>/<tree>-plain.dat (sDataFile, no key) and <tree>-packed.dat
// (sDataFileCompressed, the sample key). The tests read those of every tree.
// From the repository root, after a build:
//   build/host/library/util/tests/WriteDataFileFixtures library/util/tests/fixtures host
//   scripts/wine-run.sh build/win32/bin/WriteDataFileFixtures.exe
//       "Z:$PWD/library/util/tests/fixtures" win32   (one command line)
#include "DataFileSample.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: WriteDataFileFixtures <folder> <tree name>\n");
        return 2;
    }
    std::string stem = std::string(argv[1]) + "/" + argv[2];
    sDataFile plain((stem + "-plain.dat").c_str(), true);
    sDataFileCompressed packed((stem + "-packed.dat").c_str(), true, kSampleKey);
    WriteSample(plain);
    WriteSample(packed);
    bool written = plain.close() && packed.close();
    return written ? 0 : 1;
}
