/*
 * Prints the decoded content of a data file value by value, as a layout string names the values,
 * then shows in hex any bytes the layout did not cover. DumpDataFile turns the layout, or a preset
 * name, into a tree of LayoutItem and opens the file plain or compressed. It reads the whole
 * content into a ContentReader and lets a Dumper walk the tree against that reader. The reader's
 * offset is the state all steps share: each printed value shows the offset where it began, and a
 * read that runs past the end stops the walk.
 */
#include "DataDump.h"

#include "CommandSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

// One element of a layout; a counted group holds the layout it repeats.
struct LayoutItem {
    // One letter of kValueKinds, or 'n' for a counted group whose repeated items are in group;
    // group stays empty for every other kind.
    char kind;
    std::vector<LayoutItem> group;
};

// s is a length-prefixed string, a a counted string array, v a variable-length unsigned, u, w and
// b little-endian 4-, 2- and 1-byte values, d an 8-byte double; 'n' is kept out because it must be
// followed by "(".
const char kValueKinds[] = "savuwbd";

// Layouts nest no deeper: parsing and dumping recurse once per level.
const int kMaxLayoutDepth = 32;

// A preset is swapped in before parsing, so "config" dumps a counted group of one string and two
// string arrays.
const std::map<std::string, std::string> kPresets = {
    {"script", "s"}, {"dictionary", "aa"}, {"config", "n(saa)"}};

// Counts parentheses without checking their balance, so it can bound ParseLayout's recursion
// before that runs: "n(n(s))" gives 2, "n(s)n(s)" gives 1.
int NestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    for (char ch : text) {
        if (ch == '(') deepest = std::max(deepest, ++depth);
        if (ch == ')') --depth;
    }
    return deepest;
}

// Parses text from at up to the end (or, nested, up to the closing ")").
bool ParseLayout(const std::string& text, size_t& at, std::vector<LayoutItem>& items, bool nested) {
    // at moves past every character read, and after a nested call past its ")", so the caller
    // continues just after the group.
    while (at < text.size()) {
        char kind = text[at++];
        // A ")" closes a group only inside one and only if the group holds an item: an empty group
        // reads no content, so a count from the file could repeat it without the content ever
        // running out; "n()" and a stray ")" are refused.
        if (kind == ')') return nested && !items.empty();
        if (std::strchr(kValueKinds, kind)) {
            items.push_back({kind, {}});
        } else if (kind == 'n' && at < text.size() && text[at] == '(') {
            // 'n' must be followed at once by "(": "ns" and a trailing "n" are refused.
            items.push_back({'n', {}});
            if (!ParseLayout(text, ++at, items.back().group, true)) return false;
        } else {
            return false;
        }
    }
    // Reaching the end is success only at top level; inside a group it means the ")" is missing,
    // as in "n(s".
    return !nested;
}

// Decodes the content by the stored encodings, tracking the offset so that
// the end of the content is always known and every value shows its place.
class ContentReader {
public:
    // Holds the whole content, and every read checks Remaining first, so no layout can read past
    // the end.
    explicit ContentReader(std::string content) : m_content(std::move(content)) {}

    size_t Offset() const { return m_at; }
    size_t Remaining() const { return m_content.size() - m_at; }

    // Each returns false, consuming nothing, when the content ends too early.
    bool Bytes(size_t count, std::string& bytes) {
        if (count > Remaining()) return false;
        bytes = m_content.substr(m_at, count);
        m_at += count;
        return true;
    }
    bool LittleEndian(size_t count, unsigned long long& value) {
        std::string bytes;
        if (!Bytes(count, bytes)) return false;
        value = 0;
        // Bytes are combined from the last to the first, so 34 12 gives 0x1234.
        for (size_t k = count; k-- > 0;)
            value = (value << 8) | static_cast<unsigned char>(bytes[k]);
        return true;
    }
    // Big-endian, length told by the first byte's leading one bits.
    bool VariableLength(unsigned long& value) {
        // Only peeks at the first byte, since it belongs to the value and Bytes below consumes it
        // with the rest.
        if (Remaining() == 0) return false;
        unsigned char first = static_cast<unsigned char>(m_content[m_at]);
        // For bytes 81 23, 0x81 lies in 0x80..0xBF, so the value has 2 bytes; masked it gives
        // 0x01, and shifted with 0x23 it gives 0x123 = 291.
        size_t length = first < 0x80   ? 1
                        : first < 0xC0 ? 2
                        : first < 0xE0 ? 3
                        : first < 0xF0 ? 4
                                       : 5;
        std::string bytes;
        if (!Bytes(length, bytes)) return false;
        // Each mask keeps the bits after the length marker (0xxxxxxx, 10xxxxxx, 110xxxxx,
        // 1110xxxx); a five-byte value takes all its bits from the four bytes after the first.
        // Index 0 is never used.
        static const unsigned char kFirstByteBits[] = {0, 0x7F, 0x3F, 0x1F, 0x0F, 0x00};
        value = first & kFirstByteBits[length];
        for (size_t k = 1; k < length; ++k)
            value = (value << 8) | static_cast<unsigned char>(bytes[k]);
        return true;
    }
    bool String(std::string& text) {
        unsigned long length = 0;
        size_t start = m_at;
        if (VariableLength(length) && Bytes(length, text)) return true;
        // The length was read but the text was short: restoring the offset keeps the rule that a
        // failed read consumes nothing.
        m_at = start;
        return false;
    }

private:
    std::string m_content;
    size_t m_at = 0;
};

