// What the authoring tools share: how they read their inputs, write their
// outputs and show names.
//
// An output is written under a temporary name beside the target and moved
// over it only after a complete, checked write: a failure (a full disk, a
// file-size limit) leaves the old file as it was.
//
// An input must be a regular file of at most kMaxToolInput bytes, so that a
// device or a huge file stops at once instead of being read for gigabytes,
// and every size fits the formats' 32-bit fields.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

inline constexpr std::uintmax_t kMaxToolInput = 256u * 1024 * 1024;

// True when the path names a regular file no larger than kMaxToolInput;
// otherwise says why in err, prefixed with the tool's name.
bool CheckToolInput(const std::string& path, const char* tool, std::ostream& err);

// Replaces target by content as described above; false when it cannot.
bool WriteOutputFile(const std::string& target, const std::string& content);

// The temporary name beside target, and putting that file in target's
// place (false, with the temporary file removed, when the move fails).
std::string TemporaryPathFor(const std::string& target);
bool CommitTemporary(const std::string& temporary, const std::string& target);

// True when both paths name one existing file, whatever their spelling.
bool IsSameFile(const std::string& first, const std::string& second);

// Text with control characters escaped (\r, \n, \t, \xHH), for names
// shown on a terminal; with escapeBackslash a backslash becomes "\\" too,
// so that the escapes can be read back.
std::string EscapeText(const std::string& text, bool escapeBackslash);
