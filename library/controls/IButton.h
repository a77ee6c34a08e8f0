// The button family: push buttons, check boxes and radio buttons are one
// class drawn entirely by the library over an owner-drawn "BUTTON" window.
// The derived classes only choose type and style bits and, for a few, change
// sizing or drawing. Check boxes and radio buttons are toggle buttons: their
// checked state is drawn as a pushed-in button, not as a check mark.
//
//   IButton* ok = new IButton("OK");        // raises evAction when pressed
//   panel->add("e", ok, "ok");
//   ICheckbox* box = new ICheckbox("Show details", true);
//   bool checked = box->getCheck() != 0;
//
// iLabel is an inert flat button that shows a text or a picture.
#pragma once

#include "core/IComponent.h"

#include <commctrl.h>

class CDC;

// Type and style bits of IButton::getFlags.
enum ButtonFlags : unsigned {
    bfPush = 0x1,
    bfCheck = 0x2,             // toggles on press
    bfRadio = 0x4,             // checks on press, unchecks its group
    bfFlat = 0x10000,          // no tab stop or focus rectangle; border while hot or pressed
    bfNoKeys = 0x20000,        // not operated by Space or Enter
    bfGroup = 0x40000,         // a radio button that starts a group (WS_GROUP)
    bfNoFocusRect = 0x80000,   // never draws a focus rectangle
    bfInvertOffset = 0x100000, // inverts the one-pixel press offset of image and text
};

// Bits of IButton::getState.
enum ButtonState : unsigned short {
    bsDisabled = 0x1,
    bsFocus = 0x2,
    bsDown = 0x8, // pressed; checked for check boxes and radio buttons
    bsCheckedAtCreation = 0x40,
    bsSeparator = 0x800, // tool bar separator look (IButton3)
};

// Text and image alignment in the button family. ILabel's codes run the
// other way round (LabelAlignment, ILabel.h).
enum ButtonAlignment : int {
    baLeft = 0,
    baRight = 1,
    baCenter = 2, // an image: centred only without text, else at the left
};

class VELMAR_API IButton : public IComponent {
    DECLARE_DYNAMIC(IButton)
public:
    // Images: normal, pressed, a third one (kept, not drawn), disabled; owned.
    explicit IButton(const char* text = nullptr, HBITMAP normal = nullptr,
                     HBITMAP pressed = nullptr, HBITMAP third = nullptr,
                     HBITMAP disabled = nullptr);

    // Overrides of IComponent.
    // Greys the button and takes it out of the tab order; the native window
    // stays enabled, so tool tips still work.
    void enable(int on) override;
    SIZE minimumSize() override;
    // The images and the text with their margins; cached once a window exists.
    SIZE preferredSize(RECT space) override;
    void setText(const char* newText) override;
    // Only when enabled, visible and enabled as a window; tab stop or not.
    bool setFocus() override;
    int keyDown(IEvent* event, int key) override;
    int keyUp(IEvent* event, int key) override;
    int mouseDown(IEvent* event, int x, int y) override;
    int mouseUp(IEvent* event, int x, int y) override;
    int mouseDrag(IEvent* event, int x, int y) override;
    int mouseEnter(IEvent* event, int x, int y) override;
    int mouseExit(IEvent* event, int x, int y) override;
    int gotFocus(IEvent* event) override;
    int lostFocus(IEvent* event) override;
    int onPaint(IEvent* event) override;
    // An owner-drawn "BUTTON" with control identifier 61442; 0 without a
    // valid parent window.
    int create(HWND parentWindow) override;
    // The background is never erased: Draw paints every pixel.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Overridable operations of the family, in this order.
    // Check boxes and radio buttons only; checking a radio button unchecks
    // the rest of its group.
    virtual void setCheck(int checked);
    virtual void Draw(CDC* dc);
    virtual void DrawButtonText(CDC* dc, const CString& text, const RECT& rect, bool disabled);
    // The frame of a button that is not flat.
    virtual void DrawButton(CDC* dc, const RECT& client);
    // Unchecks the other radio buttons of this one's group.
    virtual void Uncheck();
    // Stores the state word; repaints only when it changes.
    virtual void setState(unsigned short newState);

    // Accessors and settings.
    int getCheck() const { return (m_state & bsDown) ? 1 : 0; }
    unsigned getFlags() const { return m_flags; }
    unsigned short getState() const { return m_state; }
    bool isHot() const { return m_hot; }
    // Changes type and style bits (ButtonFlags) and repaints.
    void setFlags(unsigned flags);
    // Enables the native window itself and repaints.
    void enableWindow(int on);
    // An alternative to the bitmaps: the second list is drawn while the button
    // is not disabled and holds the index, the first otherwise. Not owned.
    void setImage(HIMAGELIST first, HIMAGELIST second, int width, int height, int index);
    // The tip only when not null.
    void setAppearance(const char* tooltip, int textAlignment, int imageAlignment);
    // A ButtonAlignment.
    void setTextAlign(int alignment);
    void setImageAlign(int alignment);
    // 0 none, 1 black frame, 2 raised outside, 3 sunken outside (iLabel only).
    void setBorderStyle(int style);

protected:
    IButton(unsigned flags, const char* text, HBITMAP normal, HBITMAP pressed, HBITMAP third,
            HBITMAP disabled);

