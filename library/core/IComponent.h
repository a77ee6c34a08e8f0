// The base of every visible element: a plain object that owns at most one
// native window (through its ComponentWindow) and turns the window's messages
// into IEvent records for overridable handlers. An event no handler takes
// climbs to the parent container, up to the dialog. The component exists
// before, without and after its window: without one, window operations do
// nothing and answer 0, null or an empty rectangle, and the fields (text,
// enabled, visible, bounds) stand in for the window's state.
//
// The order of the virtual operations is part of the library's interface:
// derived classes append their own after getTabStopList.
#pragma once

#include "core/IEvent.h"
#include "framework/CArray.h"
#include "framework/CObject.h"
#include "framework/CString.h"
#include "framework/Geometry.h"
#include "framework/Win32Types.h"

class CDC;
class CRgn;
class ComponentWindow;
class IDialog;
class IContainer;

// Edge codes of the layout constraint.
enum ConstraintEdge {
    edgeNone = 0,
    edgeNorth = 1,
    edgeWest = 2,
    edgeSouth = 3,
    edgeEast = 4,
    edgeCenter = 5,
};

// The layout constraint: a cell rectangle in the grid units of the fixed
// layout, whose first byte doubles as the edge code of the edge layouts.
// Writing one reading changes the other; a component is laid out by one
// manager at a time, which reads only its own reading.
struct LayoutConstraint {
    RECT cell = {0, 0, 1, 1}; // left, top, right, bottom; right and bottom exclusive

    int edge() const { return static_cast<int>(cell.left & 0xFF); }
    void setEdge(int edgeCode) { cell.left = (cell.left & ~0xFF) | (edgeCode & 0xFF); }
};

class VELMAR_API IComponent : public CObject {
    DECLARE_DYNAMIC(IComponent)
public:
    IComponent();
    // Releases the owned font, bitmaps and message dialog, then the window
    // object (which destroys a native window that still exists).
    ~IComponent() override;
    IComponent(const IComponent&) = delete;
    IComponent& operator=(const IComponent&) = delete;

    // State and geometry.
    virtual int isEnabled();
    virtual void enable(int on);
    virtual int isShowing();
    virtual int isWindowVisible();
    virtual void show(int on);
    virtual void showWindow(int on);
    // Top-left of the window rectangle (screen); -1, -1 when it is empty.
    virtual POINT location();
    virtual void move(POINT point);
    virtual SIZE size();
    // The own window if it exists, else null.
    virtual HWND getHandle();
    // The own window, else the nearest ancestor's.
    virtual HWND getHWND();
    virtual void resize(SIZE newSize, int showIt);
    virtual int inside(POINT screenPoint);
    virtual COLORREF getForeground();
    virtual void setForeground(COLORREF colour);
    virtual COLORREF getBackground();
    virtual void setBackground(COLORREF colour);
    // The own font, else the parent's, else the stock GUI font.
    virtual HFONT getFont();
    virtual void setFont(HFONT newFont, bool owned);
    virtual void setWindowFont();
    virtual SIZE minimumSize();
    // The size wanted within the space on offer.
    virtual SIZE preferredSize(RECT space);
    virtual int destroyWindow();
    // Moves the window, joining the parent window's open batch if any.
    virtual void setWindowPos(int x, int y, int cx, int cy, int forceMove, int repaint);
    virtual void moveWindow(int x, int y, int cx, int cy, int repaint);
    virtual void setText(const char* newText);
    virtual bool setFocus();
    virtual CString getText();

    // Events.
    // Dispatches to the handler of the event's id; an unhandled event
    // climbs to the parent (a dialog keeps mouse events).
    virtual int handleEvent(IEvent* event);
    virtual int action(IEvent* event);
    virtual int keyDown(IEvent* event, int key);
    virtual int keyUp(IEvent* event, int key);
    virtual int mouseDown(IEvent* event, int x, int y);
    virtual int mouseUp(IEvent* event, int x, int y);
    virtual int mouseMove(IEvent* event, int x, int y);
    virtual int mouseDrag(IEvent* event, int x, int y);
    virtual int mouseEnter(IEvent* event, int x, int y);
    virtual int mouseExit(IEvent* event, int x, int y);
    virtual int gotFocus(IEvent* event);
    virtual int lostFocus(IEvent* event);
    virtual int onPaint(IEvent* event);

