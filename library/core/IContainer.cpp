/*
 * Keeps an ordered, owned list of child components and has an attached layout place them. Child
 * windows are created as soon as this container or an ancestor has a window. A minimum size is
 * cached and cleared whenever the children, insets, layout or font change. Relayouts of one native
 * parent go through a single DeferralTable batch that nested containers join. Mouse handling finds
 * a splitter bar under the cursor, captures the mouse and starts the drag. Tab navigation walks
 * the child tree depth first.
 */
#include "core/IContainer.h"

#include "core/ComponentRoles.h"
#include "core/ComponentWindow.h"
#include "core/DeferralTable.h"
#include "core/ILayout.h"
#include "core/IPanel.h"
#include "core/ISplitterLayout.h"
#include "core/ITabLayout.h"
#include "core/LayoutMath.h"

IMPLEMENT_DYNAMIC(IContainer, IComponent)

namespace {

const int kResizeGuard = static_cast<int>(0x80000000u); // bit 31 of the frame style
const int kFramedPanelRoom = 6; // a framed panel's frame, added to both dimensions
const SIZE kNoSize = {0, 0};

// Only the first character counts, in either case, so "south" and "S" both give edgeSouth; any
// other first character gives edgeNone.
int EdgeFromConstraint(const char* constraint) {
    switch (constraint[0]) {
    case 'n':
    case 'N':
        return edgeNorth;
    case 'w':
    case 'W':
        return edgeWest;
    case 's':
    case 'S':
        return edgeSouth;
    case 'e':
    case 'E':
        return edgeEast;
    case 'c':
    case 'C':
        return edgeCenter;
    default:
        return edgeNone;
    }
}

// The batch of a relayout is sized by the window's children.
int CountChildWindows(HWND window) {
    int count = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        ++count;
    // Never zero: a window without children still opens a batch of one.
    return count > 0 ? count : 1;
}

IContainer* AsContainer(IComponent* component) {
    return (component && component->IsKindOf(RUNTIME_CLASS(IContainer)))
               ? static_cast<IContainer*>(component)
               : nullptr;
}

bool DragsLeftEdge(WPARAM edge) {
    return edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
}
bool DragsRightEdge(WPARAM edge) {
    return edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
}
bool DragsTopEdge(WPARAM edge) {
    return edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
}
bool DragsBottomEdge(WPARAM edge) {
    return edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
}

} // namespace

IContainer::IContainer() = default;

// The children are deleted first, then this container's hold on the layout is released.
IContainer::~IContainer() {
    removeAll();
    if (m_layout) m_layout->detach();
    m_layout = nullptr;
}

IComponent* IContainer::child(int index) const {
    return static_cast<IComponent*>(m_components.GetAt(index));
}

// With its own window the base class shows it. Without one, the state is only recorded and the
// children are shown, through the layout when there is one.
void IContainer::showWindow(int on) {
    if (getHandle()) {
        IComponent::showWindow(on);
        return;
    }
    m_visible = on;
    if (m_layout) {
        m_layout->showComponents(on, this);
        return;
    }
    for (int i = 0; i < countComponents(); ++i)
        if (IComponent* component = child(i)) component->showWindow(on);
}

// A windowless container's children move with it, inside the enclosing batch.
void IContainer::setWindowPos(int x, int y, int cx, int cy, int forceMove, int repaint) {
    // A windowless container's children sit in the same parent window, so they must be moved again
    // whenever the container's bounds change.
    IComponent::setWindowPos(x, y, cx, cy, forceMove, repaint);
    if (!getHandle() && m_layout) m_layout->resizeComponents(this);
}

void IContainer::setWindowFont() {
    IComponent::setWindowFont();
    // The cache is cleared before the children change fonts; resizeComponents at the end fills it
    // again from the new sizes.
    m_minimumCache = kNoSize;
    for (int i = 0; i < countComponents(); ++i)
        if (IComponent* component = child(i)) component->setWindowFont();
    resizeComponents();
}

bool IContainer::isFramedPanel() const {
    int style = m_frameStyle & ~kResizeGuard;
    return IsKindOf(RUNTIME_CLASS(IPanel)) && (style == 1 || style == 2);
}

