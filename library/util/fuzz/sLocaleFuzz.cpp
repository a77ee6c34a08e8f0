// libFuzzer target: any bytes, as the content of a language file, must load
// or fail cleanly in every language choice, without reading or writing
// outside a buffer, allocating without bound or running without end; a
// failed open keeps the texts of the good one before it.
#include "util/sDataFile.h"
#include "util/sLocale.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const char kPath[] = "slocale_fuzz_input.lng"; // in the working folder
const char kGoodPath[] = "slocale_fuzz_good.lng";
const char kKey[] = "key";

void StoreContent(const uint8_t* data, size_t size) {
    sDataFileCompressed writer(kPath, true, kKey);
    writer.write(data, static_cast<int>(size));
}

// A file of one language "GOOD" with one numbered text, written once.
bool StoreGood() {
    CStringArray names;
    names.Add("GOOD");
    CStringArray texts;
    texts.Add("kept");
    sDataFileCompressed writer(kGoodPath, true, kKey);
    writer << names << false << texts;
    return true;
}

void Probe(sLocale& locale) {
    locale.get(0);
    locale.getInt(locale.GetSize() - 1);
    locale.get("A", 1);
    locale.GetAvailableLanguages();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool goodStored = StoreGood();
    if (size > (1u << 16) || !goodStored) return 0;
    StoreContent(data, size);
    for (const char* language : {"ENGLISH", "RUSSIAN", "Z"}) {
        sLocale locale;
        if (!locale.open(kGoodPath, kKey, "GOOD")) std::abort();
        if (!locale.open(kPath, kKey, language) &&
            (locale.GetSize() != 1 || locale.get(0) != "kept"))
            std::abort();
        Probe(locale);
    }
    std::remove(kPath);
    return 0;
}