    // Window.
    // Creates the component's window under the parent; 0: no window.
    virtual int create(HWND parentWindow);
    virtual void createComponents();
    virtual RECT getWindowRect();
    virtual RECT getClientRect();
    virtual int isWindow();
    virtual int redrawWindow(const RECT* area, CRgn* region, unsigned flags);
    virtual void invalidate();
    virtual void setRedraw(int on);
    virtual unsigned getStyle();
    virtual bool on_WM_HELP(HELPINFO* info);
    // Translates a message of the window into events (IComponentMessages.cpp).
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual int preTranslateMessage(MSG* message);

    // Printing protocol of the print preview classes.
    virtual int onPreparePrinting();
    virtual void onBeginPrinting(CDC* dc);
    virtual void onEndPrinting(CDC* dc);
    virtual int doPreparePrinting();
    virtual void onPrint(CDC* dc, const RECT& page);
    virtual void onPrepareDC(CDC* dc);
    virtual void onFilePrint();
    virtual void onBmpPrint();
    virtual void onPrepareUnits(CDC* dc);
    virtual void setPrintMargins(const RECT& margins);

    // Lookup.
    // This component if the handle is its window, else null.
    virtual IComponent* getComponent(HWND window);
    // This component if the name equals its own, ignoring ASCII case.
    virtual IComponent* getComponent(const char* componentName);
    // Appends the window if it exists, is visible, enabled and a tab stop.
    virtual void getTabStopList(CPtrArray& list);

