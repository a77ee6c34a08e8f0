/*
 * Turns the script's "copy " commands into quoted source-destination pair lines, sums the sizes of
 * the files each source matches, and sorts the pairs by the text after the third quote, the
 * destination.
 */
#include "CopyList.h"

#include "Diagnostics.h"
#include "InstallState.h"

namespace {

const char kCopyWord[] = "copy ";

// The destination of a pair line: the text after its third double quote.
const char* DestinationOf(const char* pair) {
    const char* text = pair;
    // Example: for "D:\a" "C:\b" the third quote opens the destination, leaving C:\b with its
    // closing quote, which both sides of a comparison carry; a line with fewer quotes gives "" and
    // sorts first.
    for (int quotes = 0; quotes < 3; ++quotes) {
        const char* quote = strchr(text, '"');
        if (!quote) return "";
        text = quote + 1;
    }
    return text;
}

int CompareDestinations(const char* a, const char* b) {
    return cString(DestinationOf(a)).CompareUpperCase(DestinationOf(b));
}

} // namespace

std::vector<WIN32_FIND_DATAA> MatchingFiles(const char* pattern) {
    std::vector<WIN32_FIND_DATAA> files;
    if (!pattern || !*pattern) return files;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return files;
    do {
        // Folders, "." and ".." among them, are skipped, so only files are sized or copied.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(found);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return files;
}

bool IsCommand(const char* line, const char* word) {
    return _strnicmp(line, word, strlen(word)) == 0;
}

void CopyList::Prepare(cStringArray& commands) {
    // i advances only past other lines: RemoveAt shifts the next line into i.
    for (int i = 0; i < commands.GetSize();) {
        if (!IsCommand(commands[i], kCopyWord)) {
            ++i;
            continue;
        }
        CString command = commands[i];
        commands.RemoveAt(i);
        cString line(command);
        // Drops the command word, leaving the two quoted paths.
        line.GetToken(" ");
        CString source = line.GetQuoted();
        CString destination = line.GetQuoted();
        if (source.IsEmpty() || destination.IsEmpty()) {
            ReportDiagnostic(CString("copy without source or destination: ") + command);
            continue;
        }
        ExpandAliases(source);
        ExpandAliases(destination);
        m_pairs.Add("\"" + source + "\" \"" + destination + "\"");
        for (const WIN32_FIND_DATAA& file : MatchingFiles(source)) m_totalBytes += FileSizeOf(file);
    }
}

void CopyList::SortByDestination() { m_pairs.SortItems(CompareDestinations); }

void CopyList::SplitPair(const char* pair, CString& source, CString& destination) {
    cString line(pair);
    source = line.GetQuoted();
    destination = line.GetQuoted();
}
