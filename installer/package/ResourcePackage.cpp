/*
 * Reads and writes the resource package laid out in ResourcePackage.h. PackageBuilder::Add packs
 * each file and appends its name, zero byte and packed size to a directory. Build ends that
 * directory with a zero, and Assemble packs it, fills the header words, scrambles w0..w2 and only
 * then computes the check words. ResourcePackage::Open works in reverse: it checks w4 and w5 over
 * the stored words, descrambles, checks and expands the directory, and lets CheckDirectory list
 * the entries. Extract and ExtractAt then expand one entry from the caller's block, but only if
 * Open found the data checksum intact.
 */
#include "ResourcePackage.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

const int kHeaderSize = 12;
// The key word w3 is the entries' data checksum with these bits flipped.
const WORD kDataSumMask = 0x5A17;

WORD ReadWord(const BYTE* at) { return static_cast<WORD>(at[0] | (at[1] << 8)); }

DWORD ReadDword(const char* at) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(at);
    // The top byte is widened to DWORD before the shift, because a byte of 0x80 or more shifted by
    // 24 as an int would not fit.
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<DWORD>(bytes[3]) << 24);
}

void AddWord(cBuffer& buffer, WORD value) {
    buffer << static_cast<char>(value & 0xFF) << static_cast<char>(value >> 8);
}

void AddDword(cBuffer& buffer, DWORD value) {
    AddWord(buffer, static_cast<WORD>(value & 0xFFFF));
    AddWord(buffer, static_cast<WORD>(value >> 16));
}

// getBuffer returns a separate allocation, which is freed here once its bytes are appended.
void AddBuffer(cBuffer& buffer, const cBuffer& other) {
    char* bytes = other.getBuffer();
    buffer.Add(bytes, other.GetSize());
    std::free(bytes);
}

// Both check words use only w0..w3, so a change to any single stored word among them changes the
// XOR.
WORD CheckXor(const WORD words[6]) { return words[0] ^ words[1] ^ words[2] ^ words[3]; }

WORD CheckSum(const WORD words[6]) {
    return static_cast<WORD>(words[0] + words[1] + words[2] + words[3]);
}

// Names are found ignoring the case of ASCII letters, as arrays do.
std::string LowerAscii(const char* name) {
    std::string lower = name;
    for (char& ch : lower)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return lower;
}

} // namespace

// Each word is XORed with a running key that starts at w3; after each word the key is rotated left
// by one bit and the plain word is added. Both directions feed in the plain word, so descrambling
// retraces the same keys. Example: key 0x0001 and plain w0 0x0010 store 0x0011, and the next key
// is 0x0002 + 0x0010 = 0x0012 in either direction.
void ScrambleHeaderWords(WORD words[6], bool scramble) {
    WORD key = words[3];
    for (int i = 0; i < 3; ++i) {
        WORD given = words[i];
        words[i] = given ^ key;
        WORD plain = scramble ? given : words[i];
        key = static_cast<WORD>(((key << 1) | (key >> 15)) + plain);
    }
}

// ResourcePackage

bool ResourcePackage::Open(const void* block, DWORD size) {
    Close();
    // Sizes are summed in 64 bits, and every size must also fit cBuffer's int.
    if (!block || size < kHeaderSize || size > INT_MAX) return false;
    const BYTE* bytes = static_cast<const BYTE*>(block);
    WORD words[6];
    for (int i = 0; i < 6; ++i) words[i] = ReadWord(bytes + 2 * i);
    // The check words are compared over the stored words, before descrambling, in the same order
    // Assemble computed them.
    if (words[4] != CheckXor(words) || words[5] != CheckSum(words)) return false;
    ScrambleHeaderWords(words, false);
    DWORD directorySize = words[0] + 65536u * words[1];
    // size is at least 12 here, so the subtraction cannot wrap; L must leave the data part,
    // possibly empty, inside the block.
    if (directorySize > size - kHeaderSize) return false;

    cBuffer directory;
    directory.Add(bytes + kHeaderSize, static_cast<int>(directorySize));
    // The checksum covers the packed directory bytes, and only after it matches is the copy
    // expanded in place.
    if (directory.getSum() != words[2] || !directory.Compress(false)) return false;
    m_block = bytes;
    m_dataStart = kHeaderSize + directorySize;
    // Entry names point into this allocation, so it is kept until Close.
    m_directory = directory.getBuffer();
    m_directoryLength = directory.GetSize();
    unsigned long long dataSize = 0;
    // Close undoes the members already set, so IsOpen is false again after a malformed directory.
    if (!CheckDirectory(size - m_dataStart, dataSize)) {
        Close();
        return false;
    }
    // Only the total the entries claim is summed; the int cast fits because that total is at most
    // size, which is limited to INT_MAX. A mismatch still leaves the package open and listed, but
    // ExtractAt refuses every entry.
    m_dataIntact = (cBuffer::getSum(bytes + m_dataStart, static_cast<int>(dataSize)) ^
                    kDataSumMask) == words[3];
    return true;
}

