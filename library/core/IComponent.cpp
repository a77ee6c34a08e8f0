/*
 * Base behaviour of every component. State kept on the object, such as bounds, colours, font,
 * text, enabled and visible flags, is mirrored to the native window whenever getHandle finds a
 * live one, and most calls do nothing without one. The ComponentWindow made in the constructor
 * routes window messages to the component. handleEvent dispatches an event by id to an overridable
 * handler and climbs to the parent when the handler returns zero. During a relayout, moves join
 * the parent window's DeferralTable batch. The component owns its owned font, four bitmaps,
 * message box and window object, all released in the destructor; the print font is saved to and
 * loaded from the application profile.
 */
#include "core/IComponent.h"

#include "core/ComponentRoles.h"
#include "core/ComponentWindow.h"
#include "core/DeferralTable.h"
#include "core/IDialog.h"
#include "core/TabStops.h"
#include "core/cHelpHandler.h"
#include "framework/AsciiCase.h"
#include "framework/CGdiObject.h"
#include "framework/CWinApp.h"

#include <cstring>

IMPLEMENT_DYNAMIC(IComponent, CObject)

namespace {

const char kPrintFontSection[] = "Print font";
const int kFaceNameLimit = 31; // characters of a face name, without the terminator

// Starting from the device default font fills the face and charset; only the height is then
// overridden.
LOGFONTA DefaultPrintFont() {
    LOGFONTA font = {};
    GetObjectA(GetStockObject(DEVICE_DEFAULT_FONT), sizeof font, &font);
    font.lfHeight = -42;
    return font;
}

// One integer member of LOGFONT and its profile key, in the profile's order.
struct FontField {
    const char* key;
    // Each entry sets exactly one of wide and narrow; FieldValue and SetFieldValue pick whichever
    // is non-null.
    LONG LOGFONTA::*wide;   // the member when it is a LONG
    BYTE LOGFONTA::*narrow; // the member when it is a BYTE
};

const FontField kPrintFontFields[] = {
    {"Height", &LOGFONTA::lfHeight, nullptr},
    {"Width", &LOGFONTA::lfWidth, nullptr},
    {"Escapement", &LOGFONTA::lfEscapement, nullptr},
    {"Orientation", &LOGFONTA::lfOrientation, nullptr},
    {"Weight", &LOGFONTA::lfWeight, nullptr},
    {"Italic", nullptr, &LOGFONTA::lfItalic},
    {"Underline", nullptr, &LOGFONTA::lfUnderline},
    {"StrikeOut", nullptr, &LOGFONTA::lfStrikeOut},
    {"CharSet", nullptr, &LOGFONTA::lfCharSet},
    {"OutPrecision", nullptr, &LOGFONTA::lfOutPrecision},
    {"ClipPrecision", nullptr, &LOGFONTA::lfClipPrecision},
    {"Quality", nullptr, &LOGFONTA::lfQuality},
    {"PitchAndFamily", nullptr, &LOGFONTA::lfPitchAndFamily},
};

int FieldValue(const LOGFONTA& font, const FontField& field) {
    return field.wide ? font.*field.wide : font.*field.narrow;
}

void SetFieldValue(LOGFONTA& font, const FontField& field, int value) {
    if (field.wide)
        font.*field.wide = value;
    else
        font.*field.narrow = static_cast<BYTE>(value);
}

bool IsKeptByDialog(int id) {
    // In handleEvent these ids stop at a dialog, so the dialog's parent never receives them.
    return id == evMouseDown || id == evMouseEnter || id == evMouseExit || id == evMouseMove ||
           id == evMouseUp;
}

// Whether the window already has this size and top-left corner, in the
// coordinates the position is given in (the parent's client area for a child).
bool IsAlreadyAt(HWND window, int x, int y, int cx, int cy) {
    RECT rect;
    GetWindowRect(window, &rect);
    // The size check comes first because it needs no coordinate mapping.
    if (rect.right - rect.left != cx || rect.bottom - rect.top != cy) return false;
    POINT corner = {rect.left, rect.top};
    // A top-level window is compared in screen coordinates, as GetWindowRect returns them.
    if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(nullptr, GetParent(window), &corner, 1);
    return corner.x == x && corner.y == y;
}

// A message box from the maker that the controls module installs; null
// until it does.
IDialog* MakeMessageDialog(HWND owner, const char* text, HFONT font, int modal) {
    return IDialog::messageDialogMaker ? IDialog::messageDialogMaker(owner, text, font, modal)
                                       : nullptr;
}

// The top-level window that a child window belongs to.
HWND TopLevelWindow(HWND window) {
    while (window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) window = GetParent(window);
    return window;
}

// The process-wide message box. It is not deleted when the library unloads:
// the framework's window map may be gone by then, and the system destroys
// the window with the process.
IDialog* g_appMessageDialog = nullptr;

bool AcceptsTab(HWND window) {
    // setFocus and getTabStopList both use this test, so only windows listed as tab stops can take
    // focus through setFocus.
    return window && IsWindowVisible(window) && IsWindowEnabled(window) &&
           (GetWindowLongA(window, GWL_STYLE) & WS_TABSTOP);
}

} // namespace

