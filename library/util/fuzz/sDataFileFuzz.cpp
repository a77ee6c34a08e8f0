// libFuzzer target: any bytes, as a stored data file and as the content of a
// valid one (plain or packed), must open or fail cleanly and yield values
// without reading or writing outside a buffer, allocating without bound or
// running without end.
#include "util/sDataFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const char kPath[] = "sdatafile_fuzz_input.dat"; // in the working folder

void Store(const uint8_t* data, size_t size) {
    CFile file;
    if (!file.Open(kPath, CFile::modeCreate | CFile::modeWrite)) std::abort();
    file.Write(data, static_cast<UINT>(size));
}

// Reads values of every kind in turn until the content is used up.
void ReadAll(sDataFile& file) {
    CString text;
    CStringArray texts;
    unsigned number = 0;
    unsigned short word = 0;
    bool flag = false;
    double real = 0;
    char probe;
    for (int kind = 0; kind < 1000 && file.read(&probe, 1); ++kind) {
        switch (kind % 6) {
        case 0:
            file >> text;
            break;
        case 1:
            file >> texts;
            break;
        case 2:
            file.getUINT();
            break;
        case 3:
            file >> number >> word;
            break;
        case 4:
            file >> flag >> real;
            break;
        default:
            file >> text >> texts;
            break;
        }
    }
}

void OpenAndRead(sDataFile& file, const char* key) {
    if (file.open(kPath, false, key)) ReadAll(file);
    file.close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    Store(data, size); // as a stored file
    sDataFile plain;
    sDataFileCompressed packed;
    OpenAndRead(plain, nullptr);
    OpenAndRead(packed, "key");

    {
        sDataFile writer(kPath, true); // as content, stored properly
        writer.write(data, static_cast<int>(size));
    }
    OpenAndRead(plain, nullptr);
    OpenAndRead(packed, nullptr); // the content taken as a packed form
    std::remove(kPath);
    return 0;
}