    // Non-virtual operations.
    IComponent* getParent() const { return m_parent; }
    const CString& getName() const { return m_name; }
    int getEdge() const { return m_constraint.edge(); }
    const RECT& getCell() const { return m_constraint.cell; }
    // Writes the cell constraint of the fixed layout.
    void setRect(int left, int top, int right, int bottom);
    const RECT& getBounds() const { return m_bounds; }
    ComponentWindow* getWindowObject() const { return m_window; }
    UINT getHoverTimer() const { return m_hoverTimer; }
    LRESULT sendMessage(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL postMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void invalidateRect(const RECT* area, int erase);
    void updateWindow();
    // Centres the window over the given window, or the framework's choice.
    void centerWindow(HWND over);
    bool screenToClient(POINT& point);
    bool screenToClient(RECT& rect);
    bool clientToScreen(POINT& point);
    bool clientToScreen(RECT& rect);
    void setTabStop(bool on);
    // Shows or removes the wait cursor over the nearest window.
    void wait(bool on);
    // Nearest ancestor-or-self with a window.
    IComponent* firstWindowContainer();
    // Nearest ancestor-or-self that is a top-level dialog, splash or frame.
    IComponent* firstContainer();
    const CString& getTooltip() const { return m_tooltipText; }
    void setTooltip(const char* tip);
    void resetTooltip();
    // Called when the mouse enters; the core shows nothing itself.
    void activateTooltip() {}
    // Replaces all four images, deleting the old ones.
    void SetBitmap(HBITMAP first, HBITMAP second, HBITMAP third, HBITMAP fourth);
    HBITMAP getBitmap(int index) const;
    void setHelpContext(int context) { m_helpContext = context; }
    // Sends evCreated to itself when it has a window.
    void createdEvent();
    // Sends evNotify with a notify record to the parent; returns the
    // record's result, 0 without a parent.
    int notifyEvent(unsigned code, unsigned wParam, unsigned lParam, CDC* dc);
    // Sends evAction about source to this component; whether it was handled.
    bool postAction(IComponent* source, int value, const void* data);
    // Replaces the component's message box by a new one with the text in
    // the component's font, owned by the top-level window above the nearest
    // window of the component; shown at once, run at once when modal. 1 on
    // success; 0 without a window or when the box could not be made. The
    // type is not used.
    int messageBox(const char* text, unsigned type, int modal);
    // The same for the whole process: one box, owned by the framework's safe
    // owner window, in the default font.
    static int appMessageBox(const char* text, unsigned type, int modal);
    // The component's last message box; null when none was made.
    IDialog* getMessageDialog() const { return m_messageDialog; }
    // The print font in the application's profile, section "Print font".
    // A handler of the evPrintFont event sent first may forbid the transfer.
    void savePrintFontIni();
    void loadPrintFontIni();
    const LOGFONTA& getPrintFont() const { return m_printFont; }
    void setPrintFont(const LOGFONTA& font) { m_printFont = font; }
    const RECT& getPrintMargins() const { return m_printMargins; }

protected:
    // Creates the native window through the window object (the object is
    // tied before the first message); 1 on success, else 0.
    int createWindow(DWORD exStyle, const char* className, const char* windowText, DWORD style,
                     const RECT& rect, HWND parentWindow, UINT id);
    // The framework's processing of a message: message map, then default.
    LRESULT defaultProcessing(UINT message, WPARAM wParam, LPARAM lParam);

    friend class IContainer;
    friend class ILayout;

    IComponent* m_parent = nullptr;      // the container holding this one; not owned
    RECT m_bounds = {0, 0, 0, 0};        // last position requested (parent window's client)
    int m_enabled = 1;                   // enabled state while there is no window
    UINT m_hoverTimer = 0;               // the running hover timer, 0 when none
    IDialog* m_messageDialog = nullptr;  // the last message box; owned
    COLORREF m_background;               // read by painting controls
    COLORREF m_foreground;               // read by painting controls
    HBITMAP m_bitmaps[4] = {};           // images of image controls; owned
    CString m_text;                      // the caption; the window text while there is a window
    CString m_tooltipText;               // the tool tip's text
    int m_helpContext = 0;               // help context for on_WM_HELP; 0: none
    HFONT m_font = nullptr;              // own font; null: inherited
    bool m_fontOwned = false;            // m_font is deleted by this component
    ComponentWindow* m_window;           // the framework window object; owned
    int m_visible = 1;                   // requested visibility
    LayoutConstraint m_constraint;       // read by the layout managers
    SIZE m_cachedSize = {0, 0};          // preferred size cached by controls; 0: recompute
    CString m_name;                      // given when added to a container
    RECT m_printMargins = {2, 2, 2, 2};  // margins for printing
    double m_printScale[2] = {3.0, 3.0}; // values of the printing protocol
    LOGFONTA m_printFont;                // font for printing

private:
    // Steps of WindowProc (IComponentMessages.cpp).
    void trackHover(UINT message, IEvent& event);
    bool translate(UINT message, WPARAM wParam, LPARAM lParam, IEvent& event, LRESULT& result);
    void translateMouse(UINT message, WPARAM wParam, LPARAM lParam, IEvent& event);
    void translateKey(UINT message, WPARAM wParam, LPARAM lParam, IEvent& event);
    void translateCommand(WPARAM wParam, LPARAM lParam, IEvent& event);
    LRESULT translateNotify(WPARAM wParam, LPARAM lParam, IEvent& event);
    void translateScroll(UINT message, WPARAM wParam, LPARAM lParam, IEvent& event);
    LRESULT translateColour(UINT message, WPARAM wParam, LPARAM lParam, IEvent& event);
    LRESULT translateDrawItem(WPARAM wParam, LPARAM lParam, IEvent& event);
    void translateTimer(WPARAM wParam, IEvent& event);
    LRESULT translateSize(WPARAM wParam, LPARAM lParam, IEvent& event);

    int dispatch(IEvent* event);
    // Sends an event about the component itself with the given id.
    int sendOwnEvent(int id, int flag);
};
