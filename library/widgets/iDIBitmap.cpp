/*
 * Loads a bitmap file into a movable global block that holds the packed bitmap following the
 * 14-byte file header. Files and cBuffers are read through the same cSource interface. The code
 * builds a palette from the colour table, and paints or saves the bitmap. Every helper that reads
 * the block wraps it in a LockedDib, which locks the block and validates its layout with
 * ReadDibLayout, so offsets come from the checked layout. The object owns m_dib and m_palette:
 * reset frees both, and moveDataTo hands them over.
 */
#include "widgets/iDIBitmap.h"

#include "framework/CFile.h"
#include "util/cBuffer.h"
#include "widgets/DibLayout.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(iDIBitmap, CObject)

namespace {

// This is the version number that LOGPALETTE's palVersion field expects.
const WORD kPaletteVersion = 0x300;

// A block locked for as long as it lives, with its layout when it holds a
// valid picture.
class LockedDib {
public:
    explicit LockedDib(HDIB dib)
        : m_dib(dib), m_bytes(dib ? static_cast<BYTE*>(GlobalLock(dib)) : nullptr) {
        // Validity is checked against the block's full size, so a truncated block or an unknown
        // header makes every helper below bail out.
        m_valid = m_bytes && ReadDibLayout(m_bytes, GlobalSize(dib), m_layout);
    }
    ~LockedDib() {
        if (m_bytes) GlobalUnlock(m_dib);
    }
    // Copying is not allowed, because two copies would unlock the block twice.
    LockedDib(const LockedDib&) = delete;
    LockedDib& operator=(const LockedDib&) = delete;

    bool valid() const { return m_valid; }
    BYTE* bytes() const { return m_bytes; }
    const DibLayout& layout() const { return m_layout; }
    BYTE* bits() const { return m_bytes + m_layout.bitsOffset; }
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(m_bytes); }
    // Gives the row count regardless of direction: a top-down height of -50 gives 50.
    int rows() const { return m_layout.height < 0 ? -m_layout.height : m_layout.height; }

private:
    HDIB m_dib;
    BYTE* m_bytes;
    DibLayout m_layout = {};
    bool m_valid = false;
};

class FileSource : public iDIBitmap::cSource {
public:
    bool open(const char* path) {
        return m_file.Open(path, CFile::modeRead | CFile::shareDenyWrite);
    }
    DWORD size() override { return m_file.GetLength(); }
    // Answers true only when every requested byte arrives, so a short read fails the load.
    bool read(void* destination, DWORD count) override {
        return m_file.Read(destination, count) == count;
    }

private:
    CFile m_file;
};

class BufferSource : public iDIBitmap::cSource {
public:
    // Reading always starts at the buffer's beginning, wherever an earlier reader left it.
    explicit BufferSource(cBuffer& buffer) : m_buffer(buffer) { m_buffer.SeekBegin(); }
    DWORD size() override { return static_cast<DWORD>(m_buffer.GetSize()); }
    bool read(void* destination, DWORD count) override {
        return m_buffer.Get(destination, static_cast<int>(count)) == static_cast<int>(count);
    }

private:
    cBuffer& m_buffer;
};

} // namespace

iDIBitmap::~iDIBitmap() { reset(); }

bool iDIBitmap::openDIBFile(const char* path) {
    // Any previous picture is dropped first, so a failed load leaves the object empty.
    reset();
    FileSource source;
    return source.open(path) && readDIBFile(source);
}

bool iDIBitmap::loadFromBuffer(cBuffer& buffer) {
    reset();
    BufferSource source(buffer);
    return readDIBFile(source);
}

