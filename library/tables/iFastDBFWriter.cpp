/*
 * Writes a table file in the dBASE layout. The constructor parses a ';' list of field entries into
 * descriptors, fills the header and record lengths, blanks the record and creates the file. The
 * Set overloads format values into the single record buffer at each field's offset. WriteRecord
 * appends that buffer through a 64 KiB pending block, and CloseTable writes the end marker,
 * flushes, and patches the header with the date and record count. A failed write sets m_failed,
 * which stops later writes; CloseTable then counts only whole records.
 */
#include "tables/iFastDBFWriter.h"

#include "util/cString.h"
#include "util/cStringArray.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

IMPLEMENT_DYNAMIC(iFastDBFWriter, CObject)

namespace {

constexpr BYTE kVersion = 3;
constexpr BYTE kHeaderEnd = 0x0D;
constexpr BYTE kFileEnd = 0x1A;
constexpr int kNameLength = 11;
// Lengths and decimals live in one descriptor byte, hence the 255 limit.
constexpr int kLargestLength = 255;
constexpr int kLengthLimit = 0xFFFF; // header and record lengths are 16-bit
constexpr int kPendingSize = 1 << 16;

// Offsets inside a field descriptor.
constexpr int kType = 11;
constexpr int kOffset = 12;
constexpr int kLength = 16;
constexpr int kDecimals = 17;

// Little-endian, low byte first; PutDword and GetWord use the same order.
void PutWord(BYTE* at, unsigned value) {
    at[0] = static_cast<BYTE>(value);
    at[1] = static_cast<BYTE>(value >> 8);
}

void PutDword(BYTE* at, unsigned value) {
    PutWord(at, value & 0xFFFF);
    PutWord(at + 2, value >> 16);
}

unsigned GetWord(const BYTE* at) { return at[0] | at[1] << 8; }

// Used when an entry gives no length; other types get width 0.
int DefaultLength(char type) {
    switch (type) {
    case 'C':
        return 50;
    case 'F':
        return 14;
    case 'L':
        return 1;
    case 'N':
        return 12;
    default:
        return 0;
    }
}

// Number texts are what printf gives in the C locale, whatever the locale
// says: fixed with decimals, or with kGeneral six significant digits ("%.6g"),
// rounded half to even on the double's exact value. The common case, few
// decimals, is worked out here; the rest goes through snprintf (the library's
// exact formatting of every double would add 180 KiB of tables to Velmar.dll).
constexpr int kGeneral = -1;
constexpr int kExactDecimals = 3; // a 53-bit mantissa times 10^3 fits 64 bits

// magnitude * 10^decimals, rounded half to even, when it fits 64 bits.
bool ScaledExactly(double magnitude, int decimals, unsigned long long& scaled) {
    int exponent = 0;
    double fraction = std::frexp(magnitude, &exponent);
    // magnitude == mantissa * 2^exponent exactly
    auto mantissa = static_cast<unsigned long long>(std::ldexp(fraction, 53));
    exponent -= 53;
    unsigned long long product = mantissa;
    for (int i = 0; i < decimals; ++i) product *= 10;
    if (exponent >= 0) {
        // A left shift is refused when it would push set bits past bit 63.
        if (exponent > 63 || (exponent > 0 && product >> (64 - exponent) != 0)) return false;
        scaled = product << exponent;
    } else if (-exponent > 63) {
        scaled = 0; // product < 2^63, so below one half
    } else {
        int shift = -exponent;
        unsigned long long whole = product >> shift;
        unsigned long long rest = product & ((1ULL << shift) - 1);
        unsigned long long half = 1ULL << (shift - 1);
        scaled = whole + (rest > half || (rest == half && (whole & 1) != 0));
    }
    return true;
}

// scaled with a point before its last decimals digits; -1 when longer than size.
int FixedText(bool negative, unsigned long long scaled, int decimals, char* out, int size) {
    char digits[24]; // least significant first
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    } while (scaled != 0);
    while (count <= decimals) digits[count++] = '0'; // one whole digit at least
    int length = (negative ? 1 : 0) + count + (decimals > 0 ? 1 : 0);
    if (length > size) return -1;
    if (negative) *out++ = '-';
    for (int i = count - 1; i >= 0; --i) {
        *out++ = digits[i];
        if (i == decimals && decimals > 0) *out++ = '.';
    }
    return length;
}