SIZE IContainer::minimumSize() {
    // A cached 0 x 0 counts as "not computed", so a layout whose true minimum is 0 x 0 is asked
    // again on every call.
    if (m_minimumCache.cx || m_minimumCache.cy) return m_minimumCache;
    SIZE size = m_layout ? m_layout->getMinimumSize(this) : kNoSize;
    size.cx += m_insets.left + m_insets.right;
    size.cy += m_insets.top + m_insets.bottom;
    // Example: a layout minimum of 80 x 40, insets of 4 on every side and a framed panel give 94 x
    // 54.
    if (isFramedPanel()) {
        size.cx += kFramedPanelRoom;
        size.cy += kFramedPanelRoom;
    }
    m_minimumCache = size;
    return size;
}

SIZE IContainer::preferredSize(RECT space) {
    CRect area(space.left + m_insets.left, space.top + m_insets.top, space.right - m_insets.right,
               space.bottom - m_insets.bottom);
    bool framed = isFramedPanel();
    // The layout gets an area shrunk by 3 on the left and right and by 6 at the top and bottom;
    // the frame room is added back to its answer.
    if (framed) area = CRect(area.left + 3, area.top + 6, area.right - 3, area.bottom - 6);
    SIZE size = m_layout ? m_layout->getPreferredSize(this, area) : kNoSize;
    if (framed) {
        size.cx += kFramedPanelRoom;
        size.cy += kFramedPanelRoom;
    }
    size.cx += m_insets.left + m_insets.right;
    size.cy += m_insets.top + m_insets.bottom;
    return size;
}

void IContainer::invalidate() {
    IComponent::invalidate();
    for (int i = 0; i < countComponents(); ++i)
        if (IComponent* component = child(i)) component->invalidate();
}

void IContainer::setRedraw(int on) {
    IComponent::setRedraw(on);
    for (int i = 0; i < countComponents(); ++i)
        if (IComponent* component = child(i)) component->setRedraw(on);
}

bool IContainer::setFocus() {
    for (int i = 0; i < countComponents(); ++i)
        if (IComponent* component = child(i); component && component->setFocus()) return true;
    return IComponent::setFocus();
}

// The container's own resize relayouts it; a relayout that resizes the
// window again does not start another one (the guard bit).
int IContainer::handleEvent(IEvent* event) {
    // Only events aimed at this container itself are handled here; all others go to the base
    // class.
    if (event && event->target == this) {
        switch (event->id) {
        case evWindowMaximized:
        case evWindowMinimized:
            resizeComponents();
            return 0;
        case evWindowResized:
            // The guard bit is set while the relayout runs, so a resize raised inside it does not
            // relayout again.
            if (!(m_frameStyle & kResizeGuard)) {
                m_frameStyle |= kResizeGuard;
                resizeComponents();
                m_frameStyle &= ~kResizeGuard;
            }
            return 1;
        default:
            break;
        }
    }
    return IComponent::handleEvent(event);
}

LRESULT IContainer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only a top-level window clamps its drag. Returning 1 from WM_SETCURSOR keeps the default
    // handling from replacing the cursor set here.
    if (message == WM_SIZING && !(getStyle() & WS_CHILD)) {
        limitSizing(wParam, reinterpret_cast<RECT*>(lParam));
    } else if (message == WM_SETCURSOR && m_cursorType != cursorSystem) {
        SetCursor(LoadCursorA(nullptr, defineCursor(m_cursorType)));
        return 1;
    }
    return IComponent::WindowProc(message, wParam, lParam);
}

// A top-level window is never dragged smaller than its minimum size.
void IContainer::limitSizing(WPARAM edge, RECT* dragged) {
    if (!dragged) return;
    // Uses the cached minimum as it stands; with an empty cache nothing is clamped.
    int minimumWidth = m_minimumCache.cx;
    int minimumHeight = m_minimumCache.cy;
    if (dragged->right - dragged->left < minimumWidth) {
        // Example: minimum width 200, dragging the left edge to left 50 and right 200 gives width
        // 150, so left becomes 0.
        if (DragsLeftEdge(edge)) dragged->left = dragged->right - minimumWidth;
        if (DragsRightEdge(edge)) dragged->right = dragged->left + minimumWidth;
    }
    if (dragged->bottom - dragged->top < minimumHeight) {
        if (DragsTopEdge(edge)) dragged->top = dragged->bottom - minimumHeight;
        if (DragsBottomEdge(edge)) dragged->bottom = dragged->top + minimumHeight;
    }
}

