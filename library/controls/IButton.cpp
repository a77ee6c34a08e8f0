// The button family's behaviour: creation, state, sizes, mouse and keys.
// Painting is in IButtonDraw.cpp.
#include "controls/IButton.h"

#include "core/ComponentRoles.h"

#include "controls/LibraryResources.h"
#include "core/IContainer.h"
#include "core/TabStops.h"
#include "framework/CDC.h"

// Each class of the family registers its runtime class and base here. RadioButtonOf and Uncheck
// rely on IsKindOf(RUNTIME_CLASS(IButton)) accepting every derived button.
IMPLEMENT_DYNAMIC(IButton, IComponent)
IMPLEMENT_DYNAMIC(IButton1, IButton)
IMPLEMENT_DYNAMIC(IButton2, IButton)
IMPLEMENT_DYNAMIC(IButton3, IButton)
IMPLEMENT_DYNAMIC(IButton4, IButton)
IMPLEMENT_DYNAMIC(cOwnerDrawButton, IButton)
IMPLEMENT_DYNAMIC(ICheckbox, IButton)
IMPLEMENT_DYNAMIC(ICheckbox1, ICheckbox)
IMPLEMENT_DYNAMIC(ICheckbox2, ICheckbox)
IMPLEMENT_DYNAMIC(ICheckbox3, ICheckbox)
IMPLEMENT_DYNAMIC(IRadiobutton, IButton)
IMPLEMENT_DYNAMIC(IRadiobutton1, IRadiobutton)
IMPLEMENT_DYNAMIC(IRadiobutton2, IRadiobutton)
IMPLEMENT_DYNAMIC(IRadiobutton3, IRadiobutton)
IMPLEMENT_DYNAMIC(cCheck, IButton)
IMPLEMENT_DYNAMIC(cRadioCheck, IRadiobutton)
IMPLEMENT_DYNAMIC(iLabel, IButton3)

namespace {

// Every button window gets this same control identifier, so the identifier does not tell buttons
// apart.
const UINT kButtonId = 61442;
const int kEmptySide = 20; // a button without content is this large
// cCheck and cRadioCheck paint on this colour instead of the system button face.
const COLORREF kCheckBackground = RGB(224, 224, 224);

// Bit 30 of a key message's data: the key was already down.
bool IsAutoRepeat(IEvent* event) { return (event->x & 0x40000000) != 0; }

// Gives the component back only when it is an IButton with bfRadio. Null components, other
// components, push buttons and check boxes give null, so the group scans in Uncheck pass over
// them.
IButton* RadioButtonOf(IComponent* component) {
    auto* button = (component && component->IsKindOf(RUNTIME_CLASS(IButton)))
                       ? static_cast<IButton*>(component)
                       : nullptr;
    return (button && (button->getFlags() & bfRadio)) ? button : nullptr;
}

// Whether a radio button starts a group: its window's WS_GROUP, or its flag
// while it has no window.
bool StartsGroup(IButton* radio) {
    // Once the window exists its style decides. create turns bfGroup into WS_GROUP, so the flag
    // alone matters only before creation.
    if (radio->isWindow()) return (radio->getStyle() & WS_GROUP) != 0;
    return (radio->getFlags() & bfGroup) != 0;
}

} // namespace

// Always a push button. The toggle kinds come in through the protected constructor with their own
// flags.
IButton::IButton(const char* text, HBITMAP normal, HBITMAP pressed, HBITMAP third, HBITMAP disabled)
    : IButton(bfPush, text, normal, pressed, third, disabled) {}

IButton::IButton(unsigned flags, const char* text, HBITMAP normal, HBITMAP pressed, HBITMAP third,
                 HBITMAP disabled)
    : m_flags(flags) {
    m_background = GetSysColor(COLOR_BTNFACE);
    // A null text leaves m_text empty, so textExtent and preferredSize add no text.
    if (text) m_text = text;
    SetBitmap(normal, pressed, third, disabled);
}

// True when either the library's greyed bit is set or the component itself is disabled; enable and
// enableWindow each control one of the two.
bool IButton::looksDisabled() { return !isEnabled() || isGreyed(); }

