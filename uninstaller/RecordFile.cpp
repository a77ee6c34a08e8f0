/*
 * Reads and writes the record as one string array in a compressed data file, and splits its lines
 * into entry lines, which begin with a digit, and NAME=text lines.
 */
#include "RecordFile.h"

#include "util/cString.h"
#include "util/sDataFile.h"

bool ReadRecordFile(const char* path, cStringArray& lines) {
    lines.RemoveAll();
    sDataFileCompressed file(path, false);
    if (!file.IsOpen()) return false;
    file >> lines;
    return true;
}

bool WriteRecordFile(const char* path, const cStringArray& lines) {
    sDataFileCompressed file(path, true);
    if (!file.IsOpen()) return false;
    file << lines;
    return file.close();
}

bool IsEntryLine(const char* line) { return line && *line >= '0' && *line <= '9'; }

CString EntryIdentity(const char* line) {
    cString text(line);
    // Find('"', 1) finds the second quote, so '1 "C:\a.exe" 20240131120000' gives '1 "C:\a.exe"';
    // a line without a second quote is kept whole.
    int secondQuote = text.Find('"', 1);
    return secondQuote < 0 ? CString(text) : text.Left(secondQuote + 1);
}

CString RecordText(const cStringArray& lines, const char* name) {
    cString prefix = cString(name) + "=";
    // The search runs from the end, so a later duplicate NAME= line wins over an earlier one.
    for (int i = lines.GetSize() - 1; i >= 0; --i) {
        cString line = lines[i];
        if (!IsEntryLine(line) && line.BeginsAs(prefix)) return line.Mid(prefix.GetLength());
    }
    return CString();
}
