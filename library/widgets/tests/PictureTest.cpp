// Pictures under Wine: read from files and buffers in every bit count and
// row order, painted pixel for pixel, placed and scaled in a real window,
// written back; damaged files leave the component empty.
#include "widgets/iBitmap.h"

#include "BitmapFiles.h"
#include "WindowTestSupport.h"
#include "core/IBorderLayout.h"
#include "framework/CFile.h"
#include "util/cBuffer.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Writes the bytes next to the program and returns the path even when the file could not be
// created; in that case the later open fails.
CString WriteBitmapFile(const std::vector<uint8_t>& bytes, const char* name) {
    CString path = BesideProgram(name);
    FILE* out = fopen(path, "wb");
    if (out) {
        fwrite(bytes.data(), 1, bytes.size(), out);
        fclose(out);
    }
    return path;
}

// Empties the buffer first, so the same buffer can be refilled with each case's bytes.
void FillBuffer(cBuffer& buffer, const std::vector<uint8_t>& bytes) {
    buffer.SetSize(0);
    buffer.Add(bytes.data(), static_cast<int>(bytes.size()));
}

COLORREF Expected(const BitmapShape& shape, int x, int y) { return ExpectedColour(shape, x, y); }

// Every pixel painted unscaled at 0, 0 against the file's model.
int WrongPixels(iDIBitmap& picture, const BitmapShape& shape) {
    // The surface is exactly the picture's size, and a null rectangle paints the picture at its
    // own size from 0, 0. Every pixel is therefore compared one to one, and the result is the
    // count of wrong pixels.
    Pixels pixels(shape.width, shape.height);
    picture.paint(pixels.dc(), nullptr);
    int wrong = 0;
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x) wrong += pixels.at(x, y) != Expected(shape, x, y);
    return wrong;
}

// Lists every bit count bottom-up, some of them top-down, and two with the 12-byte core header. 13
// columns leave part bytes at 1 and 4 bits, and 39 bytes padded to 40 at 24 bits.
const BitmapShape kKinds[] = {
    {13, 7, 1},
    {13, 7, 4},
    {13, 7, 8},
    {13, 7, 24},
    {13, 7, 32},
    {13, 7, 1, true},
    {13, 7, 8, true},
    {13, 7, 24, true},
    {13, 7, 32, true},
    {13, 7, 8, false, true},
    {13, 7, 24, false, true},
};

TEST(PictureTest, EveryKindReadsFromFileAndBufferAndPaintsExactly) {
    for (const BitmapShape& shape : kKinds) {
        std::vector<uint8_t> bytes = BitmapFile(shape);
        SCOPED_TRACE(testing::Message() << shape.bitCount << " bits, top-down " << shape.topDown
                                        << ", core " << shape.coreHeader);
        iDIBitmap fromFile;
        ASSERT_TRUE(fromFile.openDIBFile(WriteBitmapFile(bytes, "picture.bmp")));
        EXPECT_EQ(fromFile.getSizes().cx, shape.width);
        EXPECT_EQ(fromFile.getSizes().cy, shape.height);
        EXPECT_EQ(WrongPixels(fromFile, shape), 0);
        // Only pictures with a colour table, 8 bits or fewer, get a palette.
        EXPECT_EQ(fromFile.getDocPalette() != nullptr, shape.bitCount <= 8);

        cBuffer buffer;
        FillBuffer(buffer, bytes);
        iDIBitmap fromBuffer;
        ASSERT_TRUE(fromBuffer.loadFromBuffer(buffer));
        EXPECT_EQ(WrongPixels(fromBuffer, shape), 0);
    }
}