// Fixed spellings for infinity and NaN, whatever the C library prints.
const char* NonFiniteText(double value) {
    if (std::isinf(value)) return std::signbit(value) ? "-inf" : "inf";
    return std::signbit(value) ? "-nan" : "nan";
}

// Refused when snprintf fails, is truncated, or gives more than size bytes. The first character of
// the locale's decimal point is turned into '.'.
int PrintedText(double value, int decimals, char* out, int size) {
    char text[400];
    int length = !std::isfinite(value)
                     ? std::snprintf(text, sizeof text, "%s", NonFiniteText(value))
                 : decimals == kGeneral ? std::snprintf(text, sizeof text, "%.6g", value)
                                        : std::snprintf(text, sizeof text, "%.*f", decimals, value);
    if (length < 0 || length >= static_cast<int>(sizeof text) || length > size) return -1;
    char point = *std::localeconv()->decimal_point;
    for (int i = 0; i < length; ++i) out[i] = text[i] == point ? '.' : text[i];
    return length;
}

// The text of value in out, at most size bytes: its length, or -1 when it
// needs more room.
int NumberText(double value, int decimals, char* out, int size) {
    unsigned long long scaled = 0;
    if (decimals != kGeneral && decimals <= kExactDecimals && std::isfinite(value) &&
        ScaledExactly(std::fabs(value), decimals, scaled))
        return FixedText(std::signbit(value), scaled, decimals, out, size);
    return PrintedText(value, decimals, out, size);
}

int ClampedLength(int value) {
    return value < 0 ? 0 : value > kLargestLength ? kLargestLength : value;
}

} // namespace

// The order matters: ClearRecord needs the record length from parseFields, and CreateTable needs
// the descriptors.
iFastDBFWriter::iFastDBFWriter(const char* fileName, const char* fieldList) {
    parseFields(fieldList);
    ClearRecord();
    CreateTable(fileName);
}

iFastDBFWriter::~iFastDBFWriter() {
    if (IsOpen()) CloseTable();
    release();
}

iFastDBFWriter::iFastDBFWriter(const iFastDBFWriter& other) : CObject(other) { copyFrom(other); }

iFastDBFWriter& iFastDBFWriter::operator=(const iFastDBFWriter& other) {
    if (this != &other) {
        if (IsOpen()) CloseTable();
        release();
        copyFrom(other);
    }
    return *this;
}

void iFastDBFWriter::release() {
    std::free(m_fields);
    std::free(m_record);
    std::free(m_pending);
    m_fields = m_record = m_pending = nullptr;
    m_fieldCount = 0;
}

// Copies the layout and the record, but not the file or the pending block; the record count starts
// at 0. If an allocation fails, release leaves no fields and null buffers.
void iFastDBFWriter::copyFrom(const iFastDBFWriter& other) {
    std::memcpy(m_header, other.m_header, kHeaderSize);
    PutDword(m_header + 4, 0);
    int fieldBytes = other.m_fieldCount * kDescriptorSize;
    m_fields = static_cast<BYTE*>(std::malloc(fieldBytes > 0 ? fieldBytes : 1));
    m_record = static_cast<BYTE*>(std::malloc(other.RecordLength()));
    if (!m_fields || !m_record) return release();
    std::memcpy(m_fields, other.m_fields, fieldBytes);
    if (other.m_record) std::memcpy(m_record, other.m_record, other.RecordLength());
    m_fieldCount = other.m_fieldCount;
    m_records = 0;
}

int iFastDBFWriter::RecordLength() const { return static_cast<int>(GetWord(m_header + 10)); }

