// The pictures of the licence page and the wizard in the installer's
// resources (resources/installer/installer.rc, drawn by draw-bitmaps.py).
// Button glyphs are 24 x 24 on silver, which buttons leave out; Select all
// and Clear all are 20 x 16.
#pragma once

#include <windows.h>

enum : UINT {
    kBitmapWizard = 129,    // the picture at the wizard's left edge, 120 x 300
    kBitmapBack = 130,      // Back
    kBitmapNext = 131,      // Next
    kBitmapCancel = 132,    // Cancel; also the status dialogs' stop button
    kBitmapBackOff = 133,   // Back greyed
    kBitmapNextOff = 134,   // Next greyed
    kBitmapHelp = 135,      // Help
    kBitmapChecks = 136,    // the tree's check states: empty, checked, greyed
    kBitmapSelectAll = 141, // Select all
    kBitmapClearAll = 142,  // Clear all
};

// The check images are 16 pixels wide; this colour is left out of them.
inline constexpr int kCheckImageWidth = 16;
inline constexpr COLORREF kCheckImagesTransparent = RGB(128, 0, 128);