// Only the window object is made here; the native window comes later through createWindow, and
// getHandle returns null until then.
IComponent::IComponent()
    : m_background(GetSysColor(COLOR_WINDOW)), m_foreground(GetSysColor(COLOR_WINDOWTEXT)),
      m_window(new ComponentWindow(this)), m_printFont(DefaultPrintFont()) {}

IComponent::~IComponent() {
    if (m_fontOwned && m_font) DeleteObject(m_font);
    for (HBITMAP bitmap : m_bitmaps)
        if (bitmap) DeleteObject(bitmap);
    delete m_messageDialog;
    // Clearing owner first stops the window object from calling back into this half-destroyed
    // component while its window is destroyed.
    m_window->owner = nullptr;
    delete m_window;
}

int IComponent::isEnabled() {
    HWND window = getHandle();
    // Without a window the stored flag answers, so an enable state set before creation is still
    // reported.
    return window ? IsWindowEnabled(window) : m_enabled;
}

void IComponent::enable(int on) {
    m_enabled = on;
    if (HWND window = getHandle()) EnableWindow(window, on);
}

int IComponent::isShowing() { return IsWindowVisible(m_window->m_hWnd); }

int IComponent::isWindowVisible() {
    HWND window = getHandle();
    return window ? IsWindowVisible(window) : 0;
}

void IComponent::show(int on) { showWindow(on); }

void IComponent::showWindow(int on) {
    m_visible = on;
    if (HWND window = getHandle()) ShowWindow(window, on ? SW_SHOW : SW_HIDE);
}

POINT IComponent::location() {
    RECT rect = getWindowRect();
    // Any zero-size rectangle, including the all-zero one returned without a window, gives {-1,
    // -1}.
    if (rect.left == rect.right && rect.top == rect.bottom) return {-1, -1};
    return {rect.left, rect.top};
}

void IComponent::move(POINT point) {
    HWND window = getHandle();
    if (!window) return;
    CRect rect = getWindowRect();
    // A window with zero width or height is not moved.
    if (rect.Width() && rect.Height())
        MoveWindow(window, point.x, point.y, rect.Width(), rect.Height(), TRUE);
}

SIZE IComponent::size() { return CRect(getWindowRect()).Size(); }

HWND IComponent::getHandle() {
    HWND window = m_window->m_hWnd;
    // A handle whose window the system already destroyed is filtered out by IsWindow.
    return (window && IsWindow(window)) ? window : nullptr;
}

HWND IComponent::getHWND() {
    if (HWND window = getHandle()) return window;
    // A windowless component answers with the window of its nearest ancestor that has one.
    return m_parent ? m_parent->getHWND() : nullptr;
}

void IComponent::resize(SIZE newSize, int showIt) {
    if (HWND window = getHandle())
        SetWindowPos(window, nullptr, 0, 0, newSize.cx, newSize.cy,
                     SWP_NOMOVE | SWP_NOZORDER | (showIt ? SWP_SHOWWINDOW : SWP_NOREDRAW));
}

int IComponent::inside(POINT screenPoint) {
    return getHandle() && CRect(getWindowRect()).PtInRect(screenPoint);
}

COLORREF IComponent::getForeground() { return m_foreground; }

void IComponent::setForeground(COLORREF colour) { m_foreground = colour; }

COLORREF IComponent::getBackground() { return m_background; }

void IComponent::setBackground(COLORREF colour) { m_background = colour; }