// setState receives the combined word. For example, changeState(bsDown, true) on a button that is
// already down yields the same word, so setState returns without repainting.
void IButton::changeState(unsigned short bits, bool on) {
    setState(on ? (m_state | bits) : (m_state & ~bits));
}

void IButton::setState(unsigned short newState) {
    // Repeated presses, drags or focus changes that leave the word as it was cause no repaint.
    if (newState == m_state) return;
    m_state = newState;
    invalidate();
    updateWindow();
}

void IButton::enable(int on) {
    changeState(bsDisabled, !on);
    // Flat buttons never regain the tab stop. This matches create, which gives WS_TABSTOP only to
    // buttons that are neither flat nor greyed.
    setTabStop(on && !isFlat());
}

void IButton::enableWindow(int on) {
    // Uses the component's own enable, not the bsDisabled bit. The invalidate is needed because
    // looksDisabled reads isEnabled.
    IComponent::enable(on);
    invalidate();
}

// preferredSize is virtual, so the subclasses that override it change the minimum as well.
SIZE IButton::minimumSize() { return preferredSize(RECT{0, 0, 0, 0}); }

SIZE IButton::imageExtent(int bitmapHeightMargin) {
    // A normal bitmap wins over the image lists. A bitmap adds 10 to its width and the given
    // margin to its height. A list image adds 8 to its width without text or 10 with text, plus 8
    // to its height; a 16 x 16 list image with text gives 26 x 24.
    if (m_bitmaps[0]) {
        SIZE image = bitmapSize(m_bitmaps[0]);
        return {image.cx + 10, image.cy + bitmapHeightMargin};
    }
    if (m_imageLists[0]) return {m_imageSize.cx + (m_text.IsEmpty() ? 8 : 10), m_imageSize.cy + 8};
    return {0, 0};
}

SIZE IButton::textExtent() {
    if (m_text.IsEmpty()) return {0, 0};
    // Measures on the button's own window, so callers need a handle; preferredSize checks for one
    // first.
    CClientDC dc(getHandle());
    return measureText(&dc, m_text);
}

SIZE IButton::withoutEmptySides(SIZE size) {
    if (!size.cx) size.cx = kEmptySide;
    if (!size.cy) size.cy = kEmptySide;
    return size;
}

// 1. The image: a bitmap or an image of the lists, with its margins.
// 2. The text beside it, with its margins.
// 3. A side still 0 becomes 20.
SIZE IButton::preferredSize(RECT) {
    // withoutEmptySides makes both sides non-zero, so every measured result is reused until
    // setFlags or setImage zeroes the cache.
    if (m_cachedSize.cx && m_cachedSize.cy) return m_cachedSize;
    // No window means nothing can be measured. The 0 x 0 result is not cached, so a call after
    // create measures properly.
    if (!getHandle()) return {0, 0};
    // For example, a 32 x 32 bitmap with text measuring 15 x 13: the image gives 42 x 40 and the
    // text adds 27 for 69 wide. The height stays 40 because 13 + 8 = 21 is smaller. With text only
    // the size is 27 x 21.
    SIZE result = imageExtent(8);
    if (!m_text.IsEmpty()) {
        SIZE text = textExtent();
        result.cx += text.cx + 12;
        if (text.cy + 8 > result.cy) result.cy = text.cy + 8;
    }
    m_cachedSize = withoutEmptySides(result);
    return m_cachedSize;
}

void IButton::setText(const char* newText) {
    IComponent::setText(newText);
    invalidate();
    updateWindow();
}

bool IButton::setFocus() {
    HWND window = getHandle();
    // Checks both the library's greyed bit and the component flag, as well as the native window's
    // visibility and enabled state.
    if (!window || isGreyed() || !m_enabled || !IsWindowVisible(window) || !IsWindowEnabled(window))
        return false;
    SetFocus(window);
    // Success is read back from GetFocus rather than assumed from SetFocus.
    return GetFocus() == window;
}