    bool isPush() const { return (m_flags & bfPush) != 0; }
    bool isCheckBox() const { return (m_flags & bfCheck) != 0; }
    bool isRadio() const { return (m_flags & bfRadio) != 0; }
    bool isToggle() const { return (m_flags & (bfCheck | bfRadio)) != 0; }
    bool isFlat() const { return (m_flags & bfFlat) != 0; }
    bool isDown() const { return (m_state & bsDown) != 0; }
    // Disabled by enable(0): greyed, out of the tab order and deaf to the
    // mouse and keys, while its window stays enabled for tool tips.
    bool isGreyed() const { return (m_state & bsDisabled) != 0; }
    // Drawn disabled: greyed, or the component itself is not enabled.
    bool looksDisabled();
    // Sets or clears bits of the state word.
    void changeState(unsigned short bits, bool on);
    // Whether the key presses this button: Space, Enter for push buttons,
    // unless the button is disabled or not operated by keys.
    bool operatedBy(int key) const;

    // Sizing steps.
    // The bitmap or list image with its margins; 0 x 0 without one.
    SIZE imageExtent(int bitmapHeightMargin);
    // The text measured on the window; 0 x 0 without text.
    SIZE textExtent();
    // A button without content is 20 x 20: zero sides become 20.
    static SIZE withoutEmptySides(SIZE size);

    // A left press at (x, y): check boxes flip and report at once, radio
    // buttons check and report, push buttons capture the mouse.
    int press(int x, int y);
    // Builds the evMouseDown event of a press message and dispatches it.
    int pressEvent(UINT message, WPARAM wParam, LPARAM lParam);
    // Raises evAction about this button. The handler may delete the button:
    // nothing may touch the object after this call.
    void sendAction(int x, int y);
    // Makes this radio button the only tab stop of its dialog group.
    void Unfocus();

    // Drawing steps (IButtonDraw.cpp).
    // The flat style's border, else DrawButton.
    void drawFrame(CDC* dc, const RECT& client);
    // The flat style's border: sunken while down, raised while hot.
    void drawHotTrackFrame(CDC* dc, const RECT& client);
    // The image for the current state, or null.
    HBITMAP currentImage();
    // Draws the image (bitmap or image list) and the text in the content
    // rectangle, image beside text.
    void drawContent(CDC* dc, RECT content);
    // Draws an image scaled into the rectangle; returns its width.
    void drawImage(CDC* dc, HBITMAP image, const RECT& place);
    bool hasImageListImage() const;
    void drawImageListImage(CDC* dc, int x, int y);
    void drawFocusRect(CDC* dc, const RECT& client);
    // The text's size in the component's font.
    SIZE measureText(CDC* dc, const CString& text);
    // The size of a bitmap, 0 x 0 for none.
    static SIZE bitmapSize(HBITMAP bitmap);
    // One pixel right and down while down (inverted by bfInvertOffset).
    int pressOffset() const;

    unsigned m_flags;                // type and style bits (ButtonFlags)
    unsigned short m_state = 0;      // ButtonState bits
    HIMAGELIST m_imageLists[2] = {}; // alternative to the bitmaps; not owned
    SIZE m_imageSize = {0, 0};       // size of an image of the lists
    int m_imageIndex = -1;           // image of the lists to draw
    int m_textAlign = baCenter;      // a ButtonAlignment
    int m_imageAlign = baCenter;     // a ButtonAlignment
    int m_borderStyle = 0;           // drawn by iLabel only
    bool m_hot = false;              // a flat button drawn hot
    bool m_plain = false;            // disabled, it still draws its image unchanged
};

class VELMAR_API IButton1 : public IButton {
    DECLARE_DYNAMIC(IButton1)
public:
    IButton1();
};

// A push button that Space and Enter do not press.
class VELMAR_API IButton2 : public IButton {
    DECLARE_DYNAMIC(IButton2)
public:
    explicit IButton2(const char* text = nullptr, HBITMAP normal = nullptr,
                      HBITMAP pressed = nullptr, HBITMAP third = nullptr,
                      HBITMAP disabled = nullptr);
};

// A flat tool bar button: never takes the focus, handles presses at the
// window level, and can look like a separator.
class VELMAR_API IButton3 : public IButton {
    DECLARE_DYNAMIC(IButton3)
public:
    explicit IButton3(const char* text = nullptr, HBITMAP normal = nullptr,
                      HBITMAP pressed = nullptr, HBITMAP third = nullptr,
                      HBITMAP disabled = nullptr);

