// The resource package: named files, each packed with cBuffer::Compress,
// behind a 12-byte header and a packed directory. The installer carries one
// as resource "BIN" 139 and takes the uninstaller out of it; the resourcepack
// tool builds them.
//
//   header   six little-endian words w0..w5; w0..w2 scrambled with the key w3;
//            w4 = w0^w1^w2^w3 and w5 = w0+w1+w2+w3 over the stored words;
//            plain w0 + 65536*w1 = L, the packed directory's length,
//            w2 = its cBuffer checksum, and w3 = the cBuffer checksum of
//            the entries' data XOR 0x5A17
//   L bytes  the packed directory: per entry its name, a zero byte and the
//            packed size (32 bits, little-endian); a zero byte ends it
//   data     the packed entries one after another in directory order
//
//   ResourcePackage package;
//   if (package.Open(block, size) && package.Extract("uninst.exe", buffer)) ...
//
// A package is never trusted: a header, directory or size that does not fit
// the block makes it unusable, and no read ever leaves the block. When the
// entries' data does not match its checksum, the entries are listed but none
// is given out.
#pragma once

#include "framework/Win32Types.h"
#include "util/cBuffer.h"
#include "util/cStringArray.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class ResourcePackage {
public:
    ResourcePackage() = default;
    ~ResourcePackage() { Close(); }
    ResourcePackage(const ResourcePackage&) = delete;
    ResourcePackage& operator=(const ResourcePackage&) = delete;

    // Checks the block and keeps the expanded directory; the block itself is
    // not copied and must stay valid until Close. False when unusable.
    bool Open(const void* block, DWORD size);
#ifdef _WIN32
    // The package in a resource of the module (null: this program).
    bool OpenResource(HMODULE module, const char* type, int number);
#endif
    bool IsOpen() const { return m_directory != nullptr; }
    void Close();

    // Replaces target's bytes by the first entry named name (any case);
    // false, with target emptied, when there is none, when the data is
    // damaged or when it does not expand.
    bool Extract(const char* name, cBuffer& target) const;
    // The same for the entry at index in directory order.
    bool ExtractAt(int index, cBuffer& target) const;
    // Entry names in directory order.
    cStringArray EntryNames() const;

private:
    struct Entry {
        const char* name;
        DWORD size;
        DWORD offset; // in the block
    };
    // Reads the entries and sums up their sizes; false when the directory
    // is malformed.
    bool CheckDirectory(unsigned long long dataSize, unsigned long long& total);

    const BYTE* m_block = nullptr;
    DWORD m_dataStart = 0;       // 12 + L
    bool m_dataIntact = false;   // the entries' data matches its checksum
    char* m_directory = nullptr; // expanded directory plus a zero, from malloc
    int m_directoryLength = 0;   // without that zero
    std::vector<Entry> m_entries;
    std::map<std::string, int> m_byName; // ASCII lower-case name: its first entry
};

// Collects files and writes them as a package.
class PackageBuilder {
public:
    // Packs content's bytes into the package. False for an empty name or a
    // name already added (any case).
    bool Add(const char* name, const cBuffer& content);
    // Replaces package's bytes by the whole package.
    void Build(cBuffer& package) const;
    // A package of an expanded directory (terminating zero included) and the
    // packed entries' data as given, whether they agree or not.
    static void Assemble(const cBuffer& directory, const cBuffer& data, cBuffer& package);

private:
    std::set<std::string> m_names; // ASCII lower-case
    cBuffer m_directory;           // names, zeros and packed sizes so far
    cBuffer m_data;                // packed entries so far
};

// Scrambles (or, with !scramble, descrambles) the header words w0..w2 in
// place with the key w3.
void ScrambleHeaderWords(WORD words[6], bool scramble);