void IButton::setFlags(unsigned flags) {
    m_flags = flags;
    // Zeroing the cache makes the next preferredSize measure again.
    m_cachedSize = {0, 0};
    invalidate();
}

void IButton::setImage(HIMAGELIST first, HIMAGELIST second, int width, int height, int index) {
    // The lists count only while no normal bitmap is set, because imageExtent checks the bitmap
    // first.
    m_imageLists[0] = first;
    m_imageLists[1] = second;
    m_imageSize = {width, height};
    m_imageIndex = index;
    m_cachedSize = {0, 0};
    invalidate();
}

void IButton::setAppearance(const char* tooltip, int textAlignment, int imageAlignment) {
    // A null tooltip keeps the current tip; both alignments are always replaced.
    if (tooltip) setTooltip(tooltip);
    m_textAlign = textAlignment;
    m_imageAlign = imageAlignment;
    invalidate();
}

void IButton::setTextAlign(int alignment) {
    m_textAlign = alignment;
    invalidate();
}

void IButton::setImageAlign(int alignment) {
    m_imageAlign = alignment;
    invalidate();
}

void IButton::setBorderStyle(int style) {
    m_borderStyle = style;
    invalidate();
}

int IButton::create(HWND parentWindow) {
    if (!parentWindow || !IsWindow(parentWindow)) return 0;
    DWORD style = BS_OWNERDRAW | WS_VISIBLE | WS_CHILD;
    // Every push button and check box is a dialog group of its own. A radio button starts one only
    // with bfGroup, so the radio buttons after it join its group.
    if (isPush() || isCheckBox() || (isRadio() && (m_flags & bfGroup))) style |= WS_GROUP;
    if (!m_enabled) style |= WS_DISABLED;
    if (!isFlat() && !isGreyed()) style |= WS_TABSTOP;
    if (!createWindow(0, "BUTTON", m_text, style, CRect(), parentWindow, kButtonId)) return 0;
    // The constructor already set bsDown. This call exists so that Uncheck clears the rest of the
    // group now that window styles can be read.
    if (isRadio() && (m_state & bsCheckedAtCreation)) setCheck(1);
    return 1;
}

LRESULT IButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A non-zero result reports the background as erased, so the default erase never runs before
    // Draw.
    if (message == WM_ERASEBKGND) return 1;
    return IComponent::WindowProc(message, wParam, lParam);
}

void IButton::setCheck(int checked) {
    // Push buttons ignore it. Unchecking a radio button leaves its group alone.
    if (!isToggle()) return;
    changeState(bsDown, checked != 0);
    if (checked && isRadio()) Uncheck();
}

// The group runs from the last radio button at or before this one that
// starts a group (else the first radio button) to the next one that does.
// In a tool bar all radio buttons are one group.
void IButton::Uncheck() {
    IComponent* parent = getParent();
    // Only siblings held in an IContainer are searched; otherwise nothing is unchecked.
    if (!isRadio() || !parent || !parent->IsKindOf(RUNTIME_CLASS(IContainer))) return;
    auto* container = static_cast<IContainer*>(parent);
    bool oneGroup = ComponentRoles::toolBar.matches(container);
    auto startsGroup = [oneGroup](IButton* radio) { return !oneGroup && StartsGroup(radio); };
    // If self is negative, both loops run zero times.
    int self = container->indexof(this);
    int start = -1;
    // Example: [A radio starting a group, a label, B radio, C radio starting a group, D radio].
    // For D the scan sets start to 0 and then to 3, so only C is cleared. For B start stays 0, A
    // is cleared and the scan stops at C.
    for (int i = 0; i <= self; ++i) {
        IButton* radio = RadioButtonOf(container->getComponent(i));
        if (radio && (start < 0 || startsGroup(radio))) start = i;
    }
    for (int i = start; i >= 0 && i < container->countComponents(); ++i) {
        IButton* radio = RadioButtonOf(container->getComponent(i));
        if (!radio) continue;
        // The starting button itself is included even though it starts a group.
        if (i != start && startsGroup(radio)) break;
        // setCheck(0) only clears bsDown and does not call Uncheck, so there is no recursion.
        if (radio != this) radio->setCheck(0);
    }
}