HFONT IComponent::getFont() {
    if (m_font) return m_font;
    // The font is inherited up the parent chain, with the default GUI font at the root.
    if (m_parent) return m_parent->getFont();
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void IComponent::setFont(HFONT newFont, bool owned) {
    // Setting the owned font again must not delete it.
    if (m_fontOwned && m_font && m_font != newFont) DeleteObject(m_font);
    m_font = newFont;
    m_fontOwned = owned;
    setWindowFont();
}

void IComponent::setWindowFont() {
    if (HWND window = getHandle())
        SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(getFont()),
                     IsWindowVisible(window));
    m_cachedSize = {0, 0};
}

SIZE IComponent::minimumSize() { return {0, 0}; }

SIZE IComponent::preferredSize(RECT) { return {0, 0}; }

int IComponent::destroyWindow() { return getHandle() ? m_window->DestroyWindow() : 0; }

// 1. Remember the request in bounds; without a window that is all.
// 2. A window already there is left alone.
// 3. During a relayout of the parent window the move joins its batch.
// 4. Otherwise the window moves at once; the move part is skipped when the
//    position did not change and the caller does not force it.
void IComponent::setWindowPos(int x, int y, int cx, int cy, int forceMove, int repaint) {
    // The previous request decides below whether the move part can be skipped.
    RECT previous = m_bounds;
    m_bounds = {x, y, x + cx, y + cy};
    HWND window = getHandle();
    if (!window || IsAlreadyAt(window, x, y, cx, cy)) return;
    HWND parentWindow = GetParent(window);
    // A top-level window's parent is null or its owner; find returns null for null, since open
    // never accepts a null parent.
    if (HDWP batch = DeferralTable::find(parentWindow)) {
        batch =
            DeferWindowPos(batch, window, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOOWNERZORDER);
        DeferralTable::update(parentWindow, batch);
        // A failed DeferWindowPos returns null; update then drops the batch, so this move and
        // later moves of the pass go directly.
        if (batch) return;
    }
    UINT flags = SWP_NOZORDER | SWP_NOSENDCHANGING;
    // The comparison is with the previous request, not the window's actual place, so forceMove 1
    // moves even when the request repeats.
    if (x == previous.left && y == previous.top && forceMove != 1) flags |= SWP_NOMOVE;
    flags |= repaint ? SWP_NOCOPYBITS : SWP_NOREDRAW;
    SetWindowPos(window, nullptr, x, y, cx, cy, flags);
}

void IComponent::moveWindow(int x, int y, int cx, int cy, int repaint) {
    m_bounds = {x, y, x + cx, y + cy};
    if (HWND window = getHandle()) MoveWindow(window, x, y, cx, cy, repaint);
}

void IComponent::setText(const char* newText) {
    // A null text keeps the stored text and pushes it to the window again.
    if (newText) m_text = newText;
    if (HWND window = getHandle()) SetWindowTextA(window, m_text);
    // Only the cached width is cleared.
    m_cachedSize.cx = 0;
}

bool IComponent::setFocus() {
    HWND window = getHandle();
    if (!AcceptsTab(window)) return false;
    SetFocus(window);
    // SetFocus can be refused, so success is judged by which window actually has the focus.
    return GetFocus() == window;
}