IContainer* IContainer::onSplitter() {
    POINT cursor;
    GetCursorPos(&cursor);
    // The deepest container under the cursor owns the bar, not necessarily this one.
    IContainer* deepest = topContainer(cursor);
    ISplitterLayout* splitter = deepest ? deepest->getSplitterLayout() : nullptr;
    if (m_layout && splitter && splitter->barRect(deepest).PtInRect(cursor)) {
        // A stacked splitter is dragged up and down; otherwise left and right.
        m_cursorType = splitter->isStacked() ? cursorSizeNS : cursorSizeWE;
        return deepest;
    }
    m_cursorType = cursorSystem;
    return nullptr;
}

// Over a splitter bar the window captures the mouse, so the bar keeps its
// cursor; elsewhere only the capture taken here is released.
int IContainer::mouseMove(IEvent*, int, int) {
    IContainer* splitter = onSplitter();
    // Capture goes to the window of the nearest windowed container around the splitter, so moves
    // keep arriving while the pointer is over the bar.
    if (IContainer* host = splitter ? splitter->windowContainer() : nullptr) {
        SetCapture(host->getHandle());
        return 0;
    }
    IContainer* own = windowContainer();
    if (own && GetCapture() == own->getHandle()) ReleaseCapture();
    return 0;
}

int IContainer::mouseDown(IEvent* event, int, int) {
    // A set flag on the event ends the handling at once.
    if (event->flag) return 0;
    IContainer* splitter = onSplitter();
    if (!splitter) return 0;
    // The container whose bar was hit starts the drag, not this one.
    splitter->getSplitterLayout()->startDrag(splitter);
    return 1;
}

void IContainer::createComponents() {
    for (int i = 0; i < countComponents(); ++i) {
        IComponent* component = child(i);
        if (!component) continue;
        // Each child is created under this container's window (or a windowed ancestor's), then
        // creates its own children.
        createComponent(getHandle(), component);
        component->createComponents();
    }
}

// 1. A null component or no window anywhere above: nothing yet.
// 2. A child that has a window keeps it, except a top-level frame, which is
//    destroyed to be created again as a child.
// 3. The child creates its window, then its own children's.
void IContainer::createComponent(HWND parentWindow, IComponent* component) {
    // The cache is cleared even when nothing can be created yet.
    m_minimumCache = kNoSize;
    if (!component) return;
    if (!parentWindow) {
        IContainer* host = windowContainer();
        parentWindow = host ? host->getHandle() : nullptr;
    }
    if (!parentWindow) return;
    bool isFrame = ComponentRoles::frame.matches(component);
    if (component->getHandle()) {
        // A frame that is already a child window, and any non-frame with a window, is left as it
        // is.
        if (!isFrame || (component->getStyle() & WS_CHILD)) return;
        component->getWindowObject()->DestroyWindow();
    }
    component->m_parent = this;
    component->create(parentWindow);
    // A frame's own children are not created here.
    if (!isFrame) component->createComponents();
}

void IContainer::getTabStopList(CPtrArray& list) {
    IComponent::getTabStopList(list);
    for (int i = 0; i < countComponents(); ++i)
        if (IComponent* component = child(i)) component->getTabStopList(list);
}

IComponent* IContainer::getComponent(HWND window) {
    if (!window) return nullptr;
    // When the base lookup matches, the answer is this container itself, before any child is
    // asked.
    if (IComponent::getComponent(window)) return this;
    for (int i = 0; i < countComponents(); ++i) {
        IComponent* component = child(i);
        // Depth first in child order; the first match wins.
        if (IComponent* found = component ? component->getComponent(window) : nullptr) return found;
    }
    return nullptr;
}

