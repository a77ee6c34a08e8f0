// The resource package: what the builder writes the reader gives back, and a
// damaged or hostile package is unusable without any read outside its block
// (the host tree runs this under AddressSanitizer; every block is allocated
// to its exact size).
#include "ResourcePackage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// A buffer holding the bytes of a text.
struct BufferOf : cBuffer {
    explicit BufferOf(const std::string& text) { Add(text.data(), static_cast<int>(text.size())); }
};

// The length comes from GetSize, so zero bytes inside the buffer are kept; the copy from getBuffer
// is freed afterwards.
std::string TextOf(const cBuffer& buffer) {
    char* bytes = buffer.getBuffer();
    std::string text(bytes, buffer.GetSize());
    std::free(bytes);
    return text;
}

Bytes BytesOf(const cBuffer& buffer) {
    std::string text = TextOf(buffer);
    return Bytes(text.begin(), text.end());
}

// Strings are built piece by piece: GCC 12 misreads chains of + under -Wrestrict.
std::string ProgramBytes() {
    // The explicit length 5 keeps the literal's embedded zero byte; with the 3000 fill bytes and
    // the tail, the program is 3009 bytes.
    std::string bytes("MZ\x90\0\x03", 5);
    bytes.append(3000, 'p');
    bytes += "tail";
    return bytes;
}

const std::string kProgram = ProgramBytes();
const std::string kReadme = "Read me first.\r\n";

// EXPECT is used rather than ASSERT, because gtest's ASSERT macros only work in functions
// returning void.
Bytes TwoEntryPackage() {
    PackageBuilder builder;
    EXPECT_TRUE(builder.Add("uninst.exe", BufferOf(kProgram)));
    EXPECT_TRUE(builder.Add("readme.txt", BufferOf(kReadme)));
    cBuffer package;
    builder.Build(package);
    return BytesOf(package);
}

// A package of a hand-made expanded directory and data block.
Bytes Assembled(const std::string& directory, const std::string& data) {
    // Assemble takes the directory and data as given and gives them matching header words, so
    // these cases get past the header checks and reach the later ones.
    cBuffer package;
    PackageBuilder::Assemble(BufferOf(directory), BufferOf(data), package);
    return BytesOf(package);
}

// One expanded directory entry: the name, its zero and the packed size.
std::string DirectoryEntry(const char* name, DWORD size) {
    std::string entry = name;
    entry += '\0';
    // The size goes in as four bytes, low byte first, as ReadDword reads it.
    for (int shift = 0; shift < 32; shift += 8) entry += static_cast<char>((size >> shift) & 0xFF);
    return entry;
}

// Entries followed by the end marker.
std::string Directory(std::initializer_list<std::string> entries) {
    std::string directory;
    for (const std::string& entry : entries) directory += entry;
    // The end marker is a single zero where the next name would start.
    directory += '\0';
    return directory;
}

