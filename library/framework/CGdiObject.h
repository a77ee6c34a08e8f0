// Owners of GDI objects: each deletes its object when it is replaced or goes
// out of scope, so a handle is released in one place. Not copyable.
#pragma once

#include "framework/CObject.h"
#include "framework/Win32Types.h"

class VELMAR_API CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // Takes ownership of the object, deleting the one held before.
    void Attach(HGDIOBJ object);
    // Gives up ownership without deleting.
    HGDIOBJ Detach();
    // Deletes the object now; false when there was none.
    bool DeleteObject();

protected:
    HGDIOBJ m_hObject = nullptr; // the owned object, or null
};

class VELMAR_API CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    bool CreateRectRgn(int left, int top, int right, int bottom);
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};

class VELMAR_API CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    bool CreateSolidBrush(COLORREF colour);
    // The bitmap stays the caller's and must live as long as the brush is used.
    bool CreatePatternBrush(HBITMAP pattern);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class VELMAR_API CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    // Rows of bits padded to 16-bit words, as CreateBitmap expects.
    bool CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class VELMAR_API CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    bool CreatePalette(const LOGPALETTE* palette);
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
};