IComponent* IContainer::getComponent(const char* componentName) {
    if (!componentName) return nullptr;
    if (m_name == componentName) return this;
    for (int i = 0; i < countComponents(); ++i) {
        IComponent* component = child(i);
        if (IComponent* found = component ? component->getComponent(componentName) : nullptr)
            return found;
    }
    return nullptr;
}

// 1. A null component changes nothing.
// 2. Name and edge constraint are stored.
// 3. The child joins the list and gets its window if an ancestor has one.
IComponent* IContainer::add(const char* constraint, IComponent* component, int index,
                            const char* componentName) {
    if (!component) return nullptr;
    if (componentName) component->m_name = componentName;
    if (constraint) component->m_constraint.setEdge(EdgeFromConstraint(constraint));
    // Example: with three children, an index of 3 or -1 appends, and an index of 1 inserts before
    // the current second child.
    if (index < 0 || index >= countComponents())
        m_components.Add(component);
    else
        m_components.InsertAt(index, component);
    // Set before creation, so createComponent can find a windowed ancestor through the parent
    // chain.
    component->m_parent = this;
    m_minimumCache = kNoSize;
    // Without a window of its own, createComponent looks for the nearest windowed ancestor; with
    // none, the child stays windowless until createComponents runs later.
    createComponent(getHandle(), component);
    return component;
}

IComponent* IContainer::add(const char* constraint, IComponent* component,
                            const char* componentName) {
    return add(constraint, component, -1, componentName);
}

IComponent* IContainer::add(IComponent* component, int index, const char* componentName) {
    return add(nullptr, component, index, componentName);
}

IComponent* IContainer::add(IComponent* component, const char* componentName) {
    return add(nullptr, component, -1, componentName);
}

int IContainer::countComponents() { return m_components.GetSize(); }

int IContainer::countAllComponents() {
    int count = 0;
    for (int i = 0; i < countComponents(); ++i) {
        IComponent* component = child(i);
        if (!component) continue;
        // A windowed container child counts itself and then its windowed descendants; a windowless
        // one adds only its descendants.
        if (component->getHandle()) ++count;
        if (IContainer* inner = AsContainer(component)) count += inner->countAllComponents();
    }
    return count;
}

IComponent* IContainer::getComponent(int index) { return child(index); }

void IContainer::deleteChild(int index) {
    IComponent* component = child(index);
    // Taken off the list before deletion, so the list never holds a deleted pointer.
    m_components.RemoveAt(index);
    delete component;
}

void IContainer::remove(int index) {
    if (!m_components.IsValidIndex(index)) return;
    deleteChild(index);
    m_components.FreeExtra();
    m_minimumCache = kNoSize;
}

void IContainer::remove(IComponent* component) { remove(indexof(component)); }

void IContainer::removeAll() {
    // Deleting from the end keeps every remaining index valid.
    for (int i = countComponents() - 1; i >= 0; --i) deleteChild(i);
    m_components.FreeExtra();
    m_minimumCache = kNoSize;
}

RECT IContainer::clientRect() {
    CRect client = getClientRect();
    // An empty client rectangle is returned unreduced, so the insets never make it negative.
    if (client.Width() == 0 || client.Height() == 0) return client;
    return CRect(client.left + m_insets.left, client.top + m_insets.top,
                 client.right - m_insets.right, client.bottom - m_insets.bottom);
}

IComponent* IContainer::locate(POINT screenPoint) {
    for (int i = 0; i < countComponents(); ++i) {
        IComponent* component = child(i);
        // Children are tested in list order, so where children overlap the earlier one wins.
        if (component && component->isWindowVisible() &&
            CRect(component->getWindowRect()).PtInRect(screenPoint))
            return component;
    }
    return nullptr;
}

// The new layout is attached before the old one is released, so setting the
// same layout again does not delete it on the way.
void IContainer::setLayout(ILayout* newLayout) {
    m_minimumCache = kNoSize;
    // The layout is reference counted through attach and detach.
    if (newLayout) newLayout->attach();
    if (m_layout) m_layout->detach();
    m_layout = newLayout;
    resizeComponents();
}

