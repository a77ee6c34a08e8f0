/*
 * Checks and writes the authoring tools' files through std::filesystem calls that report failure
 * in an error_code instead of throwing. Output goes to a .partial file beside the target and is
 * renamed over it only after every write, flush and close succeeded.
 */
#include "ToolCommon.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool CheckToolInput(const std::string& path, const char* tool, std::ostream& err) {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    // A failed status call and a path that does not exist both get the same cannot-open message.
    if (error || !fs::exists(status)) {
        err << tool << ": cannot open " << path << "\n";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        err << tool << ": " << path << " is not a regular file\n";
        return false;
    }
    std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        err << tool << ": cannot open " << path << "\n";
        return false;
    }
    if (size > kMaxToolInput) {
        err << tool << ": " << path << " is larger than the limit of " << kMaxToolInput
            << " bytes\n";
        return false;
    }
    return true;
}

std::string TemporaryPathFor(const std::string& target) { return target + ".partial"; }

bool CommitTemporary(const std::string& temporary, const std::string& target) {
    std::error_code error;
    // rename replaces an existing target; on failure the error object is reused for remove, so
    // neither call throws.
    fs::rename(temporary, target, error);
    if (!error) return true;
    fs::remove(temporary, error);
    return false;
}

bool WriteOutputFile(const std::string& target, const std::string& content) {
    std::string temporary = TemporaryPathFor(target);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size() &&
                   std::fflush(file) == 0;
    // fclose comes first in the && so the file is always closed, even after a failed write.
    written = std::fclose(file) == 0 && written;
    if (written) return CommitTemporary(temporary, target);
    std::remove(temporary.c_str());
    return false;
}

bool IsSameFile(const std::string& first, const std::string& second) {
    std::error_code error;
    return fs::equivalent(first, second, error) && !error;
}

std::string EscapeText(const std::string& text, bool escapeBackslash) {
    std::string shown;
    for (char ch : text) {
        unsigned char code = static_cast<unsigned char>(ch);
        if (ch == '\\' && escapeBackslash) {
            shown += "\\\\";
        } else if (code >= 0x20 && code != 0x7F) {
            shown += ch;
        } else if (ch == '\r') {
            shown += "\\r";
        } else if (ch == '\n') {
            shown += "\\n";
        } else if (ch == '\t') {
            shown += "\\t";
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
            shown += escaped;
        }
    }
    return shown;
}
