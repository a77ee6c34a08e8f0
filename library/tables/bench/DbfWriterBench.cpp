// Times iFastDBFWriter on 1,000,000 records of five fields against plain
// fwrite of the same bytes, record by record, and prints MB/s and the ratio
// (the target is at most 1.5). Two runs: records written as they stand
// (the writer's own cost) and records filled with Set first (formatting
// included). Run with scripts/bench.sh (release build, no sanitizers).
#include "tables/iFastDBFWriter.h"

#include "BestSeconds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 1000000;
constexpr int kRounds = 3; // see BestSeconds
const char kFields[] = "NAME:C20;QTY:N8;PRICE:N10.2;OK:L;CODE:C8";

void Fill(iFastDBFWriter& writer, int i) {
    writer.Set(0, "widget");
    writer.Set(1, i);
    writer.Set(2, i * 0.25);
    writer.Set(3, (i & 1) != 0);
    writer.Set(4, "AB-1");
}

std::string Slurp(const char* path) {
    std::string bytes;
    if (FILE* file = std::fopen(path, "rb")) {
        char chunk[1 << 16];
        while (size_t read = std::fread(chunk, 1, sizeof chunk, file)) bytes.append(chunk, read);
        std::fclose(file);
    }
    return bytes;
}

} // namespace

int main() {
    const char* path = "dbf_bench.dbf";
    const char* plainPath = "dbf_bench.raw";
    bool ok = true;

    double asIs = BestSeconds(kRounds, [&] {
        iFastDBFWriter writer(path, kFields);
        Fill(writer, 12345);
        for (int i = 0; i < kRecords; ++i) ok &= writer.WriteRecord();
        ok &= writer.CloseTable();
    });
    double withSet = BestSeconds(kRounds, [&] {
        iFastDBFWriter writer(path, kFields);
        for (int i = 0; i < kRecords; ++i) {
            Fill(writer, i);
            ok &= writer.WriteRecord();
        }
        ok &= writer.CloseTable();
    });

    // The same bytes through stdio: header, then record by record, then the end.
    std::string bytes = Slurp(path);
    iFastDBFWriter shape(nullptr, kFields);
    size_t header = shape.HeaderLength();
    size_t record = shape.RecordLength();
    if (!ok || bytes.size() != header + record * kRecords + 1) {
        std::printf("dbf_bench: the writer failed or wrote %zu bytes\n", bytes.size());
        return 1;
    }
    double plain = BestSeconds(kRounds, [&] {
        FILE* file = std::fopen(plainPath, "wb");
        if (!file) return;
        std::fwrite(bytes.data(), 1, header, file);
        for (int i = 0; i < kRecords; ++i)
            std::fwrite(bytes.data() + header + record * i, 1, record, file);
        std::fwrite(bytes.data() + bytes.size() - 1, 1, 1, file);
        std::fclose(file);
    });
    ok = Slurp(plainPath) == bytes;
    std::remove(path);
    std::remove(plainPath);
    if (!ok) {
        std::printf("dbf_bench: the plain copy differs\n");
        return 1;
    }

    double megabytes = bytes.size() / 1e6;
    std::printf("dbf writer, %d records of %zu bytes (%.1f MB)\n", kRecords, record, megabytes);
    std::printf("  plain fwrite     %8.1f MB/s\n", megabytes / plain);
    std::printf("  WriteRecord      %8.1f MB/s  ratio %.2f (target <= 1.5)\n", megabytes / asIs,
                asIs / plain);
    std::printf("  Set + WriteRecord%8.1f MB/s  ratio %.2f (formatting included)\n",
                megabytes / withSet, withSet / plain);
    return 0;
}