ILayout* IContainer::getLayout() { return m_layout; }

int IContainer::indexof(IComponent* component) {
    return component ? m_components.IndexOf(component) : -1;
}

bool IContainer::xchgComponents(IComponent* first, IComponent* second) {
    m_minimumCache = kNoSize;
    if (!first || !second || !xchgComponents(indexof(first), indexof(second))) return false;
    ISplitterLayout* splitter = getSplitterLayout();
    // The two children change sides, so the splitter's position is mirrored to keep each child's
    // size.
    if (splitter) splitter->mirrorPosition();
    resizeComponents();
    if (splitter && !IsKindOf(RUNTIME_CLASS(IPanel)))
        redrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return true;
}

void IContainer::firstSize() {
    // A windowless container that is not a panel has nothing to size.
    if (!getHandle() && !IsKindOf(RUNTIME_CLASS(IPanel))) return;
    createComponents();
    sizeToContent(false);
}

void IContainer::fitToSize() {
    if (getHandle()) sizeToContent(true);
}

// 1. The window must hold the content's minimum size plus its own frame, and
//    never less than 100 x 50.
// 2. The new size is that minimum (exact) or the larger of it and the
//    current size; a top-level window is kept on the screen.
// 3. Move, then relayout.
void IContainer::sizeToContent(bool exact) {
    CRect window = getWindowRect();
    CRect client = getClientRect();
    m_minimumCache = kNoSize;
    // The cache was cleared just before, so the minimum is computed fresh from the current
    // content.
    SIZE content = minimumSize();
    // Example: content of 150 x 20 and a frame that adds 16 x 39 give 166 x 59; the height passes
    // the floor of 50.
    SIZE minimum = {Larger(content.cx + window.Width() - client.Width(), 100),
                    Larger(content.cy + window.Height() - client.Height(), 50)};
    m_minimumCache = minimum;
    SIZE size = exact
                    ? minimum
                    : SIZE{Larger(window.Width(), minimum.cx), Larger(window.Height(), minimum.cy)};
    POINT corner = {m_bounds.left, m_bounds.top};
    // A child window keeps its bounds' corner; a top-level window starts from its screen corner.
    if (getHandle() && !(getStyle() & WS_CHILD)) {
        int screenWidth = GetSystemMetrics(SM_CXFULLSCREEN);
        int screenHeight = GetSystemMetrics(SM_CYFULLSCREEN);
        corner = {window.left, window.top};
        // Example: a full-screen width of 1920 and a corner at x 1800 with width 300 move the
        // corner to 1620; a negative result is raised to 0.
        if (corner.x + size.cx > screenWidth) corner.x = screenWidth - size.cx;
        if (corner.y + size.cy > screenHeight) corner.y = screenHeight - size.cy;
        corner = {Larger(corner.x, 0), Larger(corner.y, 0)};
    }
    moveWindow(corner.x, corner.y, size.cx, size.cy, TRUE);
    resizeComponents();
}

IContainer& IContainer::operator<<(IComponent* component) {
    add(component, nullptr);
    return *this;
}

void IContainer::setInsets(int left, int top, int right, int bottom) {
    // The fields are listed in the struct's own order: bottom, left, right, top.
    m_insets = {bottom, left, right, top};
    m_minimumCache = kNoSize;
    resizeComponents();
}

// 1. The window whose children move: the own one or the nearest ancestor's.
// 2. Unless an outer relayout of that window is running, open its batch.
// 3. The layout arranges the children; nested containers join the batch.
// 4. The batch that this call opened is committed: all windows move at once.
// 5. The minimum size is cached again.
void IContainer::resizeComponents() {
    HWND window = getHWND();
    // When a batch for this window is already open, an outer relayout owns it. This call then
    // joins it and neither opens nor commits.
    bool opened = window && !DeferralTable::find(window) &&
                  DeferralTable::open(window, CountChildWindows(window));
    if (m_layout) m_layout->resizeComponents(this);
    // When opening failed, the layout still ran, and there is nothing to commit.
    if (opened) DeferralTable::commit(window);
    // Refilled after every relayout; limitSizing reads this value.
    m_minimumCache = minimumSize();
}