CString IComponent::getText() {
    HWND window = getHandle();
    if (!window) return m_text;
    CString text;
    int length = GetWindowTextLengthA(window);
    // GetBuffer(length) leaves room for the terminator that the count length + 1 allows;
    // ReleaseBuffer then takes the length from it.
    GetWindowTextA(window, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer();
    return text;
}

// 1. The handler of the event's id answers.
// 2. Non-zero: the event is handled.
// 3. Zero: the event climbs to the parent; a dialog keeps mouse events.
// 4. Zero without a parent: unhandled.
int IComponent::handleEvent(IEvent* event) {
    if (!event) return 0;
    // A handler's non-zero result is returned as is to the caller.
    if (int handled = dispatch(event)) return handled;
    if (!m_parent) return 0;
    if (IsKeptByDialog(event->id) && ComponentRoles::dialog.matches(this)) return 0;
    return m_parent->handleEvent(event);
}

int IComponent::dispatch(IEvent* event) {
    switch (event->id) {
    case evAction:
        return action(event);
    case evGotFocus:
        return gotFocus(event);
    case evKeyDown:
        return keyDown(event, event->key);
    case evKeyUp:
        return keyUp(event, event->key);
    case evLostFocus:
        return lostFocus(event);
    case evMouseDown:
        return mouseDown(event, event->x, event->y);
    case evMouseDrag:
        return mouseDrag(event, event->x, event->y);
    case evMouseEnter:
        // The tool tip is activated before the handler runs, whatever the handler returns.
        activateTooltip();
        return mouseEnter(event, event->x, event->y);
    case evMouseExit:
        return mouseExit(event, event->x, event->y);
    case evMouseMove:
        return mouseMove(event, event->x, event->y);
    case evMouseUp:
        return mouseUp(event, event->x, event->y);
    case evPaint:
        return onPaint(event);
    default:
        return 0;
    }
}

int IComponent::action(IEvent*) { return 0; }

int IComponent::keyDown(IEvent*, int) { return 0; }

int IComponent::keyUp(IEvent*, int) { return 0; }

int IComponent::mouseDown(IEvent*, int, int) { return 0; }

int IComponent::mouseUp(IEvent*, int, int) { return 0; }

int IComponent::mouseMove(IEvent*, int, int) { return 0; }

int IComponent::mouseDrag(IEvent*, int, int) { return 0; }

int IComponent::mouseEnter(IEvent*, int, int) { return 0; }

int IComponent::mouseExit(IEvent*, int, int) { return 0; }

int IComponent::gotFocus(IEvent*) { return 0; }

int IComponent::lostFocus(IEvent*) { return 0; }

// The paint event climbs like any other; only the component whose window is
// being painted lets the system paint it, so a parent's own update region is
// never validated unpainted.
int IComponent::onPaint(IEvent* event) {
    HWND window = getHandle();
    // event->hwnd is the window that received WM_PAINT, as ComponentWindow::OnWndMsg sets it.
    if (window && event->hwnd == window) m_window->DefWindowProc(WM_PAINT, 0, 0);
    return 0;
}

int IComponent::create(HWND) { return 0; }

void IComponent::createComponents() {}

RECT IComponent::getWindowRect() {
    RECT rect = {0, 0, 0, 0};
    if (HWND window = getHandle()) GetWindowRect(window, &rect);
    return rect;
}

RECT IComponent::getClientRect() {
    RECT rect = {0, 0, 0, 0};
    if (HWND window = getHandle()) GetClientRect(window, &rect);
    return rect;
}

int IComponent::isWindow() { return getHandle() != nullptr; }

int IComponent::redrawWindow(const RECT* area, CRgn* region, unsigned flags) {
    HWND window = getHandle();
    if (!window) return 0;
    return RedrawWindow(window, area, region ? static_cast<HRGN>(*region) : nullptr, flags);
}

void IComponent::invalidate() { invalidateRect(nullptr, TRUE); }

void IComponent::setRedraw(int on) {
    HWND window = getHandle();
    if (!window) return;
    LONG before = GetWindowLongA(window, GWL_STYLE);
    SendMessageA(window, WM_SETREDRAW, on, 0);
    // Turning redraw off must not make the window count as hidden.
    LONG after = GetWindowLongA(window, GWL_STYLE);
    // Only the WS_VISIBLE bit is put back from before; every other style bit keeps what the
    // message left.
    SetWindowLongA(window, GWL_STYLE, (after & ~WS_VISIBLE) | (before & WS_VISIBLE));
}

unsigned IComponent::getStyle() {
    HWND window = getHandle();
    return window ? static_cast<unsigned>(GetWindowLongA(window, GWL_STYLE)) : 0;
}

bool IComponent::on_WM_HELP(HELPINFO* info) {
    // Without its own help context the request climbs to the parent; the root answers false.
    if (m_helpContext) return cHelpHandler::call(HELP_CONTEXT, m_helpContext);
    return m_parent && m_parent->on_WM_HELP(info);
}

// Key-downs reach the component before any dialog navigation of the system;
// Tab makes no character message.
int IComponent::preTranslateMessage(MSG* message) {
    HWND window = getHandle();
    // Only key-downs aimed at this component's own window are taken.
    if (!window || message->message != WM_KEYDOWN || message->hwnd != window) return 0;
    // Returning 1 makes ComponentWindow::PreTranslateMessage report the message handled, so normal
    // dispatch of the key-down is skipped.
    WindowProc(message->message, message->wParam, message->lParam);
    if (message->wParam != VK_TAB) TranslateMessage(message);
    return 1;
}

int IComponent::onPreparePrinting() { return doPreparePrinting(); }

void IComponent::onBeginPrinting(CDC*) {}

void IComponent::onEndPrinting(CDC*) {}

int IComponent::doPreparePrinting() { return 0; }

void IComponent::onPrint(CDC*, const RECT&) {}

void IComponent::onPrepareDC(CDC*) {}

void IComponent::onFilePrint() {}

void IComponent::onBmpPrint() {}

void IComponent::onPrepareUnits(CDC*) {}

void IComponent::setPrintMargins(const RECT& margins) { m_printMargins = margins; }

IComponent* IComponent::getComponent(HWND window) {
    return (window && window == getHandle()) ? this : nullptr;
}

IComponent* IComponent::getComponent(const char* componentName) {
    return (componentName && EqualsIgnoringAsciiCase(componentName, m_name)) ? this : nullptr;
}

void IComponent::getTabStopList(CPtrArray& list) {
    HWND window = getHandle();
    if (AcceptsTab(window)) list.Add(window);
}

void IComponent::setRect(int left, int top, int right, int bottom) {
    // Only the layout constraint changes; the window is not moved until a layout uses the cell.
    m_constraint.cell = {left, top, right, bottom};
}

LRESULT IComponent::sendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = getHandle();
    return window ? SendMessageA(window, message, wParam, lParam) : 0;
}