class Dumper {
public:
    Dumper(ContentReader& reader, std::ostream& out) : m_reader(reader), m_out(out) {}

    // False when the content ended before the layout did.
    bool Items(const std::vector<LayoutItem>& items, int depth) {
        // Every kind consumes at least one byte, so a count larger than the content can hold ends
        // when the content does.
        for (const LayoutItem& item : items)
            if (!Item(item, depth)) return false;
        return true;
    }

    void Rest() {
        // Called only after the whole layout was read; it consumes all that is left.
        size_t count = m_reader.Remaining();
        if (count == 0) return;
        Line(0) << count << " bytes not covered by the layout\n";
        size_t offset = m_reader.Offset();
        std::string bytes;
        m_reader.Bytes(count, bytes);
        HexLines(bytes, offset);
    }

private:
    bool Item(const LayoutItem& item, int depth) {
        // The offset is taken before reading, so the value's line, and a failure line too, shows
        // where the value starts.
        size_t offset = m_reader.Offset();
        unsigned long count = 0;
        std::string text;
        bool ok = true;
        switch (item.kind) {
        case 's':
            if ((ok = m_reader.String(text)))
                Line(depth, offset) << "string " << Quoted(text) << "\n";
            break;
        case 'a':
            if ((ok = m_reader.VariableLength(count))) ok = Array(count, depth, offset);
            break;
        case 'v':
            if ((ok = m_reader.VariableLength(count)))
                Line(depth, offset) << "uint " << count << "\n";
            break;
        case 'u':
        case 'w':
        case 'b':
            ok = FixedSize(item.kind, depth, offset);
            break;
        case 'd':
            ok = Double(depth, offset);
            break;
        case 'n':
            if ((ok = m_reader.VariableLength(count))) ok = Group(item.group, count, depth, offset);
            break;
        }
        // A failure inside an array or group also makes each enclosing item print this line at its
        // own start, so the nesting of the shortfall shows.
        if (!ok) Line(depth, offset) << "(content ends here)\n";
        return ok;
    }

    // Little-endian unsigned int (4 bytes), unsigned short (2) or bool (1).
    bool FixedSize(char kind, int depth, size_t offset) {
        size_t size = kind == 'u' ? 4 : kind == 'w' ? 2 : 1;
        unsigned long long number = 0;
        if (!m_reader.LittleEndian(size, number)) return false;
        std::ostream& line = Line(depth, offset);
        if (kind == 'b')
            line << "bool " << (number ? "true" : "false") << "\n";
        else
            line << (kind == 'u' ? "uint32 " : "uint16 ") << number << "\n";
        return true;
    }

    // 8 bytes, IEEE 754 little-endian.
    bool Double(int depth, size_t offset) {
        unsigned long long bits = 0;
        if (!m_reader.LittleEndian(8, bits)) return false;
        double value = 0;
        // memcpy reinterprets the assembled bit pattern as a double; "%.17g" prints enough digits
        // to tell any two doubles apart.
        std::memcpy(&value, &bits, sizeof value);
        char shown[40];
        std::snprintf(shown, sizeof shown, "%.17g", value);
        Line(depth, offset) << "double " << shown << "\n";
        return true;
    }

