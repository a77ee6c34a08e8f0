// A small reader of dBASE III table files for the tests, written from the
// format's layout (header, 32-byte field descriptors, 0x0D, fixed-length
// records, 0x1A) and not from the writer: it checks every length and offset
// it relies on and says what is wrong instead of reading past the bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dbf {

struct Field {
    std::string name; // up to the first zero, at most 11 characters
    char type = 0;
    int length = 0;
    int decimals = 0;
    uint32_t storedOffset = 0; // bytes 12 to 15 as stored in the file
    bool reservedZero = true;  // bytes 18 to 31 are zero
};

struct Table {
    std::string problem; // empty when the file is well formed
    int version = 0;
    int year = 0, month = 0, day = 0; // year as stored + 1900
    uint32_t recordCount = 0;
    int headerLength = 0;
    int recordLength = 0;
    bool headerReservedZero = true;
    std::vector<Field> fields;
    std::vector<char> deletionFlags;
    std::vector<std::vector<std::string>> records; // raw field bytes
    std::string trailer;                           // the bytes after the last record
};

inline uint32_t Little(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

inline bool AllZero(const std::string& bytes, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

inline Table Read(const std::string& bytes) {
    Table table;
    if (bytes.size() < 33) {
        table.problem = "shorter than a header";
        return table;
    }
    table.version = static_cast<uint8_t>(bytes[0]);
    table.year = 1900 + static_cast<uint8_t>(bytes[1]);
    table.month = static_cast<uint8_t>(bytes[2]);
    table.day = static_cast<uint8_t>(bytes[3]);
    table.recordCount = Little(bytes, 4, 4);
    table.headerLength = static_cast<int>(Little(bytes, 8, 2));
    table.recordLength = static_cast<int>(Little(bytes, 10, 2));
    table.headerReservedZero = AllZero(bytes, 12, 32);
    if (table.headerLength < 33 || (table.headerLength - 33) % 32 != 0 ||
        static_cast<size_t>(table.headerLength) > bytes.size()) {
        table.problem = "bad header length";
        return table;
    }
    int sum = 1;
    for (size_t at = 32; at + 1 < static_cast<size_t>(table.headerLength); at += 32) {
        Field field;
        size_t nameEnd = at;
        while (nameEnd < at + 11 && bytes[nameEnd] != 0) ++nameEnd;
        field.name = bytes.substr(at, nameEnd - at);
        field.type = bytes[at + 11];
        field.storedOffset = Little(bytes, at + 12, 4);
        field.length = static_cast<uint8_t>(bytes[at + 16]);
        field.decimals = static_cast<uint8_t>(bytes[at + 17]);
        field.reservedZero = AllZero(bytes, at + 18, at + 32);
        sum += field.length;
        table.fields.push_back(field);
    }
    if (bytes[table.headerLength - 1] != 0x0D) {
        table.problem = "no 0x0D after the descriptors";
        return table;
    }
    if (sum != table.recordLength) {
        table.problem = "record length is not the sum of the fields";
        return table;
    }
    size_t at = table.headerLength;
    for (uint32_t r = 0; r < table.recordCount; ++r, at += table.recordLength) {
        if (at + table.recordLength > bytes.size()) {
            table.problem = "fewer records than counted";
            return table;
        }
        table.deletionFlags.push_back(bytes[at]);
        std::vector<std::string> values;
        size_t offset = at + 1;
        for (const Field& field : table.fields) {
            values.push_back(bytes.substr(offset, field.length));
            offset += field.length;
        }
        table.records.push_back(values);
    }
    table.trailer = bytes.substr(at);
    return table;
}

} // namespace dbf