BOOL IComponent::postMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = getHandle();
    return window ? PostMessageA(window, message, wParam, lParam) : FALSE;
}

void IComponent::invalidateRect(const RECT* area, int erase) {
    HWND window = getHandle();
    // A hidden window is not invalidated.
    if (window && IsWindowVisible(window)) InvalidateRect(window, area, erase);
}

void IComponent::updateWindow() {
    if (HWND window = getHandle()) UpdateWindow(window);
}

void IComponent::centerWindow(HWND over) {
    if (getHandle()) m_window->CenterWindow(over);
}

bool IComponent::screenToClient(POINT& point) {
    HWND window = getHandle();
    return window && ScreenToClient(window, &point);
}

bool IComponent::screenToClient(RECT& rect) {
    HWND window = getHandle();
    if (!window) return false;
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return true;
}

bool IComponent::clientToScreen(POINT& point) {
    HWND window = getHandle();
    return window && ClientToScreen(window, &point);
}

bool IComponent::clientToScreen(RECT& rect) {
    HWND window = getHandle();
    if (!window) return false;
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return true;
}

void IComponent::setTabStop(bool on) {
    if (HWND window = getHandle()) SetWindowTabStop(window, on);
}

void IComponent::wait(bool on) {
    if (firstWindowContainer()) SetCursor(LoadCursorA(nullptr, on ? IDC_WAIT : IDC_ARROW));
}

IComponent* IComponent::firstWindowContainer() {
    for (IComponent* component = this; component; component = component->m_parent)
        if (component->getHandle()) return component;
    return nullptr;
}

IComponent* IComponent::firstContainer() {
    for (IComponent* component = this; component; component = component->m_parent) {
        bool topLevelKind = ComponentRoles::dialog.matches(component) ||
                            ComponentRoles::splash.matches(component) ||
                            ComponentRoles::frame.matches(component);
        // A dialog, splash or frame with the child style is passed over on the way up.
        if (topLevelKind && !(component->getStyle() & WS_CHILD)) return component;
    }
    return nullptr;
}

void IComponent::setTooltip(const char* tip) {
    // A null tip becomes empty text.
    m_tooltipText = tip ? tip : "";
    m_window->setTool(m_tooltipText);
}

void IComponent::resetTooltip() { m_window->resetTool(); }

void IComponent::SetBitmap(HBITMAP first, HBITMAP second, HBITMAP third, HBITMAP fourth) {
    const HBITMAP replacements[4] = {first, second, third, fourth};
    for (HBITMAP old : m_bitmaps) {
        // An image handed in again stays alive.
        bool kept = false;
        for (HBITMAP replacement : replacements) kept = kept || replacement == old;
        if (old && !kept) DeleteObject(old);
    }
    // The component now owns these handles; SetBitmap or the destructor deletes them.
    for (int i = 0; i < 4; ++i) m_bitmaps[i] = replacements[i];
    m_cachedSize.cx = 0;
}

HBITMAP IComponent::getBitmap(int index) const {
    return (index >= 0 && index < 4) ? m_bitmaps[index] : nullptr;
}

int IComponent::sendOwnEvent(int id, int flag) {
    IEvent event(this, id, getHandle());
    event.flag = flag;
    handleEvent(&event);
    // Handlers answer through event.flag, so the caller gets whatever value the chain left there.
    return event.flag;
}