    // A separator is 6 pixels wide.
    SIZE preferredSize(RECT space) override;
    bool setFocus() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Draw(CDC* dc) override;
};

// A flat button with its image above its text.
class VELMAR_API IButton4 : public IButton {
    DECLARE_DYNAMIC(IButton4)
public:
    explicit IButton4(const char* text = nullptr, HBITMAP normal = nullptr,
                      HBITMAP pressed = nullptr, HBITMAP third = nullptr,
                      HBITMAP disabled = nullptr);

    SIZE preferredSize(RECT space) override;
    void Draw(CDC* dc) override;
};

// A flat button whose content a derived class paints in onOwnerDraw.
class VELMAR_API cOwnerDrawButton : public IButton {
    DECLARE_DYNAMIC(cOwnerDrawButton)
public:
    explicit cOwnerDrawButton(const char* text = nullptr, HBITMAP normal = nullptr,
                              HBITMAP pressed = nullptr, HBITMAP third = nullptr,
                              HBITMAP disabled = nullptr);

    void Draw(CDC* dc) override;
    // Paints the content inside the frame; the base paints nothing.
    virtual void onOwnerDraw(CDC* dc, const RECT& content);
};

// A check box: left and right presses are handled here and never reach the
// native button.
class VELMAR_API ICheckbox : public IButton {
    DECLARE_DYNAMIC(ICheckbox)
public:
    explicit ICheckbox(const char* text = nullptr, bool checked = false);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    ICheckbox(unsigned flags, const char* text, bool checked);
};

class VELMAR_API ICheckbox1 : public ICheckbox {
    DECLARE_DYNAMIC(ICheckbox1)
public:
    ICheckbox1();
};

// A check box that Space does not toggle.
class VELMAR_API ICheckbox2 : public ICheckbox {
    DECLARE_DYNAMIC(ICheckbox2)
public:
    explicit ICheckbox2(const char* text = nullptr, bool checked = false);
};

// A flat check box.
class VELMAR_API ICheckbox3 : public ICheckbox {
    DECLARE_DYNAMIC(ICheckbox3)
public:
    explicit ICheckbox3(const char* text = nullptr, bool checked = false);
};

class VELMAR_API IRadiobutton : public IButton {
    DECLARE_DYNAMIC(IRadiobutton)
public:
    explicit IRadiobutton(const char* text = nullptr, bool startsGroup = false,
                          bool checked = false);

protected:
    IRadiobutton(unsigned flags, const char* text, bool startsGroup, bool checked,
                 HBITMAP normal = nullptr, HBITMAP pressed = nullptr);
};

class VELMAR_API IRadiobutton1 : public IRadiobutton {
    DECLARE_DYNAMIC(IRadiobutton1)
public:
    IRadiobutton1();
};

// A radio button that Space does not operate.
class VELMAR_API IRadiobutton2 : public IRadiobutton {
    DECLARE_DYNAMIC(IRadiobutton2)
public:
    explicit IRadiobutton2(const char* text = nullptr, bool startsGroup = false,
                           bool checked = false);
};

// A flat radio button whose bitmap is its normal image.
class VELMAR_API IRadiobutton3 : public IRadiobutton {
    DECLARE_DYNAMIC(IRadiobutton3)
public:
    explicit IRadiobutton3(const char* text = nullptr, bool startsGroup = false,
                           bool checked = false, HBITMAP bitmap = nullptr);
};

// A flat check box drawn as a small box image beside its text, on a light
// grey background; bold makes its font bold.
class VELMAR_API cCheck : public IButton {
    DECLARE_DYNAMIC(cCheck)
public:
    explicit cCheck(const char* text = nullptr, bool bold = false);

    // With bold, the font is replaced by an owned bold copy.
    void setFont(HFONT newFont, bool owned) override;

private:
    bool m_bold; // setFont makes bold copies
};

// A flat radio button with a normal and a pressed image; without a normal
// image it shows the library's box images.
class VELMAR_API cRadioCheck : public IRadiobutton {
    DECLARE_DYNAMIC(cRadioCheck)
public:
    explicit cRadioCheck(const char* text = nullptr, HBITMAP normal = nullptr,
                         HBITMAP pressed = nullptr);
};

// An inert label: a flat button that is always disabled, draws its text
// plainly and can carry a border. Not ILabel (ILabel.h), the "STATIC" label.
class VELMAR_API iLabel : public IButton3 {
    DECLARE_DYNAMIC(iLabel)
public:
    // The bitmap is owned. With tooltipFromText the text is also the tip.
    explicit iLabel(const char* text = nullptr, HBITMAP bitmap = nullptr,
                    bool tooltipFromText = false, int textAlignment = baCenter,
                    int imageAlignment = baCenter, int borderStyle = 0);

    void Draw(CDC* dc) override;
    void DrawButtonText(CDC* dc, const CString& text, const RECT& rect, bool disabled) override;

private:
    void drawBorder(CDC* dc, const RECT& client);
};