// 1. The file header: its type must be "BM".
// 2. The rest of the file into a new block; the palette from it.
bool iDIBitmap::readDIBFile(cSource& source) {
    DWORD total = source.size();
    BYTE fileHeader[kBitmapFileHeaderSize];
    // A file of 14 bytes or fewer has no packed bitmap to read.
    if (total <= kBitmapFileHeaderSize || !source.read(fileHeader, sizeof fileHeader)) return false;
    // The first two bytes form the type in little-endian order, matching kBitmapFileType.
    if ((fileHeader[0] | fileHeader[1] << 8) != kBitmapFileType) return false;
    DWORD packedSize = total - kBitmapFileHeaderSize;
    HDIB dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, packedSize);
    if (!dib) return false;
    void* bytes = GlobalLock(dib);
    // The whole remainder is read in one call; on a short read the block is freed and nothing is
    // kept.
    bool complete = bytes && source.read(bytes, packedSize);
    if (bytes) GlobalUnlock(dib);
    if (!complete) {
        GlobalFree(dib);
        return false;
    }
    replaceHDIB(dib);
    // initDIBData may drop a block whose layout does not validate. getSizes then answers 0 by 0,
    // which is how iBitmap's takeSizes learns that no picture was loaded.
    initDIBData();
    return true;
}

void iDIBitmap::reset() {
    if (m_dib) GlobalFree(m_dib);
    m_dib = nullptr;
    delete m_palette;
    m_palette = nullptr;
}

CSize iDIBitmap::getSizes() const { return DIBSize(m_dib); }

void iDIBitmap::paint(HDC dc, RECT* destination) {
    CSize size = getSizes();
    // A width of 0 means there is no valid picture. Without a destination, the picture is drawn at
    // its natural size at the origin.
    if (!size.cx) return;
    RECT whole = {0, 0, size.cx, size.cy};
    paintDIB(dc, destination ? destination : &whole, m_dib, &whole, m_palette);
}

// A picture without a colour table keeps no palette.
void iDIBitmap::initDIBData() {
    delete m_palette;
    m_palette = nullptr;
    if (!m_dib) return;
    if (!LockedDib(m_dib).valid()) {
        GlobalFree(m_dib);
        m_dib = nullptr;
        return;
    }
    m_palette = new CPalette();
    if (!createDIBPalette(m_dib, m_palette)) {
        delete m_palette;
        m_palette = nullptr;
    }
}

void iDIBitmap::replaceHDIB(HDIB dib) {
    // Passing the block that is already held keeps it instead of freeing it.
    if (m_dib && m_dib != dib) GlobalFree(m_dib);
    m_dib = dib;
}

void iDIBitmap::moveDataTo(iDIBitmap* other) {
    if (!other || other == this) return;
    // The target's own picture is freed first. Afterwards this object holds nothing, and the
    // target owns both the block and the palette.
    other->reset();
    other->m_dib = m_dib;
    other->m_palette = m_palette;
    m_dib = nullptr;
    m_palette = nullptr;
}

BYTE* iDIBitmap::findDIBBits(HDIB dib, BYTE* locked) {
    LockedDib picture(dib);
    // The caller's locked pointer is offset by the validated bits offset. The result is null when
    // the block does not validate or no pointer is given.
    return picture.valid() && locked ? locked + picture.layout().bitsOffset : nullptr;
}

CSize iDIBitmap::DIBSize(HDIB dib) {
    LockedDib picture(dib);
    if (!picture.valid()) return CSize();
    return CSize(picture.layout().width, picture.rows());
}

WORD iDIBitmap::paletteSize(HDIB dib) {
    LockedDib picture(dib);
    if (!picture.valid()) return 0;
    // Example: an 8-bit picture with an information header has 256 entries of 4 bytes, giving
    // 1024; with a core header it has 256 entries of 3 bytes, giving 768.
    return static_cast<WORD>(picture.layout().colours * picture.layout().entrySize);
}

WORD iDIBitmap::DIBNumColors(HDIB dib) {
    LockedDib picture(dib);
    return picture.valid() ? static_cast<WORD>(picture.layout().colours) : 0;
}