// The dialog group: the sibling windows from the last one with WS_GROUP at
// or before this window up to the next one with WS_GROUP.
void IButton::Unfocus() {
    HWND window = getHandle();
    if (!window) return;
    HWND first = window;
    // Walks backwards through the sibling windows until one has WS_GROUP or there is no previous
    // sibling.
    while (!(GetWindowLongA(first, GWL_STYLE) & WS_GROUP)) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (!previous) break;
        first = previous;
    }
    for (HWND item = first; item; item = GetWindow(item, GW_HWNDNEXT)) {
        if (item != first && (GetWindowLongA(item, GWL_STYLE) & WS_GROUP)) break;
        SetWindowTabStop(item, item == window);
    }
}

void IButton::sendAction(int x, int y) {
    IEvent event(this, evAction, getHandle());
    // Mouse presses pass the press position; key operations pass 0, 0.
    event.x = x;
    event.y = y;
    handleEvent(&event);
}

int IButton::press(int x, int y) {
    HWND window = getHandle();
    // Refuses while any window holds the mouse capture, including this button's own.
    if (isGreyed() || !window || GetCapture()) return 0;
    if (!CRect(getClientRect()).PtInRect(CPoint(x, y))) return 0;
    if (isCheckBox()) {
        changeState(bsDown, !isDown());
        // Returns right after sendAction, because the handler may have deleted the button.
        sendAction(x, y);
        return 1;
    }
    changeState(bsDown | bsFocus, true);
    // Uncheck returns at once for buttons that are not radio buttons.
    Uncheck();
    if (isRadio())
        sendAction(x, y);
    else
        SetCapture(window);
    return 1;
}

int IButton::pressEvent(UINT message, WPARAM wParam, LPARAM lParam) {
    IEvent event(this, evMouseDown, getHandle());
    // key is 2 for a double click and 1 otherwise. flag marks the right button, which mouseDown
    // ignores. Casting to short keeps positions left of or above the window negative.
    event.key = (message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK) ? 2 : 1;
    event.flag = message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK;
    event.x = static_cast<short>(LOWORD(lParam));
    event.y = static_cast<short>(HIWORD(lParam));
    event.result = static_cast<LONG_PTR>(wParam);
    return handleEvent(&event);
}

// A disabled button keeps the press from the native button too, which would
// take the focus.
int IButton::mouseDown(IEvent* event, int x, int y) {
    if (isGreyed()) event->passOn = false;
    if (event->flag) return 0; // the right button does nothing
    return press(x, y);
}

int IButton::mouseDrag(IEvent*, int x, int y) {
    HWND window = getHandle();
    if (isGreyed() || !isPush() || !window || GetCapture() != window) return 0;
    // The button pops up when the pointer leaves it and goes down again when the pointer returns,
    // so releasing outside raises nothing.
    changeState(bsDown, CRect(getClientRect()).PtInRect(CPoint(x, y)) != 0);
    return 1;
}

int IButton::mouseUp(IEvent* event, int x, int y) {
    HWND window = getHandle();
    if (isGreyed() || event->flag || !window) return 0;
    bool heldCapture = GetCapture() == window;
    // The capture is released even when no action follows.
    if (heldCapture) ReleaseCapture();
    if (!isPush() || !isDown()) return 0;
    changeState(bsDown, false);
    // Only a press that began here with the mouse holds the capture. A push button pressed by a
    // key and released by the mouse just pops up.
    if (heldCapture) sendAction(x, y);
    return 1;
}

int IButton::mouseEnter(IEvent*, int, int) {
    // Only flat, non-greyed buttons change their look on hover.
    if (isFlat() && !isGreyed()) invalidate();
    return 0;
}

int IButton::mouseExit(IEvent*, int, int) {
    if (isFlat() && !isGreyed()) invalidate();
    return 0;
}

bool IButton::operatedBy(int key) const {
    // Example: Enter on a check box gives false, and Space on an IButton2 (bfNoKeys) gives false.
    bool operatingKey = key == VK_SPACE || (key == VK_RETURN && isPush());
    return operatingKey && !isGreyed() && !(m_flags & bfNoKeys);
}