// Rewrites the header with changed plain words and matching check words.
Bytes Reheadered(Bytes bytes, const std::function<void(WORD*)>& change) {
    // The words are descrambled so that change sees plain values, then scrambled again and given
    // fresh check words, so only the intended value is wrong.
    WORD words[6];
    for (int i = 0; i < 6; ++i)
        words[i] = static_cast<WORD>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    ScrambleHeaderWords(words, false);
    change(words);
    ScrambleHeaderWords(words, true);
    words[4] = words[0] ^ words[1] ^ words[2] ^ words[3];
    words[5] = static_cast<WORD>(words[0] + words[1] + words[2] + words[3]);
    for (int i = 0; i < 6; ++i) {
        bytes[2 * i] = static_cast<BYTE>(words[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<BYTE>(words[i] >> 8);
    }
    return bytes;
}

// Where the entries' data begins: after the header and the packed directory.
size_t DataStart(const Bytes& bytes) {
    WORD words[6];
    for (int i = 0; i < 6; ++i)
        words[i] = static_cast<WORD>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    ScrambleHeaderWords(words, false);
    // The 12 header bytes plus the plain length L taken from w0 and w1.
    return 12 + words[0] + 65536u * words[1];
}

// Reports only whether Open accepts the bytes; the destructor closes the reader again.
bool Opens(const Bytes& bytes) {
    ResourcePackage package;
    return package.Open(bytes.data(), static_cast<DWORD>(bytes.size()));
}

TEST(ResourcePackageTest, GivesBackWhatWasBuilt) {
    Bytes bytes = TwoEntryPackage();
    ResourcePackage package;
    ASSERT_TRUE(package.Open(bytes.data(), static_cast<DWORD>(bytes.size())));
    cStringArray names = package.EntryNames();
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_STREQ(names[0], "uninst.exe");
    EXPECT_STREQ(names[1], "readme.txt");

    cBuffer content;
    EXPECT_TRUE(package.Extract("UNINST.EXE", content)) << "names match in any case";
    EXPECT_EQ(TextOf(content), kProgram);
    EXPECT_TRUE(package.Extract("readme.txt", content));
    EXPECT_EQ(TextOf(content), kReadme);
    EXPECT_FALSE(package.Extract("setup.kzt", content));
    EXPECT_EQ(content.GetSize(), 0) << "a missing entry leaves the target empty";
}

TEST(ResourcePackageTest, BuilderRefusesDuplicateAndEmptyNames) {
    PackageBuilder builder;
    EXPECT_TRUE(builder.Add("a.txt", BufferOf("one")));
    // Names are compared in lower case, so A.TXT repeats a.txt.
    EXPECT_FALSE(builder.Add("A.TXT", BufferOf("two")));
    EXPECT_FALSE(builder.Add("", BufferOf("three")));
}

// Build still writes the end marker, so the expanded directory is a single zero and CheckDirectory
// stops at once with a total of 0.
TEST(ResourcePackageTest, EmptyPackageOpensWithNoEntries) {
    PackageBuilder builder;
    cBuffer package;
    builder.Build(package);
    Bytes bytes = BytesOf(package);
    ResourcePackage reader;
    ASSERT_TRUE(reader.Open(bytes.data(), static_cast<DWORD>(bytes.size())));
    EXPECT_EQ(reader.EntryNames().GetSize(), 0);
}

TEST(ResourcePackageTest, AnyChangedHeaderWordMakesItUnusable) {
    Bytes valid = TwoEntryPackage();
    ASSERT_TRUE(Opens(valid));
    // Flipping the low bit of a stored w0..w3 changes their XOR and sum, so w4 and w5 no longer
    // match; flipping w4 or w5 breaks that word itself.
    for (int word = 0; word < 6; ++word) {
        Bytes bytes = valid;
        bytes[2 * word] ^= 0x01;
        EXPECT_FALSE(Opens(bytes)) << "word " << word;
    }
}

TEST(ResourcePackageTest, DamagedOrHostilePackagesAreUnusable) {
    Bytes valid = TwoEntryPackage();
    std::string entry = DirectoryEntry("uninst.exe", 4);
    struct Case {
        const char* label;
        Bytes bytes;
    } cases[] = {
        {"shorter than the header", Bytes(valid.begin(), valid.begin() + 11)},
        {"data cut short", Bytes(valid.begin(), valid.end() - 1)},
        {"directory length past the end", Reheadered(valid,
                                                     [&](WORD* w) {
                                                         // L = size - 11 is one byte more than Open allows,
                                                         // which is size - 12.
                                                         w[0] =
                                                             static_cast<WORD>(valid.size() - 11);
                                                         w[1] = 0;
                                                     })},
        {"directory length near 4 GiB", Reheadered(valid, [](WORD* w) { w[0] = w[1] = 0xFFFF; })},
        {"directory checksum differs", Reheadered(valid, [](WORD* w) { w[2] ^= 0x0100; })},
        {"directory without end marker", Assembled(entry, "data")},
        {"entry name without its zero", Assembled("uninst.exe", "")},
        {"size field cut short", Assembled(entry.substr(0, 12), "")},
        {"entry size past the end", Assembled(Directory({entry}), "dat")},
        {"sizes add up past 4 GiB",
         Assembled(Directory({DirectoryEntry("a", 0xFFFFFFFF), DirectoryEntry("b", 2)}), "x")},
        {"empty directory", Assembled("", "")},
    };
    // Each case fails a different check. Eleven bytes are fewer than the header needs. Cutting one
    // byte makes the entries' total exceed the data. The size field cut to 12 bytes leaves one
    // byte after the name's zero where four are needed. 0xFFFFFFFF + 2 sums to 0x100000001, where
    // 32 bits would wrap to 1 and match the single data byte. An empty expanded directory has no
    // end marker.
    for (const Case& c : cases) {
        ResourcePackage package;
        EXPECT_FALSE(package.Open(c.bytes.data(), static_cast<DWORD>(c.bytes.size()))) << c.label;
        // A failed Open leaves the reader closed, and Extract on a closed reader returns false as
        // well.
        EXPECT_FALSE(package.IsOpen()) << c.label;
        cBuffer content;
        EXPECT_FALSE(package.Extract("uninst.exe", content)) << c.label;
    }
    // A null block is refused before any read.
    EXPECT_FALSE(ResourcePackage().Open(nullptr, 100));
}

// One flipped bit in an entry's data could still expand to a program of the
// right size with wrong bytes: no entry is given out then.
TEST(ResourcePackageTest, AnyFlippedDataBitKeepsEveryEntryBack) {
    Bytes valid = TwoEntryPackage();
    // Every bit from here on lies in the entry data, so the header and directory still check out
    // and Open succeeds; only the data checksum fails.
    size_t dataStart = DataStart(valid);
    ASSERT_LT(dataStart, valid.size());
    for (size_t at = dataStart; at < valid.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes bytes = valid;
            bytes[at] ^= static_cast<BYTE>(1 << bit);
            ResourcePackage package;
            ASSERT_TRUE(package.Open(bytes.data(), static_cast<DWORD>(bytes.size())));
            EXPECT_EQ(package.EntryNames().GetSize(), 2);
            cBuffer content;
            EXPECT_FALSE(package.Extract("uninst.exe", content)) << at << ":" << bit;
            EXPECT_FALSE(package.Extract("readme.txt", content)) << at << ":" << bit;
            // content is the target of the last refusal, which ExtractAt empties before it
            // returns.
            EXPECT_EQ(content.GetSize(), 0);
        }
    }
}

TEST(ResourcePackageTest, EntryThatDoesNotExpandIsNotFound) {
    // The six data bytes match the entry size and Assemble's checksum, so Open succeeds and the
    // data counts as intact; Extract fails only because Compress(false) refuses these bytes.
    Bytes bytes = Assembled(Directory({DirectoryEntry("uninst.exe", 6)}), "\xFF\xFF\xFF\x7F??");
    ResourcePackage package;
    ASSERT_TRUE(package.Open(bytes.data(), static_cast<DWORD>(bytes.size())));
    cBuffer content;
    EXPECT_FALSE(package.Extract("uninst.exe", content));
    EXPECT_EQ(content.GetSize(), 0);
}

} // namespace