TEST(PictureTest, DamagedFilesLeaveNoPicture) {
    struct Case {
        const char* label;
        void (*damage)(std::vector<uint8_t>&);
    } cases[] = {
        {"not BM", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
        {"file header only", [](std::vector<uint8_t>& b) { b.resize(14); }},
        {"rows cut", [](std::vector<uint8_t>& b) { b.resize(b.size() - 9); }},
        {"bit count 7", [](std::vector<uint8_t>& b) { b[14 + 14] = 7; }},
        {"height 0", [](std::vector<uint8_t>& b) { b[14 + 8] = b[14 + 9] = 0; }},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh 16 x 4 file of 8 bits. Byte 14 + 14 is the low byte of the bit
        // count. Bytes 14 + 8 and 14 + 9 are the low bytes of the height, whose other bytes are
        // already zero for 4. Cutting 9 bytes shortens the last rows.
        std::vector<uint8_t> bytes = BitmapFile({16, 4, 8});
        c.damage(bytes);
        iBitmap component;
        EXPECT_EQ(component.init(WriteBitmapFile(bytes, "damaged.bmp")), 0) << c.label;
        // A refused file leaves no memory and a minimum width of 0, so the component lays out as
        // empty.
        EXPECT_EQ(component.picture().getHDIB(), nullptr) << c.label;
        EXPECT_EQ(component.minimumSize().cx, 0) << c.label;
        cBuffer buffer;
        FillBuffer(buffer, bytes);
        // Reading the same damaged bytes from a buffer fails as well.
        EXPECT_EQ(component.init(buffer), 0) << c.label;
    }
    iBitmap missing;
    EXPECT_EQ(missing.init(BesideProgram("no-such-picture.bmp")), 0);
}

TEST(PictureTest, PlacementScalesDownKeepingProportionsAndCentres) {
    struct Case {
        SIZE picture;
        RECT client;
        RECT placed;
    } cases[] = {
        {{200, 100}, {0, 0, 100, 100}, {0, 25, 100, 75}},
        {{100, 200}, {0, 0, 100, 100}, {25, 0, 75, 100}},
        {{200, 200}, {0, 0, 100, 50}, {25, 0, 75, 50}},
        {{200, 200}, {0, 0, 100, 100}, {0, 0, 100, 100}},
        {{50, 50}, {0, 0, 100, 100}, {25, 25, 75, 75}},
        {{51, 51}, {0, 0, 100, 100}, {24, 24, 75, 75}},
        {{3, 2}, {0, 0, 100, 100}, {48, 49, 51, 51}},
    };
    for (const Case& c : cases) {
        // Pictures larger than the client shrink by the smaller ratio and keep their proportions;
        // smaller ones keep their size. Both are centred with integer halves: 51 in 100 leaves 49,
        // so left is 24 and right is 75; 3 x 2 lands at 48, 49.
        RECT placed = iBitmap::placePicture(c.picture, c.client);
        EXPECT_EQ(placed.left, c.placed.left);
        EXPECT_EQ(placed.top, c.placed.top);
        EXPECT_EQ(placed.right, c.placed.right);
        EXPECT_EQ(placed.bottom, c.placed.bottom);
    }
}

// A 200 x 100 picture in a 100 x 100 window: 100 x 50 at (0, 25) with
// button-face bands above and below.
TEST(PictureTest, ComponentPaintsScaledPictureBetweenFaceBands) {
    TestWindow window(new IBorderLayout(0, 0), WS_CHILD | WS_VISIBLE, {0, 0, 100, 100});
    auto* component = new iBitmap();
    cBuffer buffer;
    FillBuffer(buffer, BitmapFile({200, 100, 24}));
    ASSERT_EQ(component->init(buffer), 1);
    window.add("c", component, "picture");
    ASSERT_TRUE(window.open());
    // The minimum size is the picture's own width, not the window's.
    EXPECT_EQ(component->minimumSize().cx, 200);
    UpdateWindow(component->getHandle());
    Pixels screen(100, 100);
    screen.copyClient(component->getHandle());
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Each 100 x 25 band holds 2500 face-coloured pixels. The 5000 pixels between the bands must
    // be mostly picture, with fewer than 50 of them in the face colour.
    EXPECT_EQ(screen.count(face, {0, 0, 100, 25}), 2500);
    EXPECT_EQ(screen.count(face, {0, 75, 100, 100}), 2500);
    EXPECT_LT(screen.count(face, {0, 25, 100, 75}), 50);
    // Also writes the window's pixels to a file next to the program.
    SaveWindowBitmap(window.getHandle(), BesideProgram("picture-scaled.bmp"));
}

TEST(PictureTest, EmptyComponentIsAllFace) {
    TestWindow window(new IBorderLayout(0, 0), WS_CHILD | WS_VISIBLE, {0, 0, 60, 40});
    auto* component = new iBitmap();
    window.add("c", component, "picture");
    ASSERT_TRUE(window.open());
    UpdateWindow(component->getHandle());
    Pixels screen(60, 40);
    screen.copyClient(component->getHandle());
    // All 60 x 40 = 2400 pixels show the face colour when there is no picture.
    EXPECT_EQ(screen.count(GetSysColor(COLOR_BTNFACE), {0, 0, 60, 40}), 2400);
}

// Makes the protected saveDIB callable here.
class SavingBitmap : public iDIBitmap {
public:
    using iDIBitmap::saveDIB;
};

TEST(PictureTest, SavedPictureReadsBackTheSame) {
    BitmapShape shape = {21, 9, 8};
    cBuffer buffer;
    FillBuffer(buffer, BitmapFile(shape));
    SavingBitmap picture;
    ASSERT_TRUE(picture.loadFromBuffer(buffer));
    CString path = BesideProgram("saved.bmp");
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        EXPECT_EQ(picture.saveDIB(picture.getHDIB(), file), 1);
    }
    iDIBitmap again;
    ASSERT_TRUE(again.openDIBFile(path));
    EXPECT_EQ(WrongPixels(again, shape), 0);
    DWORD size = 0;
    BYTE* bytes = CFile::ReadAll(path, size);
    ASSERT_NE(bytes, nullptr);
    // 21 pixels of 8 bits pad to 24 bytes a row, so the 9 rows take 216 bytes. They follow the
    // 14-byte file header, the 40-byte header and 1024 bytes of table.
    EXPECT_EQ(size, 14u + 40u + 1024u + 24u * 9u);
    EXPECT_EQ(*reinterpret_cast<DWORD*>(bytes + 10), 14u + 40u + 1024u); // pixel offset
    // The source held an image size of 0, so the 216 at header offset 20 shows that saveDIB
    // computed it.
    EXPECT_EQ(*reinterpret_cast<DWORD*>(bytes + 14 + 20), 24u * 9u);     // image size filled in
    free(bytes);

    SavingBitmap empty;
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    // A null block gives 0.
    EXPECT_EQ(empty.saveDIB(nullptr, file), 0);
}