// An unknown type, cursorSystem included, maps to the arrow.
const char* IContainer::defineCursor(int type) {
    switch (type) {
    case cursorCross:
        return IDC_CROSS;
    case cursorIBeam:
        return IDC_IBEAM;
    case cursorSizeNS:
        return IDC_SIZENS;
    case cursorSizeWE:
        return IDC_SIZEWE;
    default:
        return IDC_ARROW;
    }
}

bool IContainer::isComponent(HWND window, const char* componentName) {
    IComponent* component = getComponent(componentName);
    // The component is found by name first; the window must then be its own.
    return window && component && component->getHandle() == window;
}

bool IContainer::shiftComponent(int from, int to) {
    if (!m_components.IsValidIndex(from) || !m_components.IsValidIndex(to) || from == to)
        return false;
    // Example: moving 0 to 2 in A B C D gives B C A D. Nothing is relayouted here.
    void* moved = m_components.GetAt(from);
    m_components.RemoveAt(from);
    m_components.InsertAt(to, moved);
    m_minimumCache = kNoSize;
    return true;
}

bool IContainer::moveComponent(int from, int to) { return shiftComponent(from, to); }

bool IContainer::xchgComponents(int first, int second) {
    if (!m_components.Exchange(first, second)) return false;
    m_minimumCache = kNoSize;
    return true;
}

IComponent* IContainer::getNextTabComponent(HWND current) {
    // First pass: search after the current window. If nothing follows, the second pass starts with
    // the flag set and returns the first tab stop, so the search wraps.
    m_tabFound = 0;
    if (current)
        if (IComponent* next = findTabStop(current, m_tabFound)) return next;
    m_tabFound = 1;
    return findTabStop(nullptr, m_tabFound);
}

// Depth first in child order: once found is set, the first visible child
// with a tab stop is the answer; the child whose window is current sets it.
IComponent* IContainer::findTabStop(HWND current, int& found) {
    for (int i = 0; i < countComponents(); ++i) {
        IComponent* component = child(i);
        if (!component) continue;
        unsigned style = component->getStyle();
        if (!(style & WS_VISIBLE)) continue;
        // The flag is tested before the current window sets it, so the current component is never
        // its own answer.
        if (found && (style & WS_TABSTOP)) return component;
        if (!found && current && component->getHandle() == current) found = 1;
        // The flag is shared by reference, so a match deep in one subtree carries into the
        // siblings that follow it.
        if (IContainer* inner = AsContainer(component))
            if (IComponent* next = inner->findTabStop(current, found)) return next;
    }
    return nullptr;
}

IContainer* IContainer::windowContainer() {
    // The walk stops at the first parent that is not a container.
    for (IContainer* container = this; container; container = AsContainer(container->m_parent))
        if (container->getHandle()) return container;
    return nullptr;
}

IComponent* IContainer::topContainer() {
    // Unlike windowContainer, this skips this container itself and accepts any component as the
    // ancestor.
    for (IComponent* ancestor = m_parent; ancestor; ancestor = ancestor->getParent())
        if (ancestor->getHandle()) return ancestor;
    return nullptr;
}

IContainer* IContainer::topContainer(POINT screenPoint) {
    IContainer* deepest = this;
    while (IContainer* inner = AsContainer(deepest->locate(screenPoint))) deepest = inner;
    return deepest;
}

ISplitterLayout* IContainer::getSplitterLayout() {
    return m_layout ? m_layout->getSplitterLayout() : nullptr;
}

int IContainer::getPaneIndex() {
    ITabLayout* tabs = m_layout ? m_layout->getTabLayout() : nullptr;
    return tabs ? tabs->getCurrent() : -1;
}

bool IContainer::changePane(int index) {
    ITabLayout* tabs = m_layout ? m_layout->getTabLayout() : nullptr;
    // The index must name an existing child and differ from the current pane.
    if (!tabs || index == tabs->getCurrent() || index < 0 || index >= countComponents())
        return false;
    tabs->setCurrent(index);
    resizeComponents();
    return true;
}
