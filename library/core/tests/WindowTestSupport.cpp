/*
 * These are helpers for window tests. The test components create real Win32 windows on a
 * registered class, record every event they receive in an EventLog, and can override the results
 * they return. Pump runs the message loop for a while so that queued messages reach those windows.
 * Pixels holds a top-down 32-bit DIB section in a memory DC; tests fill it or copy a client area
 * into it, then sample or count colours. RoleScope swaps a ComponentRole's class and condition and
 * restores the saved copy when the scope ends.
 */
#include "WindowTestSupport.h"

#include "ScreenBitmap.h"
#include "framework/CDC.h"
#include "framework/CFile.h"
#include "framework/CWnd.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(Probe, IComponent)
IMPLEMENT_DYNAMIC(TestWindow, IContainer)
IMPLEMENT_DYNAMIC(RecordingPanel, Panel)

void EventLog::record(const IEvent* event) {
    // The fields are copied into the record. An event without a notify part is logged with code -1
    // and both parameters 0.
    Recorded recorded = {event->id,
                         event->target,
                         event->key,
                         event->x,
                         event->y,
                         event->flag,
                         event->hwnd,
                         event->message,
                         event->wParam,
                         event->lParam,
                         event->result,
                         event->notify ? event->notify->code : -1,
                         event->notify ? event->notify->wParam : 0,
                         event->notify ? event->notify->lParam : 0};
    events.push_back(recorded);
}

std::vector<int> EventLog::ids() const {
    std::vector<int> result;
    for (const Recorded& event : events) result.push_back(event.id);
    return result;
}

int EventLog::count(int id) const {
    int n = 0;
    // The comparison adds 1 for each match and 0 otherwise.
    for (const Recorded& event : events) n += event.id == id;
    return n;
}

const Recorded* EventLog::find(int id) const {
    // This returns the first match, as a pointer into the vector; a later record() may reallocate
    // the vector and invalidate it.
    for (const Recorded& event : events)
        if (event.id == id) return &event;
    return nullptr;
}

CString TestWindowClass() {
    // CS_DBLCLKS makes windows of this class receive double-click messages.
    return AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                               GetSysColorBrush(COLOR_WINDOW));
}

void Pump(DWORD milliseconds) {
    DWORD start = GetTickCount();
    // The do-while drains the queue at least once, so Pump(0) still dispatches pending messages.
    // The unsigned subtraction stays correct when the tick count wraps.
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(1);
    } while (GetTickCount() - start < milliseconds);
}

bool SaveWindowBitmap(HWND window, const char* path) {
    RECT client;
    GetClientRect(window, &client);
    return SaveAreaBitmap(window, client, path);
}

CString BesideProgram(const char* fileName) { return CFile::ProgramFolder() + fileName; }

HMODULE VelmarModule() { return GetModuleHandleA("Velmar.dll"); }

Probe::Probe(DWORD extraStyle, SIZE minimum) : m_style(extraStyle), m_minimum(minimum) {}

const char* Probe::windowClass() {
    // The static registers the class once, and every Probe reuses the name.
    static CString name = TestWindowClass();
    return name;
}

int Probe::create(HWND parentWindow) {
    return createWindow(0, windowClass(), "", WS_CHILD | WS_VISIBLE | m_style, CRect(0, 0, 20, 10),
                        parentWindow, 0);
}

int Probe::handleEvent(IEvent* event) {
    log.record(event);
    // The colour and notify results are written before the return value is chosen. A nonzero
    // answer replaces the base handler's result, and the base handler is not called at all.
    if (event->id == evControlColor) event->result = colourResult;
    if (event->notify) event->notify->result = notifyResult;
    return answer ? answer : IComponent::handleEvent(event);
}

LRESULT Probe::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    messages.push_back(message);
    return IComponent::WindowProc(message, wParam, lParam);
}

int Swatch::onPaint(IEvent* event) {
    // Paint events for other windows are ignored and report 0.
    if (event->hwnd != getHandle()) return 0;
    CPaintDC dc(getHandle());
    RECT client = getClientRect();
    HBRUSH brush = CreateSolidBrush(m_colour);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    // The frame is drawn after the fill, so the black border stays on top.
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    CString name = getName();
    DrawTextA(dc, name, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return 1;
}

TestWindow::TestWindow(ILayout* layout, DWORD style, RECT rect) : m_style(style), m_rect(rect) {
    setLayout(layout);
}

namespace {

HWND TestDesktop() {
    // The static creates a full-screen popup on first use. It serves as the parent for child test
    // windows created without an owner.
    static HWND desktop = CreateWindowExA(
        0, TestWindowClass(), "desktop", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
        GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, AfxGetModuleHandle(), nullptr);
    return desktop;
}

} // namespace

int TestWindow::create(HWND owner) {
    // A WS_CHILD window cannot be created without a parent, so the test desktop stands in.
    if (!owner && (m_style & WS_CHILD)) owner = TestDesktop();
    return createWindow(0, TestWindowClass(), "test", m_style, m_rect, owner, 0);
}

int TestWindow::handleEvent(IEvent* event) {
    log.record(event);
    // Unlike Probe, the base handler always runs here, and answer only overrides the value
    // returned.
    int handled = IContainer::handleEvent(event);
    return answer ? answer : handled;
}

bool TestWindow::open() {
    // Components are created only once the window exists, then laid out.
    if (!create(nullptr)) return false;
    createComponents();
    resizeComponents();
    return true;
}

int RecordingPanel::handleEvent(IEvent* event) {
    log.record(event);
    return Panel::handleEvent(event);
}

RoleScope::RoleScope(ComponentRole& role, const CRuntimeClass* cls,
                     bool (*condition)(const IComponent*))
    : m_role(role), m_saved(role) {
    role.runtimeClass = cls;
    role.condition = condition;
}

RoleScope::~RoleScope() { m_role = m_saved; }

Pixels::Pixels(int width, int height) : m_width(width), m_height(height) {
    BITMAPINFO info = {};
    // The negative height makes the DIB top-down, so row y starts at y * width pixels.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
    m_previous = SelectObject(m_dc, m_bitmap);
}

Pixels::~Pixels() {
    SelectObject(m_dc, m_previous);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

void Pixels::fill(COLORREF colour) {
    RECT all = {0, 0, m_width, m_height};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(m_dc, &all, brush);
    DeleteObject(brush);
}

void Pixels::copyClient(HWND window) {
    HDC source = GetDC(window);
    BitBlt(m_dc, 0, 0, m_width, m_height, source, 0, 0, SRCCOPY);
    ReleaseDC(window, source);
}

COLORREF Pixels::at(int x, int y) const {
    // Each DIB pixel stores blue, green and red bytes in memory order, so red sits in bits 16-23.
    // A pure red pixel reads as 0x00FF0000 and becomes RGB(255, 0, 0).
    DWORD bgr = static_cast<const DWORD*>(m_bits)[y * m_width + x];
    return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
}

int Pixels::count(COLORREF colour, const RECT& area) const {
    int found = 0;
    // The area's right and bottom edges are exclusive.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) found += at(x, y) == colour;
    return found;
}
