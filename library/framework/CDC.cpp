/*
 * Defines the device-context wrappers. CDC keeps one handle in m_hDC and deletes it at destruction
 * only when CreateCompatibleDC made it. The window subclasses fill m_hDC in their constructors and
 * hand it back through the matching release call in their destructors, clearing it so the base
 * destructor finds nothing. Drawing calls do nothing on a null context.
 */
#include "framework/CDC.h"

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CDC::~CDC() {
    if (m_created && m_hDC) DeleteDC(m_hDC);
}

bool CDC::Attach(HDC dc) {
    // A held context is never replaced, and a null one is refused.
    if (m_hDC || !dc) return false;
    m_hDC = dc;
    return true;
}

HDC CDC::Detach() {
    HDC dc = m_hDC;
    m_hDC = nullptr;
    m_created = false;
    return dc;
}

bool CDC::CreateCompatibleDC(HDC other) {
    if (m_hDC) return false;
    m_hDC = ::CreateCompatibleDC(other);
    // Ownership is set only on success, so a failed call leaves the CDC empty and usable again.
    m_created = m_hDC != nullptr;
    return m_created;
}

CRect CDC::GetClipBox() const {
    CRect box;
    if (m_hDC) ::GetClipBox(m_hDC, &box);
    return box;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object) {
    return m_hDC ? ::SelectObject(m_hDC, object) : nullptr;
}

bool CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
    return m_hDC && ::PatBlt(m_hDC, x, y, width, height, rop);
}

void CDC::FillSolidRect(const RECT& rect, COLORREF colour) {
    if (!m_hDC) return;
    COLORREF previous = SetBkColor(m_hDC, colour);
    // An opaque text run with no text is the cheapest solid fill.
    ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(m_hDC, previous);
}

void CDC::Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
    LONG width = rect.right - rect.left;
    LONG height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;
    // For rect {0,0,10,5}: the top covers row 0 at x 0..8, the left covers column 0 at y 0..3, the
    // right covers column 9 at y 0..4, and the bottom covers row 4 at x 0..9. So the bottom-right
    // colour owns both far corners.
    FillSolidRect(RECT{rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    FillSolidRect(RECT{rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    FillSolidRect(RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    FillSolidRect(RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

CClientDC::CClientDC(HWND window) : m_window(window) { m_hDC = GetDC(window); }

CClientDC::~CClientDC() {
    // Detach returns the handle and clears m_hDC in the same step.
    if (m_hDC) ReleaseDC(m_window, Detach());
}

CWindowDC::CWindowDC(HWND window) : m_window(window) { m_hDC = GetWindowDC(window); }

CWindowDC::~CWindowDC() {
    if (m_hDC) ReleaseDC(m_window, Detach());
}

CPaintDC::CPaintDC(HWND window) : m_ps(), m_window(window) { m_hDC = BeginPaint(window, &m_ps); }

CPaintDC::~CPaintDC() {
    if (m_hDC) EndPaint(m_window, &m_ps);
    // EndPaint has already given the context back; clearing the handle leaves nothing for the base
    // destructor.
    Detach();
}
