// The event record that a component's handlers receive. The window procedure
// builds one on the stack for each message it translates and passes it by
// pointer; while an unhandled event climbs to the parents, target stays the
// component it is about.
#pragma once

#include "framework/CObject.h"
#include "framework/Win32Types.h"

class CDC;
class IComponent;

// Event identifiers: fixed numbers that handlers compare against IEvent::id.
// The numbers 5, 19, 31 and 36 are not produced by the core.
enum EventId {
    evAction = 0,
    evNotify = 1,
    evGotFocus = 2,
    evKeyDown = 3,
    evKeyUp = 4,
    evListSelect = 6,
    evLostFocus = 7,
    evMouseDown = 8,
    evMouseDrag = 9,
    evMouseEnter = 10,
    evMouseExit = 11,
    evMouseMove = 12,
    evMouseUp = 13,
    evScrollTrack = 14,
    evScrollLineDown = 15,
    evScrollLineUp = 16,
    evScrollPageDown = 17,
    evScrollPageUp = 18,
    evWindowDestroy = 20,
    evWindowMaximized = 21,
    evWindowMinimized = 22,
    evWindowMoved = 23,
    evCancel = 24,
    evWindowResized = 25,
    evPaint = 26,
    evWindowActivated = 27,
    evWindowDeactivated = 28,
    evCreated = 29,
    evControlColor = 30,
    evTextChanged = 32,
    evDropDown = 33,
    evCheckChanged = 34,
    evPrintFont = 35,
    evSysKeyDown = 37,
};

// Carried by notification events beside the event, on the stack.
struct NotifyRecord {
    int code;      // the notification code
    int result;    // 0 on entry; what WM_NOTIFY and notifyEvent return
    WPARAM wParam; // the message parameter
    LPARAM lParam; // the message parameter (WM_NOTIFY: the NMHDR)
};

class VELMAR_API IEvent : public CObject {
    DECLARE_DYNAMIC(IEvent)
public:
    IEvent() : IEvent(nullptr, 0, nullptr) {}
    IEvent(IComponent* eventTarget, int eventId, HWND window)
        : target(eventTarget), id(eventId), hwnd(window) {}
    ~IEvent() override;

    IComponent* target;             // the component the event is about
    int id;                         // an EventId; -1 = no event
    int key = 0;                    // key code; click count; a dialog's menu command
    int x = 0;                      // mouse x; the key-data word of key events
    int y = 0;                      // mouse y
    int flag = 0;                   // right button; horizontal scroll; print-font permission
    NotifyRecord* notify = nullptr; // notification events: their record
    HWND hwnd;                      // the target's window (controls: the control's)
    UINT message = 0;               // colour events: the message; draw-item events: 6
    WPARAM wParam = 0;              // the message parameter where the event carries it
    LPARAM lParam = 0;              // the message parameter where the event carries it
    CDC* dc = nullptr;              // the device context given to notifyEvent
    const void* data = nullptr;     // the data given to postAction
    LONG_PTR result = -1;           // key state; other window; caller's value; brush
    bool passOn = true;             // false: the message skips default processing
};