TEST(PictureTest, HandlesCopyAndMove) {
    cBuffer buffer;
    FillBuffer(buffer, BitmapFile({8, 8, 4}));
    iDIBitmap first;
    ASSERT_TRUE(first.loadFromBuffer(buffer));
    HDIB copy = iDIBitmap::copyHandle(first.getHDIB());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(GlobalSize(copy), GlobalSize(first.getHDIB()));
    EXPECT_EQ(iDIBitmap::copyHandle(nullptr), nullptr);

    iDIBitmap second;
    // replaceHDIB keeps the old palette, so initDIBData follows to check the block and build its
    // palette.
    second.replaceHDIB(copy);
    second.initDIBData();
    EXPECT_EQ(second.getSizes().cx, 8);
    // moveDataTo resets the receiver first, freeing the copy it held. The first bitmap is left
    // with neither block nor palette.
    first.moveDataTo(&second);
    EXPECT_EQ(first.getHDIB(), nullptr);
    EXPECT_EQ(first.getDocPalette(), nullptr);
    EXPECT_NE(second.getDocPalette(), nullptr);
    EXPECT_EQ(iDIBitmap::DIBNumColors(second.getHDIB()), 16);
    // 4 bits give 16 entries of 4 bytes, 64 bytes in all.
    EXPECT_EQ(iDIBitmap::paletteSize(second.getHDIB()), 64);
}

} // namespace