// Open calls this first, so entries of an earlier package are dropped before a new one is read.
void ResourcePackage::Close() {
    std::free(m_directory);
    m_directory = nullptr;
    m_directoryLength = 0;
    m_block = nullptr;
    m_dataStart = 0;
    m_dataIntact = false;
    m_entries.clear();
    m_byName.clear();
}

bool ResourcePackage::CheckDirectory(unsigned long long dataSize, unsigned long long& total) {
    total = 0;
    int offset = 0;
    for (;;) {
        if (offset >= m_directoryLength) return false; // no end marker
        if (m_directory[offset] == 0) break;
        // memchr stops at the directory length, so the extra zero past it never ends a name; a
        // last name without its zero makes the directory malformed.
        const void* nameEnd = std::memchr(m_directory + offset, 0, m_directoryLength - offset);
        if (!nameEnd) return false;
        int sizeAt = static_cast<int>(static_cast<const char*>(nameEnd) - m_directory) + 1;
        if (m_directoryLength - sizeAt < 4) return false;
        Entry entry{m_directory + offset, ReadDword(m_directory + sizeAt), 0};
        // An entry that would run past the data keeps offset 0. That only happens when total then
        // exceeds dataSize, so Open fails before the offset is used. Because total is 64-bit,
        // 0xFFFFFFFF plus 2 gives 0x100000001 instead of wrapping to 1.
        if (total + entry.size <= dataSize) entry.offset = static_cast<DWORD>(m_dataStart + total);
        total += entry.size;
        // emplace leaves an existing key alone, so when names are equal up to case the first entry
        // wins.
        m_byName.emplace(LowerAscii(entry.name), static_cast<int>(m_entries.size()));
        m_entries.push_back(entry);
        offset = sizeAt + 4;
    }
    return total <= dataSize;
}

cStringArray ResourcePackage::EntryNames() const {
    cStringArray names;
    for (const Entry& entry : m_entries) names.Add(entry.name);
    return names;
}

bool ResourcePackage::Extract(const char* name, cBuffer& target) const {
    auto found = name ? m_byName.find(LowerAscii(name)) : m_byName.end();
    if (found == m_byName.end()) {
        target.free();
        return false;
    }
    return ExtractAt(found->second, target);
}

bool ResourcePackage::ExtractAt(int index, cBuffer& target) const {
    target.free();
    // The target is emptied first so that every false return leaves it empty; damaged data refuses
    // every index.
    if (index < 0 || index >= static_cast<int>(m_entries.size()) || !m_dataIntact) return false;
    const Entry& entry = m_entries[index];
    target.Add(m_block + entry.offset, static_cast<int>(entry.size));
    if (target.Compress(false)) return true;
    target.free();
    return false;
}

// PackageBuilder

bool PackageBuilder::Add(const char* name, const cBuffer& content) {
    // A null or empty name returns before it is recorded; a name already recorded fails the insert
    // and adds nothing.
    if (!name || !*name || !m_names.insert(LowerAscii(name)).second) return false;
    cBuffer packed;
    AddBuffer(packed, content);
    // Each entry is packed on its own, so the reader can expand one entry without the others.
    packed.Compress(true);
    m_directory.Add(name, static_cast<int>(std::strlen(name)) + 1);
    AddDword(m_directory, static_cast<DWORD>(packed.GetSize()));
    AddBuffer(m_data, packed);
    return true;
}

void PackageBuilder::Build(cBuffer& package) const {
    cBuffer directory;
    AddBuffer(directory, m_directory);
    // The end zero goes into a copy, so m_directory stays open for further Add calls after Build.
    directory << '\0';
    Assemble(directory, m_data, package);
}

void PackageBuilder::Assemble(const cBuffer& directory, const cBuffer& data, cBuffer& package) {
    cBuffer packed;
    AddBuffer(packed, directory);
    packed.Compress(true);
    DWORD packedSize = static_cast<DWORD>(packed.GetSize());
    WORD words[6] = {static_cast<WORD>(packedSize & 0xFFFF), static_cast<WORD>(packedSize >> 16),
                     packed.getSum(), static_cast<WORD>(data.getSum() ^ kDataSumMask)};
    ScrambleHeaderWords(words, true);
    // The check words are computed after scrambling, over the stored words, because that is what
    // Open checks first.
    words[4] = CheckXor(words);
    words[5] = CheckSum(words);
    package.free();
    for (WORD word : words) AddWord(package, word);
    AddBuffer(package, packed);
    AddBuffer(package, data);
}
