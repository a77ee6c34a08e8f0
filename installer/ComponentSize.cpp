/*
 * Sizes of components and their text. A section's "size" value, when present, gives its size;
 * otherwise the sources of its "copy " lines are measured on disk after map references and aliases
 * are expanded. All sums saturate at kLargestSize through AddSizes. ReplaceMapReferences is also
 * used for the command lines of map components.
 */
#include "ComponentSize.h"

#include "InstallState.h"
#include "SetupScript.h"
#include "util/cString.h"

#include <windows.h>

#include <cstring>

DWORD AddSizes(DWORD a, DWORD b) { return a > kLargestSize - b ? kLargestSize : a + b; }

CString GroupedDigits(DWORD n) {
    cString digits;
    digits.Format("%lu", static_cast<unsigned long>(n));
    // 1234567: spaces go in at 4 and then at 1, giving "1 234 567".
    for (int pos = digits.GetLength() - 3; pos > 0; pos -= 3) digits.Insert(pos, " ");
    return digits;
}

CString SizeText(DWORD bytes) {
    // 10239 stays bytes as "10 239"; 10240 gives "10 Kb"; 10485760 gives "10 Mb".
    if (bytes < 10240) return GroupedDigits(bytes);
    if (bytes < 10485760) return GroupedDigits(bytes / 1024) + " Kb";
    return GroupedDigits(bytes / 1048576) + " Mb";
}

namespace {

DWORD Scaled(int number, DWORD unit) {
    // The product is computed in 64 bits, so a large number with unit 1048576 saturates instead of
    // wrapping.
    unsigned long long bytes = static_cast<unsigned long long>(number) * unit;
    return bytes > kLargestSize ? kLargestSize : static_cast<DWORD>(bytes);
}

} // namespace

DWORD DeclaredSize(const char* value) {
    cString text(value);
    int number = text.GetIntToken(10);
    if (number <= 0) return 0;
    text.Trim(" \t\r\n", true, false);
    // "20 K" gives 20480 and "3M" gives 3145728; any other letter leaves the number as bytes.
    char unit = cString::ToUpper(text[0]);
    if (unit == 'K') return Scaled(number, 1024);
    if (unit == 'M') return Scaled(number, 1048576);
    return static_cast<DWORD>(number);
}

void ReplaceMapReferences(CString& text, const char* map) {
    static const char kReference[] = "<map>";
    static const char kNameEnds[] = " \\<>\t\"|";
    cString edited(text);
    for (int from = 0;;) {
        int at = cString(edited.Mid(from)).FindNoCase(kReference);
        if (at < 0) break;
        at += from;
        edited.Delete(at, static_cast<int>(std::strlen(kReference)));
        int end = at;
        while (end < edited.GetLength() && !std::strchr(kNameEnds, edited[end])) ++end;
        CString fileName = CString(map) + edited.Extract(at, end - at);
        CString replacement = ScriptValue("FILESUBST", fileName);
        edited.Insert(at, replacement);
        // Scanning resumes behind the inserted value, so a value holding "<map>" is not expanded
        // again.
        from = at + replacement.GetLength();
    }
    text = edited;
}

DWORD MatchingFilesSize(const char* pattern) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    DWORD total = 0;
    do {
        // Directories are skipped, and only the low 32 bits of each file's size count.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            total = AddSizes(total, found.nFileSizeLow);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return total;
}

namespace {

// The source of a "copy " line: its second word, quoted or not.
CString CopySource(const char* command) {
    cString line(command);
    // The first word taken is "copy" itself.
    line.GetQuoted();
    return line.GetQuoted();
}

} // namespace

DWORD ComponentSize(const char* section, const char* map) {
    if (!section || !*section) return 0;
    CString declared = ScriptValue(section, "size");
    // A declared size wins, and the files are not measured.
    if (!declared.IsEmpty()) return DeclaredSize(declared);
    cStringArray commands = ScriptCommands(section);
    DWORD total = 0;
    for (int i = 0; i < commands.GetSize(); ++i) {
        if (!cString(commands[i]).BeginsLike("copy ")) continue;
        CString source = CopySource(commands[i]);
        ReplaceMapReferences(source, map);
        // Aliases are expanded after the map references, so a value from "FILESUBST" may hold
        // aliases too.
        ExpandAliases(source);
        total = AddSizes(total, MatchingFilesSize(source));
    }
    return total;
}
