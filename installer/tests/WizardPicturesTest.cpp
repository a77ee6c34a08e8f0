// The installer's pictures: every one is there, of the size the pages lay out
// for, with the colour around it that its control leaves out.
#include "WizardPictures.h"

#include <gtest/gtest.h>

namespace {

// The defaults of zero size and CLR_INVALID make a missing bitmap fail all three checks.
struct Picture {
    int width = 0;
    int height = 0;
    COLORREF corner = CLR_INVALID; // the top left pixel
};

Picture Load(UINT id) {
    Picture picture;
    // The bitmap is loaded from the test executable's own resources.
    HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    if (!bitmap) return picture;
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    picture.width = info.bmWidth;
    picture.height = info.bmHeight;
    // A memory DC is needed only so GetPixel can read the top-left pixel.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    picture.corner = GetPixel(dc, 0, 0);
    // The old object is restored before the DC and bitmap are deleted, because a bitmap still
    // selected into a DC cannot be freed.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return picture;
}

// The corner pixel must be the colour its control treats as see-through. The checks strip holds
// three images side by side.
TEST(WizardPicturesTest, SizesAndSeeThroughColours) {
    const COLORREF silver = RGB(192, 192, 192);
    struct Case {
        UINT id;
        int width, height;
        COLORREF corner;
    } cases[] = {{kBitmapBack, 24, 24, silver},
                 {kBitmapNext, 24, 24, silver},
                 {kBitmapCancel, 24, 24, silver},
                 {kBitmapBackOff, 24, 24, silver},
                 {kBitmapNextOff, 24, 24, silver},
                 {kBitmapHelp, 24, 24, silver},
                 {kBitmapChecks, 3 * kCheckImageWidth, 16, kCheckImagesTransparent},
                 {kBitmapSelectAll, 20, 16, silver},
                 {kBitmapClearAll, 20, 16, silver}};
    for (const Case& c : cases) {
        Picture picture = Load(c.id);
        EXPECT_EQ(picture.width, c.width) << c.id;
        EXPECT_EQ(picture.height, c.height) << c.id;
        EXPECT_EQ(picture.corner, c.corner) << c.id;
    }
    // The wizard picture is checked for size alone, not for its corner colour.
    Picture wizard = Load(kBitmapWizard);
    EXPECT_EQ(wizard.width, 120);
    EXPECT_EQ(wizard.height, 300);
}

} // namespace
