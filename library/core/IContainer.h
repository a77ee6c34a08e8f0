// A component that holds an ordered list of children, owns them (deleting
// them from the last to the first) and has a layout manager place them. It
// creates the children's windows as soon as some ancestor has a window,
// caches its minimum size until the children, insets, layout or font change,
// relayouts all child windows of one native parent in one deferred batch,
// routes tab navigation and drags the bar of a splitter layout.
//
//   IPanel* row = new IPanel(new IFlowLayout(1, 1, 4, 0), 0);
//   row->add(new SomeButton("OK"), "ok");
//   dialog->add("south", row, "buttons");
#pragma once

#include "core/IComponent.h"
#include "util/cPtrArray.h"

class ILayout;
class ISplitterLayout;

// Cursor types of a container.
enum CursorType {
    cursorCross = 0,
    cursorSystem = 1, // the system decides
    cursorIBeam = 4,
    cursorSizeNS = 5,
    cursorSizeWE = 6,
};

class VELMAR_API IContainer : public IComponent {
    DECLARE_DYNAMIC(IContainer)
public:
    IContainer();
    // Deletes the children from the last to the first, then releases the layout.
    ~IContainer() override;

    // Overrides of IComponent.
    void showWindow(int on) override;
    void setWindowPos(int x, int y, int cx, int cy, int forceMove, int repaint) override;
    void setWindowFont() override;
    SIZE minimumSize() override;
    SIZE preferredSize(RECT space) override;
    void invalidate() override;
    void setRedraw(int on) override;
    bool setFocus() override;
    int handleEvent(IEvent* event) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int mouseDown(IEvent* event, int x, int y) override;
    int mouseMove(IEvent* event, int x, int y) override;
    void createComponents() override;
    void getTabStopList(CPtrArray& list) override;
    IComponent* getComponent(HWND window) override;
    // Its own name exactly, else the first child that answers.
    IComponent* getComponent(const char* componentName) override;

    // Children. A constraint's first letter, in either case, chooses the
    // edge (n, w, s, e, c); other letters choose none, null keeps the edge.
    // An index of -1 or past the end appends. Returns the added component,
    // null when it is null.
    virtual IComponent* add(const char* constraint, IComponent* component, int index,
                            const char* componentName);
    virtual IComponent* add(const char* constraint, IComponent* component,
                            const char* componentName);
    virtual IComponent* add(IComponent* component, int index, const char* componentName);
    virtual IComponent* add(IComponent* component, const char* componentName);
    virtual int countComponents();
    // Children with windows, counted through nested containers.
    virtual int countAllComponents();
    // The child at the index, null outside the list.
    virtual IComponent* getComponent(int index);
    // Removes and deletes a child; out of range or absent is ignored.
    virtual void remove(int index);
    virtual void remove(IComponent* component);
    virtual void removeAll();
    // The client rectangle less the insets (unreduced when it is empty).
    virtual RECT clientRect();
    // The first visible child whose window contains the screen point.
    virtual IComponent* locate(POINT screenPoint);
    virtual void setLayout(ILayout* newLayout);
    virtual ILayout* getLayout();
    virtual int indexof(IComponent* component);
    // Swaps two children, mirrors a splitter's position and relayouts.
    virtual bool xchgComponents(IComponent* first, IComponent* second);
    // Creates the children, then sizes the window to fit at least its content.
    virtual void firstSize();
    // Sizes the window to exactly fit its content.
    virtual void fitToSize();

    // Non-virtual operations.
    IComponent* operator[](int index) { return getComponent(index); }
    IComponent* operator[](const char* componentName) { return getComponent(componentName); }
    IContainer& operator<<(IComponent* component);
    void setInsets(int left, int top, int right, int bottom);
    // Arranges the children, all window moves in one batch per parent window.
    void resizeComponents();
    void setMinimumsize(SIZE minimum) { m_minimumCache = minimum; }
    SIZE getMinimumsize() const { return m_minimumCache; }
    int getCursorType() const { return m_cursorType; }
    void setCursor(int type) { m_cursorType = type; }
    // The system cursor identifier of a cursor type.
    static const char* defineCursor(int type);
    void setParent(HWND window) { m_parentWindow = window; }
    bool isComponent(HWND window, const char* componentName);
    // Moves the child at from to position to; false when either is out of
    // range or they are equal.
    bool shiftComponent(int from, int to);
    bool moveComponent(int from, int to);
    // Swaps two list entries; false when either is out of range or they are
    // the same entry.
    bool xchgComponents(int first, int second);
    // The child with a tab stop after the one whose window is current, depth
    // first; the first tab stop when nothing follows or current is null.
    IComponent* getNextTabComponent(HWND current);
    // Nearest ancestor-or-self container with a window.
    IContainer* windowContainer();
    // Nearest strict ancestor with a window.
    IComponent* topContainer();
    // The deepest container under the screen point, from this one down.
    IContainer* topContainer(POINT screenPoint);
    ISplitterLayout* getSplitterLayout();
    // The current pane of a tab layout, -1 without one.
    int getPaneIndex();
    // Makes another child the current pane of a tab layout and relayouts.
    bool changePane(int index);

protected:
    // Creates the child's window under the parent window (or the nearest
    // windowed ancestor's window) once there is one.
    void createComponent(HWND parentWindow, IComponent* component);
    // The container whose splitter bar is under the cursor, else null; sets
    // this container's cursor type to match.
    IContainer* onSplitter();
    // Whether this is an IPanel with a frame (frame style 1 or 2).
    bool isFramedPanel() const;

    // Margins between the client rectangle and the area given to the layout.
    struct Insets {
        int bottom;
        int left;
        int right;
        int top;
    };

    Insets m_insets = {0, 0, 0, 0};  // margins around the layout's area
    SIZE m_minimumCache = {0, 0};    // cached minimumSize; 0, 0: not computed
    int m_cursorType = cursorSystem; // cursor over the container
    cPtrArray m_components;          // the children in order; owned
    HWND m_parentWindow = nullptr;   // stored by setParent
    ILayout* m_layout = nullptr;     // shared by reference count
    int m_frameStyle = 0;            // panels: 0 none, 1 or 2 framed; bit 31: resize guard
    int m_tabFound = 0;              // scratch flag of the tab search

private:
    IComponent* child(int index) const;
    IComponent* findTabStop(HWND current, int& found);
    void limitSizing(WPARAM edge, RECT* dragged);
    void deleteChild(int index);
    // firstSize and fitToSize: exact takes the minimum window size as the size.
    void sizeToContent(bool exact);
};
