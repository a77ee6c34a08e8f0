/*
 * Implements ownership for the GDI wrappers. Attach and each Create call replace the owned handle,
 * deleting the one held before. DeleteObject or the destructor releases it. A failed Create leaves
 * the wrapper empty and returns false.
 */
#include "framework/CGdiObject.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

CGdiObject::~CGdiObject() { DeleteObject(); }

void CGdiObject::Attach(HGDIOBJ object) {
    // Attaching the held object again must not delete it, or the wrapper would keep a dead handle.
    if (object == m_hObject) return;
    DeleteObject();
    m_hObject = object;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

bool CGdiObject::DeleteObject() {
    // Detaching first clears the member even when the platform delete fails.
    HGDIOBJ object = Detach();
    return object && ::DeleteObject(object);
}

bool CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
    Attach(::CreateRectRgn(left, top, right, bottom));
    return m_hObject != nullptr;
}

bool CBrush::CreateSolidBrush(COLORREF colour) {
    Attach(::CreateSolidBrush(colour));
    return m_hObject != nullptr;
}

bool CBrush::CreatePatternBrush(HBITMAP pattern) {
    // A null pattern still deletes the old brush and reports false.
    Attach(pattern ? ::CreatePatternBrush(pattern) : nullptr);
    return m_hObject != nullptr;
}

bool CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                           const void* bits) {
    Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    return m_hObject != nullptr;
}

bool CPalette::CreatePalette(const LOGPALETTE* palette) {
    Attach(palette ? ::CreatePalette(palette) : nullptr);
    return m_hObject != nullptr;
}