int iFastDBFWriter::HeaderLength() const { return static_cast<int>(GetWord(m_header + 8)); }

BYTE* iFastDBFWriter::descriptor(int field) const { return m_fields + field * kDescriptorSize; }

// Entries are trimmed and uppercased; "PRICE:N12.2" gives name PRICE, type N, length 12 and 2
// decimals. calloc reserves one extra zeroed descriptor. The header length counts the end marker,
// and byte 0 of the record belongs to no field.
void iFastDBFWriter::parseFields(const char* list) {
    cStringArray entries;
    entries.SplitString(list, ";", false);
    m_fields = static_cast<BYTE*>(std::calloc(entries.GetSize() + 1, kDescriptorSize));
    int headerLength = kHeaderSize + 1;
    int recordLength = 1;
    for (int i = 0; m_fields && i < entries.GetSize(); ++i) {
        cString entry = entries[i];
        entry.Trim();
        entry.ToUpper();
        // Names are cut to 11 bytes and copied without a zero; the zeroed descriptor ends shorter
        // names.
        cString name = entry.GetToken(":").Left(kNameLength);
        char type = entry[0];
        // Entries without a name or type are skipped and not counted.
        if (name.IsEmpty() || type == 0) continue;
        entry.Delete(0, 1);
        int length = ClampedLength(std::atoi(entry.GetToken(".")));
        int decimals = ClampedLength(std::atoi(entry));
        if (length == 0) length = DefaultLength(type);
        if (headerLength + kDescriptorSize > kLengthLimit || recordLength + length > kLengthLimit)
            break; // the header could not describe this field
        BYTE* field = descriptor(m_fieldCount++);
        std::memcpy(field, name.GetString(), name.GetLength());
        field[kType] = static_cast<BYTE>(type);
        field[kLength] = static_cast<BYTE>(length);
        field[kDecimals] = static_cast<BYTE>(decimals);
        headerLength += kDescriptorSize;
        recordLength += length;
    }
    m_header[0] = kVersion;
    PutWord(m_header + 8, headerLength);
    PutWord(m_header + 10, recordLength);
    m_record = static_cast<BYTE*>(std::malloc(recordLength));
}

// Offsets are zeroed before startFile writes the descriptors, so the file holds offset 0. They are
// then filled in for the record buffer: lengths 10 and 5 give offsets 1 and 11.
bool iFastDBFWriter::CreateTable(const char* fileName) {
    if (IsOpen()) CloseTable();
    for (int i = 0; i < m_fieldCount; ++i) PutDword(descriptor(i) + kOffset, 0);
    PutDword(m_header + 4, 0);
    m_records = 0;
    m_failed = false;
    m_written = 0;
    m_pendingLength = 0;
    bool created = startFile(fileName);
    // The record buffer needs the offsets whether or not a file was made.
    int offset = 1;
    for (int i = 0; i < m_fieldCount; ++i) {
        PutDword(descriptor(i) + kOffset, offset);
        offset += descriptor(i)[kLength];
    }
    return created;
}

// The pending block is allocated once and reused. The header is written with a zero record count
// and no date; CloseTable rewrites it.
bool iFastDBFWriter::startFile(const char* fileName) {
    if (!fileName || !m_fields) return false;
    if (!m_pending) m_pending = static_cast<BYTE*>(std::malloc(kPendingSize));
    if (!m_pending) return false;
    if (!m_file.Open(fileName, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite))
        return false;
    // Failures here stop the table and show in CloseTable.
    Write(m_header, kHeaderSize);
    Write(m_fields, m_fieldCount * kDescriptorSize);
    Write(&kHeaderEnd, 1);
    return true;
}

// Stored names may fill all 11 bytes without a zero, hence strnlen. The -1 for an unknown name
// goes on to Set, which checks it with valid.
int iFastDBFWriter::IndexOf(const char* name) const {
    for (int i = 0; name && i < m_fieldCount; ++i) {
        const char* stored = reinterpret_cast<const char*>(descriptor(i));
        cString fieldName(stored, static_cast<int>(strnlen(stored, kNameLength)));
        if (fieldName.CompareUpperCase(name) == 0) return i;
    }
    return -1;
}

