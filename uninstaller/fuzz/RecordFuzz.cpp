// libFuzzer target: any bytes as an uninstall record must read back or be
// refused, and any line that parses as an undo entry must be one the
// uninstaller may act on: a safe path of bounded length, or a key path.
#include "RecordFile.h"
#include "UndoEntry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckEntry(const CString& line) {
    UndoEntry entry;
    if (!entry.Parse(line)) {
        Check(entry.type == 0);
        return;
    }
    Check(entry.type >= kUndoFile && entry.type <= kUndoKey);
    if (entry.type != kUndoKey) {
        Check(IsSafeUndoPath(entry.path));
        Check(entry.path.GetLength() < kMaxUndoPath);
    }
    CString identity = EntryIdentity(line);
    Check(line.Left(identity.GetLength()) == identity);
}

// The record file of this process, written anew for each input.
const std::string& RecordPath() {
    static const std::string path = "/tmp/record_fuzz_" + std::to_string(getpid()) + ".dat";
    return path;
}

void WriteBytes(const std::string& bytes) {
    std::FILE* file = std::fopen(RecordPath().c_str(), "wb");
    if (!file) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    cStringArray lines;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.Add(CString(text.substr(start, end - start).c_str()));
        start = end + 1;
    }
    for (int i = 0; i < lines.GetSize(); ++i) CheckEntry(lines[i]);
    RecordText(lines, "TITLE");

    // The bytes as a record file, and the lines as one that must read back.
    cStringArray read;
    WriteBytes(text);
    if (ReadRecordFile(RecordPath().c_str(), read))
        for (int i = 0; i < read.GetSize(); ++i) CheckEntry(read[i]);
    Check(WriteRecordFile(RecordPath().c_str(), lines));
    Check(ReadRecordFile(RecordPath().c_str(), read) && read.GetSize() == lines.GetSize());
    for (int i = 0; i < lines.GetSize(); ++i) Check(read[i] == lines[i]);
    std::remove(RecordPath().c_str());
    return 0;
}
