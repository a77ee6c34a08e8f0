// Real windows for the core's Windows tests: a top-level container, a
// windowed probe component that records every event reaching it, stand-in
// classes for the roles of later modules, and a message pump.
#pragma once

#include "Blocks.h"

#include "core/ComponentRoles.h"
#include "core/IBorderLayout.h"
#include "core/IContainer.h"
#include "core/Panel.h"

#include <vector>

// The fields of one event as it reached a handler.
struct Recorded {
    int id;
    IComponent* target;
    int key, x, y, flag;
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LONG_PTR result;
    int notifyCode; // -1 without a notify record
    WPARAM notifyWParam;
    LPARAM notifyLParam;
};

struct EventLog {
    std::vector<Recorded> events;

    void record(const IEvent* event);
    std::vector<int> ids() const;
    int count(int id) const;
    // The first event with the id, or null.
    const Recorded* find(int id) const;
};

// The window class of the test windows.
CString TestWindowClass();

// Processes queued messages for the given time.
void Pump(DWORD milliseconds);

// Writes the pixels of the window's client area as a 24-bit bitmap file.
bool SaveWindowBitmap(HWND window, const char* path);

// A file beside the test program: screenshots are build output.
CString BesideProgram(const char* fileName);

// The library's module, for hooking its imports.
HMODULE VelmarModule();

// A leaf component with a plain child window. It records the events that
// reach it and the raw messages of its window; answer is what its handlers
// return (0: the event climbs on).
class Probe : public IComponent {
    DECLARE_DYNAMIC(Probe)
public:
    explicit Probe(DWORD extraStyle = 0, SIZE minimum = {20, 10});

    int create(HWND parentWindow) override;
    SIZE minimumSize() override { return m_minimum; }
    int handleEvent(IEvent* event) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    EventLog log;
    std::vector<UINT> messages;
    int answer = 0;            // returned for every event
    LONG_PTR colourResult = 0; // written into colour events
    int notifyResult = 0;      // written into notify records

protected:
    // The window class and text of the window create makes.
    virtual const char* windowClass();

private:
    DWORD m_style;
    SIZE m_minimum;
};

// A probe that paints itself in one colour, framed, with its name on it.
class Swatch : public Probe {
public:
    Swatch(COLORREF colour, SIZE minimum) : Probe(0, minimum), m_colour(colour) {}
    int onPaint(IEvent* event) override;

private:
    COLORREF m_colour;
};

// The root of a test's component tree: a container with its own window that
// records the events reaching it. By default the window is a child of one
// full-screen test desktop window that lives as long as the process, so the
// screen position equals the given rectangle and destroying it is quick
// (Wine waits for the X server whenever a top-level window disappears). A
// style without WS_CHILD makes a real top-level window.
class TestWindow : public IContainer {
    DECLARE_DYNAMIC(TestWindow)
public:
    explicit TestWindow(ILayout* layout = new IBorderLayout(0, 0),
                        DWORD style = WS_CHILD | WS_VISIBLE, RECT rect = {100, 100, 400, 300});

    int create(HWND owner) override;
    int handleEvent(IEvent* event) override;
    // Creates the window and the children's, then lays them out.
    bool open();

    EventLog log;
    int answer = 0; // returned instead of the container's own handling when non-zero

private:
    DWORD m_style;
    RECT m_rect;
};

// A windowed panel that records the events reaching it.
class RecordingPanel : public Panel {
    DECLARE_DYNAMIC(RecordingPanel)
public:
    int handleEvent(IEvent* event) override;
    EventLog log;
};

// Puts a class into a role of a later module for the lifetime of the scope.
class RoleScope {
public:
    RoleScope(ComponentRole& role, const CRuntimeClass* cls,
              bool (*condition)(const IComponent*) = nullptr);
    ~RoleScope();
    RoleScope(const RoleScope&) = delete;
    RoleScope& operator=(const RoleScope&) = delete;

private:
    ComponentRole& m_role;
    ComponentRole m_saved;
};

// A 32-bit picture in memory with a device context to draw into: the
// client area of a window copied from the screen, or whatever a test paints.
class Pixels {
public:
    Pixels(int width, int height);
    ~Pixels();
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    HDC dc() const { return m_dc; }
    void fill(COLORREF colour);
    // The window's client area as the screen shows it.
    void copyClient(HWND window);
    COLORREF at(int x, int y) const;
    // Pixels of the colour inside the rectangle.
    int count(COLORREF colour, const RECT& area) const;

private:
    int m_width;
    int m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    void* m_bits = nullptr;
    HGDIOBJ m_previous;
};