void IComponent::createdEvent() {
    if (getHandle()) sendOwnEvent(evCreated, 0);
}

int IComponent::notifyEvent(unsigned code, unsigned wParam, unsigned lParam, CDC* dc) {
    // Without a parent nothing is notified and the result is 0.
    if (!m_parent) return 0;
    // result starts at 0, and a handler up the chain writes its answer through event.notify.
    NotifyRecord record = {static_cast<int>(code), 0, wParam, static_cast<LPARAM>(lParam)};
    IEvent event(this, evNotify, getHandle());
    event.dc = dc;
    event.notify = &record;
    m_parent->handleEvent(&event);
    return record.result;
}

bool IComponent::postAction(IComponent* source, int value, const void* data) {
    if (!source) return false;
    IEvent event(source, evAction, source->getHandle());
    event.result = value;
    event.data = data;
    // The event starts at this component's handleEvent, though its source is the given component.
    return handleEvent(&event) != 0;
}

// The box is made after the previous one is gone, and remembered only once
// it returns: a modal box has run by then.
int IComponent::messageBox(const char* text, unsigned, int modal) {
    delete m_messageDialog;
    m_messageDialog = nullptr;
    IComponent* holder = firstWindowContainer();
    // The box is owned by the top-level window above the nearest windowed ancestor; with none, no
    // box is made and 0 is returned.
    HWND owner = TopLevelWindow(holder ? holder->getHandle() : nullptr);
    if (owner) m_messageDialog = MakeMessageDialog(owner, text, getFont(), modal);
    return m_messageDialog != nullptr;
}

int IComponent::appMessageBox(const char* text, unsigned, int modal) {
    delete g_appMessageDialog;
    g_appMessageDialog = nullptr;
    g_appMessageDialog =
        MakeMessageDialog(CWnd::GetSafeOwner(nullptr, nullptr), text, nullptr, modal);
    return g_appMessageDialog != nullptr;
}

void IComponent::savePrintFontIni() {
    // The flag is sent as 1; a handler that sets it to 0 stops the save.
    if (!sendOwnEvent(evPrintFont, 1)) return;
    CWinApp* app = AfxGetApp();
    if (!app) return;
    for (const FontField& field : kPrintFontFields)
        app->WriteProfileInt(kPrintFontSection, field.key, FieldValue(m_printFont, field));
    app->WriteProfileString(kPrintFontSection, "FaceName", m_printFont.lfFaceName);
}

void IComponent::loadPrintFontIni() {
    // A handler that sets the flag to 1 keeps the profile from being read.
    if (sendOwnEvent(evPrintFont, 0) == 1) return;
    CWinApp* app = AfxGetApp();
    // A zero or missing Height means nothing was saved, and the current font stays.
    if (!app || app->GetProfileInt(kPrintFontSection, "Height", 0) == 0) return;
    for (const FontField& field : kPrintFontFields) {
        // -1 marks a missing key, so that field keeps its value; a stored value of -1 is likewise
        // skipped.
        int value = app->GetProfileInt(kPrintFontSection, field.key, -1);
        if (value != -1) SetFieldValue(m_printFont, field, value);
    }
    CString face = app->GetProfileString(kPrintFontSection, "FaceName");
    if (face.IsEmpty()) return;
    // At most kFaceNameLimit characters are copied into the zeroed array, so the name stays
    // terminated: a 40-character face keeps its first 31.
    int length = face.GetLength() < kFaceNameLimit ? face.GetLength() : kFaceNameLimit;
    std::memset(m_printFont.lfFaceName, 0, sizeof m_printFont.lfFaceName);
    std::memcpy(m_printFont.lfFaceName, face.GetString(), length);
}

int IComponent::createWindow(DWORD exStyle, const char* className, const char* windowText,
                             DWORD style, const RECT& rect, HWND parentWindow, UINT id) {
    // The id travels in the menu parameter, as child windows take their id there.
    HMENU menuOrId = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
    return m_window->CreateEx(exStyle, className, windowText, style, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, parentWindow,
                              menuOrId);
}

LRESULT IComponent::defaultProcessing(UINT message, WPARAM wParam, LPARAM lParam) {
    // This goes to the framework's processing directly, bypassing the owner's WindowProc.
    return m_window->defaultProcessing(message, wParam, lParam);
}
