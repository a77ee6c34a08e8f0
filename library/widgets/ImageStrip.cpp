/*
 * Cuts a bitmap strip into a masked 24-bit image list of equal-width images. StripWidth gives the
 * width that callers divide by their image count.
 */
#include "widgets/ImageStrip.h"

int StripWidth(HBITMAP strip) {
    BITMAP size = {};
    return strip && GetObjectA(strip, sizeof size, &size) ? size.bmWidth : 0;
}

HIMAGELIST CreateImageStrip(HBITMAP strip, int imageWidth, COLORREF transparent) {
    BITMAP size = {};
    if (!strip || imageWidth <= 0 || !GetObjectA(strip, sizeof size, &size)) return nullptr;
    HIMAGELIST list = ImageList_Create(imageWidth, size.bmHeight, ILC_COLOR24 | ILC_MASK,
                                       size.bmWidth / imageWidth, 1);
    if (list) ImageList_AddMasked(list, strip, transparent);
    return list;
}