// Core headers keep three bytes per colour, information headers four; both
// start blue, green, red.
int iDIBitmap::createDIBPalette(HDIB dib, CPalette* palette) {
    LockedDib picture(dib);
    if (!picture.valid() || !palette || picture.layout().colours == 0) return 0;
    const DibLayout& layout = picture.layout();
    // LOGPALETTE already declares one entry, so the record has room for one entry more than
    // needed.
    std::vector<BYTE> record(sizeof(LOGPALETTE) + layout.colours * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(record.data());
    logical->palVersion = kPaletteVersion;
    logical->palNumEntries = static_cast<WORD>(layout.colours);
    // The colour table starts right after the header.
    const BYTE* entry = picture.bytes() + layout.headerSize;
    for (uint32_t index = 0; index < layout.colours; ++index, entry += layout.entrySize)
        logical->palPalEntry[index] = {entry[2], entry[1], entry[0], 0};
    return palette->CreatePalette(logical) ? 1 : 0;
}

int iDIBitmap::paintDIB(HDC dc, RECT* destination, HDIB dib, RECT* source, CPalette* palette) {
    LockedDib picture(dib);
    if (!picture.valid() || !destination || !source) return 0;
    HPALETTE previous = palette ? SelectPalette(dc, *palette, TRUE) : nullptr;
    SetStretchBltMode(dc, COLORONCOLOR);
    int destinationWidth = destination->right - destination->left;
    int destinationHeight = destination->bottom - destination->top;
    int sourceWidth = source->right - source->left;
    int sourceHeight = source->bottom - source->top;
    int rows = picture.rows();
    int result;
    // When the sizes match, the picture is copied unscaled with SetDIBitsToDevice. The source
    // rectangle counts from the top, but the DIB origin is its bottom row, so the start row is
    // rows minus bottom. For 100 rows and a source from 0 to 100, that is 0.
    if (destinationWidth == sourceWidth && destinationHeight == sourceHeight) {
        result = SetDIBitsToDevice(dc, destination->left, destination->top, sourceWidth,
                                   sourceHeight, source->left, rows - source->bottom, 0, rows,
                                   picture.bits(), picture.info(), DIB_RGB_COLORS);
    } else {
        SetStretchBltMode(dc, HALFTONE);
        // HALFTONE stretching requires the brush origin to be reset after the mode is set. The
        // mode returns to COLORONCOLOR afterwards.
        SetBrushOrgEx(dc, 0, 0, nullptr);
        result =
            StretchDIBits(dc, destination->left, destination->top, destinationWidth,
                          destinationHeight, source->left, rows - source->bottom, sourceWidth,
                          sourceHeight, picture.bits(), picture.info(), DIB_RGB_COLORS, SRCCOPY);
        SetStretchBltMode(dc, COLORONCOLOR);
    }
    if (previous) SelectPalette(dc, previous, TRUE);
    return result;
}

// Makes a byte-for-byte copy of the block's whole allocated size, which the caller owns. Null
// comes back when either block cannot be allocated or locked.
HDIB iDIBitmap::copyHandle(HDIB dib) {
    if (!dib) return nullptr;
    SIZE_T size = GlobalSize(dib);
    HDIB copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!copy) return nullptr;
    void* from = GlobalLock(dib);
    void* to = GlobalLock(copy);
    if (from && to) std::memcpy(to, from, size);
    if (to) GlobalUnlock(copy);
    if (from) GlobalUnlock(dib);
    if (from && to) return copy;
    GlobalFree(copy);
    return nullptr;
}

int iDIBitmap::saveDIB(HDIB dib, CFile& file) {
    LockedDib picture(dib);
    // Core headers are refused because they have no image-size field to update.
    if (!picture.valid() || picture.layout().headerSize == 12) return 0;
    const DibLayout& layout = picture.layout();
    bool runLength = layout.compression == 1 || layout.compression == 2;
    if (!runLength) {
        // Offset 20 of an information header holds its image size. For uncompressed and bit-field
        // pictures, the computed size is written into the block itself before saving.
        DWORD imageSize = static_cast<DWORD>(layout.imageSize);
        std::memcpy(picture.bytes() + 20, &imageSize, sizeof imageSize);
    }
    DWORD packedSize = static_cast<DWORD>(layout.bitsOffset + layout.imageSize);
    BITMAPFILEHEADER header = {};
    header.bfType = kBitmapFileType;
    header.bfSize = kBitmapFileHeaderSize + packedSize;
    // Example: a bitsOffset of 1064 gives a bfOffBits of 1078. Bytes of the block beyond the rows
    // are not written.
    header.bfOffBits = static_cast<DWORD>(kBitmapFileHeaderSize + layout.bitsOffset);
    bool written =
        file.Write(&header, kBitmapFileHeaderSize) && file.Write(picture.bytes(), packedSize);
    return written ? 1 : 0;
}
