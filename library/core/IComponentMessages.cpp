// The window procedure of a component: how native messages become events.
#include "core/ComponentRoles.h"
#include "core/ComponentWindow.h"
#include "core/IComponent.h"

#include <commctrl.h>

namespace {

// Identifies the hover timer on the component's window; translateTimer acts only on the timer id
// stored in m_hoverTimer, and any other timer passes through with no event.
const UINT kHoverTimerId = 0xF000;
const UINT kHoverPeriod = 20;          // milliseconds between checks that the mouse is still here
const UINT kOldControlColour = 0x0019; // WM_CTLCOLOR of 16-bit Windows
const int kDrawItemMessage = 6;        // IEvent::message of draw-item events
const int kDrawItemCode = 14;          // notify code of draw-item events
const WORD kSelectionChange = 1;       // CBN_SELCHANGE and LBN_SELCHANGE

// Mouse messages that start hover tracking: client-area moves and buttons,
// double clicks excepted.
bool StartsHover(UINT message) {
    // The range runs from the move message through the middle-button up message; the middle double
    // click lies just past its end, so only the left and right double clicks need excluding here.
    return message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP && message != WM_LBUTTONDBLCLK &&
           message != WM_RBUTTONDBLCLK;
}

// The Win32 range covers the seven control-colour messages, from the message box one through the
// static one.
bool IsControlColour(UINT message) {
    return message == kOldControlColour ||
           (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

// Codes not listed (thumb position, end scroll, top, bottom) give -1, which WindowProc treats as
// no event when the scroll stays with this component.
int ScrollEventId(WORD code) {
    switch (code) {
    case SB_LINEUP:
        return evScrollLineUp;
    case SB_LINEDOWN:
        return evScrollLineDown;
    case SB_PAGEUP:
        return evScrollPageUp;
    case SB_PAGEDOWN:
        return evScrollPageDown;
    case SB_THUMBTRACK:
        return evScrollTrack;
    default:
        return -1;
    }
}

// A leaf is a selected item with no child; with no selection the answer is false.
bool SelectedItemIsLeaf(HWND tree) {
    HTREEITEM item = TreeView_GetSelection(tree);
    return item && !TreeView_GetChild(tree, item);
}

// A list view always turns a double click into an action; a leaf-action tree does so only when the
// selected item is a leaf.
bool DoubleClickIsAction(IComponent* sender) {
    return ComponentRoles::listView.matches(sender) ||
           (ComponentRoles::leafActionTree.matches(sender) &&
            SelectedItemIsLeaf(sender->getHandle()));
}

// Dispatches the event to a component other than the one whose window got
// the message; that one then receives nothing.
void SendTo(IComponent* target, IEvent& event, int id) {
    event.id = id;
    target->handleEvent(&event);
    // Resetting to -1 stops WindowProc from dispatching the same event again to this component;
    // passOn, as the handler left it, still decides default processing.
    event.id = -1;
}

} // namespace

// 1. One event on the stack serves the whole message.
// 2. The first mouse message while no hover timer runs raises evMouseEnter.
// 3. The message is translated; some messages are finished there.
// 4. The event goes to handleEvent; default processing follows unless a
//    handler cleared passOn.
LRESULT IComponent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The id -1 means no event yet; the translation steps below fill in the id and the fields.
    IEvent event(this, -1, m_window->m_hWnd);
    trackHover(message, event);
    LRESULT result = 0;
    // A true answer means the message was fully handled, including any default processing, and
    // result is the reply.
    if (translate(message, wParam, lParam, event, result)) return result;
    if (event.id != -1) handleEvent(&event);
    return event.passOn ? defaultProcessing(message, wParam, lParam) : 0;
}

void IComponent::trackHover(UINT message, IEvent& event) {
    // The timer runs until translateTimer sees the cursor leave or the window is destroyed, so
    // later mouse messages raise no second enter. If SetTimer fails it returns 0, and the next
    // mouse message tries again and raises another enter.
    if (m_hoverTimer || !StartsHover(message)) return;
    m_hoverTimer = static_cast<UINT>(SetTimer(event.hwnd, kHoverTimerId, kHoverPeriod, nullptr));
    POINT cursor;
    GetCursorPos(&cursor);
    event.id = evMouseEnter;
    // Enter coordinates are screen coordinates from the cursor, unlike the client coordinates of
    // the button and move events.
    event.x = cursor.x;
    event.y = cursor.y;
    handleEvent(&event);
    // The message's own event follows; a message without one must not
    // deliver a second enter.
    event.id = -1;
}

bool IComponent::translate(UINT message, WPARAM wParam, LPARAM lParam, IEvent& event,
                           LRESULT& result) {
    if (IsControlColour(message)) {
        result = translateColour(message, wParam, lParam, event);
        return true;
    }
    switch (message) {
    case WM_CREATE:
        // Default processing runs first, so handlers of evCreated see a created framework window;
        // its answer becomes the reply to the create message.
        result = defaultProcessing(message, wParam, lParam);
        event.id = evCreated;
        handleEvent(&event);
        return true;
    case WM_SIZE:
        result = translateSize(wParam, lParam, event);
        return true;
    case WM_DRAWITEM:
        result = translateDrawItem(wParam, lParam, event);
        return true;
    case WM_NOTIFY:
        result = translateNotify(wParam, lParam, event);
        return true;
    case WM_HELP:
        // The reply is 1 whatever on_WM_HELP answers.
        on_WM_HELP(reinterpret_cast<HELPINFO*>(lParam));
        result = 1;
        return true;
    case WM_DESTROY:
        // Stopping the timer here means no evMouseExit can arrive after evWindowDestroy.
        if (m_hoverTimer) KillTimer(event.hwnd, m_hoverTimer);
        m_hoverTimer = 0;
        event.id = evWindowDestroy;
        return false;
    case WM_MOVE:
        event.id = evWindowMoved;
        // The casts keep negative positions: a low word of 0xFFF6 gives x = -10.
        event.x = static_cast<short>(LOWORD(lParam));
        event.y = static_cast<short>(HIWORD(lParam));
        return false;
    case WM_ACTIVATE:
        // Both the click and the plain activation count as activated.
        event.id = LOWORD(wParam) != WA_INACTIVE ? evWindowActivated : evWindowDeactivated;
        return false;
    case WM_SETFOCUS:
        event.id = evGotFocus;
        // For focus messages wParam is the other window taking part in the focus change, kept in
        // result.
        event.result = static_cast<LONG_PTR>(wParam);
        return false;
    case WM_KILLFOCUS:
        // Components of the focus-loss-action role report losing focus as an action.
        event.id = ComponentRoles::actionOnFocusLoss.matches(this) ? evAction : evLostFocus;
        event.result = static_cast<LONG_PTR>(wParam);
        return false;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
        translateKey(message, wParam, lParam, event);
        return false;
    case WM_COMMAND:
        translateCommand(wParam, lParam, event);
        return false;
    case WM_TIMER:
        translateTimer(wParam, event);
        return false;
    case WM_HSCROLL:
    case WM_VSCROLL:
        translateScroll(message, wParam, lParam, event);
        return false;
    default:
        // Messages not handled by translateMouse keep id -1 and get only default processing.
        translateMouse(message, wParam, lParam, event);
        return false;
    }
}

void IComponent::translateKey(UINT message, WPARAM wParam, LPARAM lParam, IEvent& event) {
    event.key = static_cast<int>(wParam);
    // x holds the raw key data of lParam (repeat count, scan code and flags), not a position. A
    // system key-up is not listed and so raises no event.
    event.x = static_cast<int>(lParam);
    if (message == WM_KEYUP)
        event.id = evKeyUp;
    else if (message == WM_SYSKEYDOWN)
        event.id = evSysKeyDown;
    else if (wParam == VK_RETURN && ComponentRoles::textField.matches(this))
        event.id = evAction;
    else
        event.id = evKeyDown;
}

void IComponent::translateMouse(UINT message, WPARAM wParam, LPARAM lParam, IEvent& event) {
    bool rightButton =
        message == WM_RBUTTONDOWN || message == WM_RBUTTONUP || message == WM_RBUTTONDBLCLK;
    switch (message) {
    case WM_MOUSEMOVE:
        // A drag needs the left or right button held; flag is 0 while the left is down and 1 when
        // only the right is.
        if (wParam & (MK_LBUTTON | MK_RBUTTON)) {
            event.id = evMouseDrag;
            event.flag = !(wParam & MK_LBUTTON);
        } else {
            event.id = evMouseMove;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        event.id = evMouseDown;
        event.key = 1;
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        event.id = evMouseUp;
        event.key = 1;
        break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        // Only a left double click in a list becomes an action; every other double click is a
        // mouse-down with key 2, against key 1 for single presses.
        event.id = (!rightButton && ComponentRoles::list.matches(this)) ? evAction : evMouseDown;
        event.key = 2;
        break;
    default:
        return;
    }
    // For button events flag is 1 for the right button; move events keep the flag set above.
    if (message != WM_MOUSEMOVE) event.flag = rightButton;
    event.x = static_cast<short>(LOWORD(lParam));
    event.y = static_cast<short>(HIWORD(lParam));
    // The button and modifier mask of wParam travels in result.
    event.result = static_cast<LONG_PTR>(wParam);
}

// 1. IDCANCEL cancels this component.
// 2. A menu or accelerator command is an action of a dialog.
// 3. A control's notification goes to the control's component by its class.
void IComponent::translateCommand(WPARAM wParam, LPARAM lParam, IEvent& event) {
    // The whole wParam is compared, so only a command whose notification code is 0 cancels.
    if (wParam == IDCANCEL) {
        event.id = evCancel;
        return;
    }
    if (lParam == 0) {
        if (ComponentRoles::dialog.matches(this)) {
            event.id = evAction;
            // key keeps the whole wParam: accelerator command 100 arrives as 65636, since
            // accelerators put 1 in the high word.
            event.key = static_cast<int>(wParam);
        }
        return;
    }
    HWND controlWindow = reinterpret_cast<HWND>(lParam);
    IComponent* control = getComponent(controlWindow);
    // Windows that getComponent does not resolve raise no event.
    if (!control) return;
    event.target = control;
    event.hwnd = controlWindow;
    bool isChoice = ComponentRoles::choice.matches(control);
    switch (HIWORD(wParam)) {
    case EN_CHANGE:
        if (ComponentRoles::textComponent.matches(control)) SendTo(control, event, evTextChanged);
        break;
    case BN_CLICKED:
        if (ComponentRoles::radioButton.matches(control)) SendTo(control, event, evAction);
        break;
    // Both selection-change codes equal 1. A choice gets evTextChanged and then evAction, in that
    // order; a list gets evListSelect.
    case kSelectionChange:
        if (isChoice) {
            SendTo(control, event, evTextChanged);
            SendTo(control, event, evAction);
        } else if (ComponentRoles::list.matches(control)) {
            SendTo(control, event, evListSelect);
        }
        break;
    case CBN_EDITCHANGE:
        if (isChoice) SendTo(control, event, evTextChanged);
        break;
    case CBN_DROPDOWN:
        if (isChoice) SendTo(control, event, evDropDown);
        break;
    default:
        break;
    }
}

LRESULT IComponent::translateNotify(WPARAM wParam, LPARAM lParam, IEvent& event) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    IComponent* sender = header ? getComponent(header->hwndFrom) : nullptr;
    // A null header or an unresolved sender gets only default processing.
    if (!sender) return defaultProcessing(WM_NOTIFY, wParam, lParam);
    NotifyRecord record = {static_cast<int>(header->code), 0, 0, lParam};
    event.target = sender;
    event.hwnd = sender->getHandle();
    event.notify = &record;
    event.id = (header->code == static_cast<UINT>(NM_DBLCLK) && DoubleClickIsAction(sender))
                   ? evAction
                   : evNotify;
    sender->handleEvent(&event);
    // Default processing follows whatever the handler did, and its answer is dropped; the reply is
    // the result a handler wrote into the record.
    defaultProcessing(WM_NOTIFY, wParam, lParam);
    return record.result;
}

void IComponent::translateScroll(UINT message, WPARAM wParam, LPARAM lParam, IEvent& event) {
    HWND barWindow = reinterpret_cast<HWND>(lParam);
    // flag is 1 for horizontal scrolling; x and y both carry the thumb position from the high
    // word.
    event.flag = message == WM_HSCROLL;
    event.hwnd = barWindow;
    event.x = event.y = HIWORD(wParam);
    int id = ScrollEventId(LOWORD(wParam));
    IComponent* bar = barWindow ? getComponent(barWindow) : nullptr;
    // A scroll bar control gets the event itself; a window's own scroll bars leave it to
    // WindowProc for this component.
    if (bar) {
        event.target = bar;
        SendTo(bar, event, id);
        return;
    }
    event.id = id;
}

LRESULT IComponent::translateColour(UINT message, WPARAM wParam, LPARAM lParam, IEvent& event) {
    IComponent* control = getComponent(reinterpret_cast<HWND>(lParam));
    event.target = control ? control : this;
    event.id = evControlColor;
    event.message = message;
    event.wParam = wParam;
    event.lParam = lParam;
    event.result = 0;
    event.target->handleEvent(&event);
    // A nonzero result, the brush a handler supplied, is the reply; with 0 the default colours
    // apply.
    if (event.result) return event.result;
    return defaultProcessing(message, wParam, lParam);
}

LRESULT IComponent::translateDrawItem(WPARAM wParam, LPARAM lParam, IEvent& event) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    IComponent* control = item ? getComponent(item->hwndItem) : nullptr;
    // The record carries the control id in wParam and the DRAWITEMSTRUCT address in lParam.
    NotifyRecord record = {kDrawItemCode, 0, wParam, lParam};
    event.target = control ? control : this;
    event.id = evNotify;
    event.message = kDrawItemMessage;
    event.notify = &record;
    // A handled draw answers 1, telling the system the item was drawn.
    if (event.target->handleEvent(&event)) return 1;
    return defaultProcessing(WM_DRAWITEM, wParam, lParam);
}