// Space presses a button (Enter too for push buttons); the native button
// never sees the keys it would act on a second time.
int IButton::keyDown(IEvent* event, int key) {
    if (!operatedBy(key)) return 0;
    event->passOn = false;
    // The repeat is still swallowed, but a held key does not flip a check box again.
    if (IsAutoRepeat(event)) return 1;
    // A check box flips on key down and reports on key up. Push and radio buttons just go down.
    changeState(bsDown, isCheckBox() ? !isDown() : true);
    return 1;
}

int IButton::keyUp(IEvent* event, int key) {
    if (!operatedBy(key)) return 0;
    event->passOn = false;
    if (isCheckBox()) {
        sendAction(0, 0);
    } else if (isPush() && isDown()) {
        changeState(bsDown, false);
        sendAction(0, 0);
    }
    return 1;
}

int IButton::gotFocus(IEvent*) {
    changeState(bsFocus, true);
    // A radio button that gains the focus checks itself, clears its group and becomes its dialog
    // group's only tab stop. No evAction is raised here.
    if (isRadio() && !isGreyed()) {
        Uncheck();
        changeState(bsDown, true);
        Unfocus();
    }
    return 0;
}

int IButton::lostFocus(IEvent*) {
    changeState(bsFocus, false);
    return 0;
}

// No text or images, so once it has a window it measures 20 x 20.
IButton1::IButton1() : IButton(bfPush, nullptr, nullptr, nullptr, nullptr, nullptr) {}

IButton2::IButton2(const char* text, HBITMAP normal, HBITMAP pressed, HBITMAP third,
                   HBITMAP disabled)
    : IButton(bfPush | bfNoKeys, text, normal, pressed, third, disabled) {}

IButton3::IButton3(const char* text, HBITMAP normal, HBITMAP pressed, HBITMAP third,
                   HBITMAP disabled)
    : IButton(bfPush | bfFlat, text, normal, pressed, third, disabled) {}

SIZE IButton3::preferredSize(RECT space) {
    SIZE result = IButton::preferredSize(space);
    // Without a window the base returns 0 x 0, and the separator width is not applied.
    if ((m_state & bsSeparator) && result.cx) result.cx = 6;
    return result;
}

bool IButton3::setFocus() { return false; }

// Left presses are handled here, so the native button never takes the
// focus; right presses are swallowed.
LRESULT IButton3::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The native button never sees the press, so it cannot take the focus.
        press(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        return 0;
    case WM_LBUTTONUP:
        // The release still goes on to the base procedure, after a repaint is requested.
        invalidate();
        return IButton::WindowProc(message, wParam, lParam);
    default:
        return IButton::WindowProc(message, wParam, lParam);
    }
}

IButton4::IButton4(const char* text, HBITMAP normal, HBITMAP pressed, HBITMAP third,
                   HBITMAP disabled)
    : IButton(bfPush | bfFlat, text, normal, pressed, third, disabled) {}

// Image above text; not cached.
SIZE IButton4::preferredSize(RECT) {
    // Measured afresh on every call; m_cachedSize is not used.
    if (!getHandle()) return {0, 0};
    SIZE result = imageExtent(10);
    if (!m_text.IsEmpty()) {
        SIZE text = textExtent();
        // Example: a 32 x 32 bitmap gives 42 x 42. Text measuring 30 x 13 makes the height 42 + 13
        // + 2 = 57 and the width stays 42. With text only the size is 38 x 17.
        result.cy += text.cy + (result.cy ? 2 : 4);
        if (text.cx + 8 > result.cx) result.cx = text.cx + 8;
    }
    return withoutEmptySides(result);
}

cOwnerDrawButton::cOwnerDrawButton(const char* text, HBITMAP normal, HBITMAP pressed, HBITMAP third,
                                   HBITMAP disabled)
    : IButton(bfPush | bfFlat, text, normal, pressed, third, disabled) {}

void cOwnerDrawButton::onOwnerDraw(CDC*, const RECT&) {}

