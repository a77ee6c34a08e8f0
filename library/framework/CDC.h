// Device contexts. CDC wraps a context that someone else owns (attached) or
// a memory context it created; CClientDC, CWindowDC and CPaintDC get the
// context of a window and give it back when they go out of scope.
#pragma once

#include "framework/CObject.h"
#include "framework/Geometry.h"
#include "framework/Win32Types.h"

class VELMAR_API CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC() = default;
    // Deletes a memory context made by CreateCompatibleDC; leaves attached ones.
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    // Wraps a context without taking ownership; false when one is held.
    bool Attach(HDC dc);
    HDC Detach();
    // A memory context compatible with another context (null: the screen).
    bool CreateCompatibleDC(HDC other);

    // Drawing.
    CRect GetClipBox() const;
    HGDIOBJ SelectObject(HGDIOBJ object);
    bool PatBlt(int x, int y, int width, int height, DWORD rop);
    void FillSolidRect(const RECT& rect, COLORREF colour);
    // A one-pixel frame: top and left edges in one colour, right and bottom
    // in the other.
    void Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight);

    HDC m_hDC = nullptr; // the context, or null

private:
    bool m_created = false; // m_hDC was made by CreateCompatibleDC
};

// The client area of a window, from GetDC to ReleaseDC.
class VELMAR_API CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(HWND window);
    ~CClientDC() override;

private:
    HWND m_window; // the window the context came from
};

// The whole window including its frame, from GetWindowDC to ReleaseDC.
class VELMAR_API CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(HWND window);
    ~CWindowDC() override;

private:
    HWND m_window; // the window the context came from
};

// Painting in WM_PAINT, from BeginPaint to EndPaint.
class VELMAR_API CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(HWND window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps; // what BeginPaint reported

private:
    HWND m_window; // the window being painted
};