void IComponent::translateTimer(WPARAM wParam, IEvent& event) {
    if (!m_hoverTimer || wParam != m_hoverTimer) return;
    POINT cursor;
    GetCursorPos(&cursor);
    // The timer keeps running while the window holds the capture or is under the cursor; since
    // WindowFromPoint finds the deepest window, a cursor over a child window counts as outside.
    if (GetCapture() == event.hwnd || WindowFromPoint(cursor) == event.hwnd) return;
    KillTimer(event.hwnd, m_hoverTimer);
    m_hoverTimer = 0;
    event.id = evMouseExit;
    event.x = cursor.x;
    event.y = cursor.y;
}

LRESULT IComponent::translateSize(WPARAM wParam, LPARAM lParam, IEvent& event) {
    // Default processing runs before the event, so handlers see the framework already resized; the
    // reply is 0 in every case.
    defaultProcessing(WM_SIZE, wParam, lParam);
    if (wParam == SIZE_MINIMIZED)
        event.id = evWindowMinimized;
    else if (wParam == SIZE_MAXIMIZED)
        event.id = evWindowMaximized;
    else
        event.id = evWindowResized;
    event.x = LOWORD(lParam);
    // The new client size is unsigned: lParam 0x012C0190 gives x = 400 and y = 300.
    event.y = HIWORD(lParam);
    handleEvent(&event);
    return 0;
}
