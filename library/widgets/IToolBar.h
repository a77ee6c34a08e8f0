// A row of flat picture buttons cut from a bitmap strip, one button per
// picture, laid out by the toolbar layout. Each button can be made a check
// box, a radio button (all radio buttons of a bar form one group), a plain
// push button or a separator. The first strip is drawn for disabled buttons
// (and where the second lacks an image), the optional second one otherwise.
//
//   IToolBar* bar = new IToolBar(IDB_TOOLS, nullptr, 6, IDB_TOOLS_HOT, RGB(192, 192, 192));
//   bar->setTooltips(0, "Open;Save;-;Print");
//   bar->setSeparator(2, 1);
//   bar->setRadiobutton(4);
//   bar->setRadiobutton(5);
#pragma once

#include "controls/IButton.h"
#include "core/IPanel.h"

// A disabled button without text or images, drawn as a separator.
class VELMAR_API IToolbarSeparator : public IButton3 {
    DECLARE_DYNAMIC(IToolbarSeparator)
public:
    IToolbarSeparator();
};

class VELMAR_API IToolBar : public IPanel {
    DECLARE_DYNAMIC(IToolBar)
public:
    // The strips are bitmap resources of the program (or of the module);
    // second 0 means none. The pointer argument has no effect. Loading
    // failures leave the bar with the buttons made so far.
    IToolBar(UINT strip, void* unused, int imageCount, UINT secondStrip, COLORREF transparent);
    IToolBar(HINSTANCE module, UINT strip, void* unused, int imageCount, UINT secondStrip,
             COLORREF transparent);
    ~IToolBar() override;

    // Appends another strip's pictures and one button for each.
    void addButtons(HINSTANCE module, UINT strip, void* unused, int imageCount, UINT secondStrip,
                    COLORREF transparent);

    // Per button; an index outside the bar is ignored (or answers 0 / -1).
    void setPushButton(int index);
    void setCheckbox(int index);
    void setRadiobutton(int index);
    void setRadiobutton(); // every button
    // On disables the button and draws it as a separator; off only stops
    // the separator look.
    void setSeparator(int index, int on);
    void setCheck(int index);
    void setCheck(int index, int on);
    int getCheck(int index);
    // The first checked radio button, or -1.
    int getCheck();
    void setEnable(int index, int on);
    void setTooltip(int index, const char* text);
    // Texts separated by ";" go to the buttons from first on; "-" gives no
    // tip; the walk ends with the texts or the buttons.
    void setTooltips(int first, const char* texts);
    // Sets or clears the flat style of every button.
    void setShadowInvisible(int on);
    // A flow layout with the alignment (0 centred, 1 left, 2 right) in place
    // of the toolbar layout.
    void alignment(int value);
    int getComponentIndex(IComponent* component) { return indexof(component); }

    IButton* button(int index);
    HIMAGELIST firstImages() const { return m_first; }
    HIMAGELIST secondImages() const { return m_second; }

private:
    void build(HINSTANCE module, UINT strip, int imageCount, UINT secondStrip,
               COLORREF transparent);
    void addButtonsFrom(int firstImage);
    void setKind(int index, unsigned flags, COLORREF background);

    HIMAGELIST m_first = nullptr;  // disabled look and fallback; owned
    HIMAGELIST m_second = nullptr; // enabled look; owned, may be null
};