    bool Array(unsigned long count, int depth, size_t offset) {
        Line(depth, offset) << "string array of " << count << "\n";
        std::string text;
        for (unsigned long i = 0; i < count; ++i) {
            size_t at = m_reader.Offset();
            if (!m_reader.String(text)) return false;
            // Each element shows its own offset, one level deeper than the array's line.
            Line(depth + 1, at) << "[" << i << "] " << Quoted(text) << "\n";
        }
        return true;
    }

    bool Group(const std::vector<LayoutItem>& group, unsigned long count, int depth,
               size_t offset) {
        Line(depth, offset) << "group of " << count << "\n";
        for (unsigned long i = 0; i < count; ++i) {
            // Members are numbered from 1 on lines without an offset, and their items go two
            // levels deeper.
            Line(depth + 1) << "#" << i + 1 << "\n";
            if (!Items(group, depth + 2)) return false;
        }
        return true;
    }

    std::ostream& Line(int depth, size_t offset) {
        char place[16];
        // Six hex digits then two blanks; offsets above 0xFFFFFF print wider and shift the line.
        std::snprintf(place, sizeof place, "%06lX  ", static_cast<unsigned long>(offset));
        return m_out << place << std::string(2 * depth, ' ');
    }
    // Eight blanks, the width of the offset column, for lines that do not begin a value.
    std::ostream& Line(int depth) { return m_out << "        " << std::string(2 * depth, ' '); }

    static std::string Quoted(const std::string& text) {
        // Appended piece by piece: GCC 12 misreads "x" + string + "x" under -Wrestrict.
        std::string quoted(1, '"');
        // The size is passed explicitly, so zero bytes inside the text are kept.
        quoted += Readable(CString(text.data(), static_cast<int>(text.size())));
        quoted += '"';
        return quoted;
    }

    // Sixteen bytes a line, each line led by the offset of its first byte.
    void HexLines(const std::string& bytes, size_t offset) {
        // For example, 20 bytes at offset 0x40 give a row of 16 at 000040 and a row of 4 at
        // 000050.
        for (size_t row = 0; row < bytes.size(); row += 16) {
            std::ostream& line = Line(0, offset + row);
            for (size_t k = row; k < row + 16 && k < bytes.size(); ++k) {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(bytes[k]));
                line << (k > row ? " " : "") << hex;
            }
            line << "\n";
        }
    }

    ContentReader& m_reader;
    std::ostream& m_out;
};

// The decoded content, read a byte at a time: the file reports only whether
// a whole request could be met.
std::string ReadContent(sDataFile& file) {
    std::string content;
    char byte = 0;
    while (file.read(&byte, 1)) content += byte;
    return content;
}

} // namespace

int DumpDataFile(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    // Two or three positional words; "--plain" is the only option.
    if (!line.Parse(args, {"--plain"}, {}, 2, 3)) return kExitUsage;
    const std::string& path = line.positional[0];
    const std::string& key = line.positional[1];
    // Without a layout the text is empty, which parses to no items, so the whole content goes to
    // Rest as hex.
    std::string layoutText = line.positional.size() > 2 ? line.positional[2] : "";
    if (kPresets.count(layoutText)) layoutText = kPresets.at(layoutText);
    // Checked before parsing, because ParseLayout recurses once per "(".
    if (NestingDepth(layoutText) > kMaxLayoutDepth) {
        err << "scriptpack: layout nested deeper than " << kMaxLayoutDepth << " levels\n";
        return kExitUsage;
    }
    std::vector<LayoutItem> layout;
    size_t at = 0;
    if (!ParseLayout(layoutText, at, layout, false)) {
        err << "scriptpack: bad layout \"" << layoutText << "\"\n";
        return kExitUsage;
    }

    bool plain = line.Has("--plain");
    // Compressed files go through sDataFileCompressed, used through the sDataFile interface.
    std::unique_ptr<sDataFile> file =
        plain ? std::make_unique<sDataFile>() : std::make_unique<sDataFileCompressed>();
    // A nonzero status has already been explained in err.
    if (int status = OpenDataFile(*file, path, key.c_str(), err)) return status;
    ContentReader reader(ReadContent(*file));
    out << path << ": " << (plain ? "data file" : "compressed data file") << ", content key \""
        << key << "\", " << reader.Remaining() << " bytes of content\n";
    Dumper dumper(reader, out);
    // Values read before the shortfall are already in out; Rest is skipped, so the unread part is
    // not dumped.
    if (!dumper.Items(layout, 0)) {
        err << "scriptpack: " << path << ": the content ends before the layout \"" << layoutText
            << "\" does\n";
        return kExitDamaged;
    }
    dumper.Rest();
    return kExitOk;
}
