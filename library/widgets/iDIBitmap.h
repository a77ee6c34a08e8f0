// A picture held as a packed device-independent bitmap (header, colour table
// and rows: a bitmap file's bytes behind its file header) in one block of
// movable global memory, with the logical palette made from its colour
// table. It reads the picture from a bitmap file or from a cBuffer holding
// the file's bytes, paints it into a rectangle and writes it back.
//
// Every block it keeps has passed ReadDibLayout: a block whose sizes, bit
// count or colour table do not fit its bytes is freed, so no operation reads
// outside it.
//
//   iDIBitmap picture;
//   if (picture.openDIBFile("logo.bmp")) picture.paint(dc, &where);
#pragma once

#include "framework/CGdiObject.h"
#include "framework/Geometry.h"

class cBuffer;
class CFile;

typedef HGLOBAL HDIB;

class VELMAR_API iDIBitmap : public CObject {
    DECLARE_DYNAMIC(iDIBitmap)
public:
    // Where a bitmap file is read from.
    class VELMAR_API cSource {
    public:
        virtual ~cSource() = default;
        // Total bytes of the file.
        virtual DWORD size() = 0;
        // True when exactly count bytes were read.
        virtual bool read(void* destination, DWORD count) = 0;
    };

    iDIBitmap() = default;
    ~iDIBitmap() override;
    iDIBitmap(const iDIBitmap&) = delete;
    iDIBitmap& operator=(const iDIBitmap&) = delete;

    // Discards the picture, then reads the file; false when it cannot be
    // opened or read. True means read: getSizes tells whether it holds a picture.
    bool openDIBFile(const char* path);
    // The same from a buffer holding a bitmap file's bytes.
    bool loadFromBuffer(cBuffer& buffer);
    bool readDIBFile(cSource& source);
    // Frees the memory and the palette.
    void reset();
    // Width and height (rows of a top-down bitmap count positive); 0, 0
    // without a picture.
    CSize getSizes() const;
    // Paints the whole picture into the rectangle (its own size at 0, 0 when
    // null); nothing without a picture.
    void paint(HDC dc, RECT* destination);
    CPalette* getDocPalette() const { return m_palette; }
    // Rebuilds the palette from the memory; memory that is no valid picture
    // is freed.
    void initDIBData();
    // Frees the memory and takes the block (the palette stays as it is).
    void replaceHDIB(HDIB dib);
    // Hands memory and palette to the other bitmap, which is reset first.
    void moveDataTo(iDIBitmap* other);
    HDIB getHDIB() const { return m_dib; }
    // Writes the picture as a bitmap file; 0 without a picture.
    int save(CFile& file) { return saveDIB(m_dib, file); }

    // Operations on a block. A block that is no valid picture gives 0, an
    // empty size or null.
    // The rows' address inside the locked block.
    static BYTE* findDIBBits(HDIB dib, BYTE* locked);
    static CSize DIBSize(HDIB dib);
    // Bytes of the colour table.
    static WORD paletteSize(HDIB dib);
    // Entries of the colour table.
    static WORD DIBNumColors(HDIB dib);
    // Fills the palette from the colour table; 0 without one.
    static int createDIBPalette(HDIB dib, CPalette* palette);
    // Copies the source rectangle of the picture onto the destination,
    // stretched (half-tone) when the sizes differ; the copy's result.
    static int paintDIB(HDC dc, RECT* destination, HDIB dib, RECT* source, CPalette* palette);
    // A new block with the same bytes; null for null or without memory.
    static HDIB copyHandle(HDIB dib);

protected:
    // Only pictures with an information header are written: the file header,
    // then header, colour table and rows in one piece. The image size of an
    // uncompressed picture is computed and written into its header first.
    // 1 on success; 0 otherwise, also when the file cannot be written.
    int saveDIB(HDIB dib, CFile& file);

private:
    HDIB m_dib = nullptr;          // the packed bitmap; owned
    CPalette* m_palette = nullptr; // made from the colour table; owned
};