// Writing --------------------------------------------------------------------

bool iFastDBFWriter::flush() {
    if (m_pendingLength == 0) return true;
    bool written = m_file.Write(m_pending, static_cast<UINT>(m_pendingLength));
    if (written) m_written += m_pendingLength;
    m_pendingLength = 0;
    if (!written) m_failed = true;
    return written;
}

// Bytes that would overflow the pending block flush it first; a block longer than kPendingSize is
// then written directly.
bool iFastDBFWriter::Write(const void* bytes, int length) {
    if (!IsOpen() || m_failed || length < 0 || (length > 0 && !bytes)) return false;
    if (m_pendingLength + length > kPendingSize && !flush()) return false;
    if (length > kPendingSize) {
        bool written = m_file.Write(bytes, static_cast<UINT>(length));
        if (written) m_written += length;
        m_failed = !written;
        return written;
    }
    std::memcpy(m_pending + m_pendingLength, bytes, length);
    m_pendingLength += length;
    return true;
}

// The count stops at INT_MAX because it is stored from an int.
bool iFastDBFWriter::WriteRecord() {
    if (!m_record || m_records == INT_MAX || !Write(m_record, RecordLength())) return false;
    ++m_records;
    return true;
}

// After a failure, whole records are worked out from the bytes written: header 97, record 20 and
// 157 bytes written give (157-97)/20 = 3. The date bytes hold years since 1900 (low 8 bits), month
// and day. The file is closed even when patching fails.
bool iFastDBFWriter::CloseTable() {
    if (!IsOpen()) return false;
    bool ended = Write(&kFileEnd, 1) && flush();
    if (m_failed) {
        // Count only the records that reached the file whole.
        long long onDisk = (m_written - HeaderLength()) / RecordLength();
        if (onDisk < m_records) m_records = onDisk < 0 ? 0 : static_cast<int>(onDisk);
    }
    std::time_t now = std::time(nullptr);
    std::tm local = {};
    if (const std::tm* converted = std::localtime(&now)) local = *converted;
    m_header[1] = static_cast<BYTE>(local.tm_year & 0xFF);
    m_header[2] = static_cast<BYTE>(local.tm_mon + 1);
    m_header[3] = static_cast<BYTE>(local.tm_mday);
    PutDword(m_header + 4, static_cast<unsigned>(m_records));
    bool patched = m_file.SeekToBegin() == 0 && m_file.Write(m_header, kHeaderSize);
    m_file.Close();
    return ended && patched;
}

// Fields ---------------------------------------------------------------------

bool iFastDBFWriter::ClearRecord() {
    if (!m_record) return false;
    std::memset(m_record, ' ', RecordLength());
    return true;
}

// Byte 0 is skipped; a null record counts as empty.
bool iFastDBFWriter::IsRecordEmpty() const {
    for (int i = 1; m_record && i < RecordLength(); ++i)
        if (m_record[i] != ' ') return false;
    return true;
}

// Cuts text at the field width and pads the rest with spaces.
void iFastDBFWriter::putLeft(int field, const char* text, int length) {
    BYTE* target = m_record + GetWord(descriptor(field) + kOffset);
    int width = descriptor(field)[kLength];
    int used = length < width ? length : width;
    std::memcpy(target, text, used);
    std::memset(target + used, ' ', width - used);
}

void iFastDBFWriter::putRight(int field, const char* text, int length) {
    BYTE* target = m_record + GetWord(descriptor(field) + kOffset);
    int width = descriptor(field)[kLength];
    std::memset(target, ' ', width - length);
    std::memcpy(target + width - length, text, length);
}

// A field full of '*' marks a number that did not fit.
void iFastDBFWriter::putStars(int field) {
    std::memset(m_record + GetWord(descriptor(field) + kOffset), '*', descriptor(field)[kLength]);
}