ICheckbox::ICheckbox(const char* text, bool checked) : ICheckbox(bfCheck, text, checked) {}

ICheckbox::ICheckbox(unsigned flags, const char* text, bool checked)
    : IButton(flags, text, nullptr, nullptr, nullptr, nullptr) {
    // Replaces the whole state word. The check box then starts down; create does not call setCheck
    // for check boxes.
    if (checked) m_state = bsCheckedAtCreation | bsDown;
}

LRESULT ICheckbox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        // All four press messages become evMouseDown events. Right presses carry flag set, and
        // mouseDown ignores them.
        pressEvent(message, wParam, lParam);
        return 0;
    default:
        return IButton::WindowProc(message, wParam, lParam);
    }
}

ICheckbox1::ICheckbox1() : ICheckbox(bfCheck, nullptr, false) {}

ICheckbox2::ICheckbox2(const char* text, bool checked)
    : ICheckbox(bfCheck | bfNoKeys, text, checked) {}

ICheckbox3::ICheckbox3(const char* text, bool checked)
    : ICheckbox(bfCheck | bfFlat, text, checked) {}

IRadiobutton::IRadiobutton(const char* text, bool startsGroup, bool checked)
    : IRadiobutton(bfRadio, text, startsGroup, checked) {}

IRadiobutton::IRadiobutton(unsigned flags, const char* text, bool startsGroup, bool checked,
                           HBITMAP normal, HBITMAP pressed)
    : IButton(flags | (startsGroup ? bfGroup : 0u), text, normal, pressed, nullptr, nullptr) {
    if (checked) m_state = bsCheckedAtCreation | bsDown;
}

IRadiobutton1::IRadiobutton1() : IRadiobutton(bfRadio, nullptr, false, false) {}

IRadiobutton2::IRadiobutton2(const char* text, bool startsGroup, bool checked)
    : IRadiobutton(bfRadio | bfNoKeys, text, startsGroup, checked) {}

// The pressed image stays null.
IRadiobutton3::IRadiobutton3(const char* text, bool startsGroup, bool checked, HBITMAP bitmap)
    : IRadiobutton(bfRadio | bfFlat, text, startsGroup, checked, bitmap) {}

cCheck::cCheck(const char* text, bool bold)
    : IButton(bfCheck | bfFlat, text, LoadLibraryBitmap(kBitmapBoxClear),
              LoadLibraryBitmap(kBitmapBoxChecked), nullptr, nullptr),
      m_bold(bold) {
    m_background = kCheckBackground;
}

void cCheck::setFont(HFONT newFont, bool owned) {
    // A non-bold check box, or a null font, is passed through unchanged.
    if (!m_bold || !newFont) {
        IButton::setFont(newFont, owned);
        return;
    }
    LOGFONTA description = {};
    // Copies the given font's description with a bold weight. The given font is deleted if it was
    // owned, since the bold copy replaces it and is owned instead.
    GetObjectA(newFont, sizeof description, &description);
    description.lfWeight = FW_BOLD;
    HFONT bold = CreateFontIndirectA(&description);
    if (owned) DeleteObject(newFont);
    IButton::setFont(bold, true);
}

cRadioCheck::cRadioCheck(const char* text, HBITMAP normal, HBITMAP pressed)
    : IRadiobutton(bfRadio | bfFlat, text, false, false,
                   normal ? normal : LoadLibraryBitmap(kBitmapBoxClear),
                   normal ? pressed : LoadLibraryBitmap(kBitmapBoxChecked)) {
    m_background = kCheckBackground;
}

iLabel::iLabel(const char* text, HBITMAP bitmap, bool tooltipFromText, int textAlignment,
               int imageAlignment, int borderStyle)
    : IButton3(text, bitmap) {
    m_plain = true;
    // Greys the label and removes its tab stop, so presses and keys do nothing.
    enable(0);
    // With tooltipFromText the same text serves as the tip.
    if (tooltipFromText) setTooltip(text);
    m_textAlign = textAlignment;
    m_imageAlign = imageAlignment;
    m_borderStyle = borderStyle;
}