// A negative length means formatting was refused; it and any text wider than the field give stars.
void iFastDBFWriter::putNumber(int field, const char* text, int length) {
    if (length < 0 || length > descriptor(field)[kLength])
        putStars(field);
    else
        putRight(field, text, length);
}

// Number fields parse the text with atoi or atof and go through the number overloads. A logical
// field is true when the first character is one of "TtYy1", and empty text leaves it unchanged.
// Unknown types are left alone, yet true is returned.
bool iFastDBFWriter::Set(int field, const char* value) {
    if (!valid(field)) return false;
    const char* text = value ? value : "";
    switch (descriptor(field)[kType]) {
    case 'C':
        putLeft(field, text, static_cast<int>(std::strlen(text)));
        break;
    case 'N':
        if (descriptor(field)[kDecimals] == 0) return Set(field, std::atoi(text));
        return Set(field, std::atof(text));
    case 'F':
        return Set(field, std::atof(text));
    case 'L':
        if (*text) return Set(field, std::strchr("TtYy1", *text) != nullptr);
        break;
    }
    return true;
}

// With decimals, zeros are appended: 42 in N 8.2 becomes "42.00" and is right-aligned as "
// 42.00". When it is too wide, the -1 becomes stars.
bool iFastDBFWriter::Set(int field, int value) {
    if (!valid(field)) return false;
    char text[kLargestLength + 16];
    int length = static_cast<int>(std::to_chars(text, text + sizeof text, value).ptr - text);
    switch (descriptor(field)[kType]) {
    case 'C':
        putLeft(field, text, length);
        break;
    case 'N':
    case 'F': {
        int decimals = descriptor(field)[kDecimals];
        if (decimals > 0 && length + 1 + decimals <= descriptor(field)[kLength]) {
            text[length++] = '.';
            std::memset(text + length, '0', decimals);
            length += decimals;
        } else if (decimals > 0) {
            length = -1; // too wide with its decimals
        }
        putNumber(field, text, length);
        break;
    }
    case 'L':
        return Set(field, value != 0);
    }
    return true;
}

// Character and logical fields get "T" or "F"; number fields get 1 or 0.
bool iFastDBFWriter::Set(int field, bool value) {
    if (!valid(field)) return false;
    switch (descriptor(field)[kType]) {
    case 'C':
    case 'L':
        putLeft(field, value ? "T" : "F", 1);
        break;
    case 'N':
    case 'F':
        return Set(field, value ? 1 : 0);
    }
    return true;
}

// Character fields take the six-digit general form. N uses its decimals, while F uses the general
// form within the field width. 3.14159 in N 6.2 scales to 314 and shows as "3.14". Values that are
// not finite, or too wide, give stars.
bool iFastDBFWriter::Set(int field, double value) {
    if (!valid(field)) return false;
    const BYTE* about = descriptor(field);
    int width = about[kLength];
    char text[kLargestLength + 1];
    switch (about[kType]) {
    case 'C':
        putLeft(field, text, NumberText(value, kGeneral, text, sizeof text));
        break;
    case 'N':
    case 'F': {
        int decimals = about[kType] == 'N' ? about[kDecimals] : kGeneral;
        putNumber(field, text,
                  std::isfinite(value) ? NumberText(value, decimals, text, width) : -1);
        break;
    }
    case 'L':
        return Set(field, value != 0);
    }
    return true;
}

// Each name overload looks the field up with IndexOf and passes the index on; an unknown name
// gives -1.
bool iFastDBFWriter::Set(const char* field, const char* value) {
    return Set(IndexOf(field), value);
}
bool iFastDBFWriter::Set(const char* field, int value) { return Set(IndexOf(field), value); }
bool iFastDBFWriter::Set(const char* field, bool value) { return Set(IndexOf(field), value); }
bool iFastDBFWriter::Set(const char* field, double value) { return Set(IndexOf(field), value); }
