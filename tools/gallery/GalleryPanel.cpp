/*
 * Builds the gallery content from library controls. Small subclasses fill lists, trees, sliders
 * and progress bars in create, once their windows exist. Helper templates set a tool tip, a
 * pressed state or a disabled state and hand back the same pointer, so they nest inside
 * initializer lists, while Row, Rows and Section compose flow and border layouts into framed
 * sections. BuildGallery puts eleven sections into one grid panel and reports, through the Gallery
 * fields, the button to focus and the button to rest the pointer on.
 */
#include "GalleryPanel.h"

#include "controls/IBar.h"
#include "controls/IButton.h"
#include "controls/IChoice.h"
#include "controls/ILabel.h"
#include "controls/IList.h"
#include "controls/IScrollbar.h"
#include "controls/ISlider.h"
#include "controls/IStatic.h"
#include "controls/ITextComponent.h"
#include "controls/ITree.h"
#include "controls/LibraryResources.h"
#include "controls/sProgressBar.h"
#include "controls/sRichEdit.h"
#include "core/IBorderLayout.h"
#include "core/IGridLayout.h"
#include "core/IFlowLayout.h"
#include "core/IPanel.h"
#include "core/Panel.h"
#include "framework/CDC.h"
#include "framework/CWnd.h"
#include "util/cBuffer.h"
#include "widgets/IToolBar.h"
#include "widgets/cLed.h"
#include "widgets/iBitmap.h"

#include <initializer_list>
#include <vector>

namespace {

// Paints a colour swatch: the content of an owner-drawn button.
class SwatchButton : public cOwnerDrawButton {
public:
    explicit SwatchButton(COLORREF colour) : m_colour(colour) {}
    // Asks for a fixed 40 x 24 whatever bounds it is offered.
    SIZE preferredSize(RECT) override { return {40, 24}; }
    // Shrinks the content by 2 pixels on each side, fills it, then frames it in black on top; a 40
    // x 24 content area gives a 36 x 20 swatch.
    void onOwnerDraw(CDC* dc, const RECT& content) override {
        RECT swatch = content;
        InflateRect(&swatch, -2, -2);
        dc->FillSolidRect(swatch, m_colour);
        FrameRect(*dc, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }

private:
    COLORREF m_colour;
};

// A progress bar that shows a fixed percentage once its window exists.
class PercentBar : public sProgressBar {
public:
    explicit PercentBar(int percent) : sProgressBar(0, 16), m_percent(percent) {}
    // Sets the range before the position, so the stored number is read against 0..100; 40 fills
    // four tenths of the bar. A failed create returns 0 and sets nothing.
    int create(HWND parentWindow) override {
        if (!sProgressBar::create(parentWindow)) return 0;
        setRange(0, 100);
        setPosition(m_percent);
        return 1;
    }

private:
    int m_percent;
};

// A tree of checks with three levels, filled once its window exists.
class ComponentTree : public ITreeChecks {
public:
    // Harbor Atlas holds Maps (Coast, Inland) and Manual, and Samples is a second root; Inland and
    // Samples get setCheck calls with different flags. Expanding the product and Maps shows all
    // three levels.
    int create(HWND parentWindow) override {
        if (!ITreeChecks::create(parentWindow)) return 0;
        HTREEITEM product = add("Harbor Atlas", nullptr);
        HTREEITEM maps = add("Maps", product);
        add("Coast", maps);
        setCheck(add("Inland", maps), 0, false, true);
        add("Manual", product);
        HTREEITEM samples = add("Samples", nullptr);
        setCheck(samples, 0, true, false);
        expand(product, TVE_EXPAND);
        expand(maps, TVE_EXPAND);
        return 1;
    }

private:
    // A checked item with data, so it counts as a part of its own.
    HTREEITEM add(const char* text, HTREEITEM parent) {
        HTREEITEM item = addItem(text, 1, 1, parent);
        setItemData(item, 1);
        return item;
    }
};

// A control whose minimum size, which the layouts go by, is its preferred one.
template <typename T> class Preferred : public T {
public:
    using T::T;
    // The empty rectangle gives preferredSize no bounds to fit; using T::T keeps each wrapped
    // control's own constructor arguments.
    SIZE minimumSize() override { return this->preferredSize(RECT{}); }
};

// A list filled once its window exists, with some items selected.
class FilledList : public Preferred<IList> {
public:
    // The lists are copied into vectors because an initializer list's storage ends with the call;
    // the strings themselves must outlive the list.
    FilledList(int rows, bool multiple, std::initializer_list<const char*> items,
               std::initializer_list<int> selected)
        : Preferred<IList>(rows, multiple, false), m_items(items), m_selected(selected) {}
    int create(HWND parentWindow) override {
        // Items go in first, then the selection by index, then the list scrolls to its first item.
        if (!IList::create(parentWindow)) return 0;
        for (const char* item : m_items) addItem(item);
        for (int index : m_selected) select(index);
        ensureVisible(0);
        return 1;
    }

private:
    std::vector<const char*> m_items;
    std::vector<int> m_selected;
};

// A slider standing at a position once its window exists.
template <typename T> class PlacedSlider : public Preferred<T> {
public:
    PlacedSlider(int orientation, int position, bool noTicks)
        : Preferred<T>(orientation, 0, 10, false, noTicks, true), m_position(position) {}
    int create(HWND parentWindow) override {
        // setPos runs only after the base created its window; a failed create returns 0.
        if (!T::create(parentWindow)) return 0;
        this->setPos(m_position);
        return 1;
    }

private:
    int m_position;
};

// Font 0 is Arial; the colour table starts with an empty entry, so \cf1 picks the red 200/32/32;
// \fs16 is in half-points, so 8 points.
const char kRichSample[] = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
                           "{\\colortbl;\\red200\\green32\\blue32;}\\f0\\fs16 "
                           "An {\\b RTF} document with {\\i italic} and "
                           "{\\cf1 coloured} words.\\par}";

// Tipped, Pressed and Disabled change one component and return the same pointer, so they can wrap
// a new expression inside the lists below.
template <typename T> T* Tipped(T* component, const char* tip) {
    component->setTooltip(tip);
    return component;
}

template <typename T> T* Pressed(T* button) {
    // ORs bsDown into the current state, keeping any bits already set.
    button->setState(button->getState() | bsDown);
    return button;
}

template <typename T> T* Disabled(T* component) {
    component->enable(0);
    return component;
}

// Components side by side, left-aligned, each as large as the largest.
IPanel* Row(std::initializer_list<IComponent*> components, int gap = 4) {
    // Row defaults the gap to 4; ToolButtons builds its own flow panel with a gap of 2.
    auto* row = new IPanel(new IFlowLayout(1, 1, gap, 0));
    for (IComponent* component : components) row->add(component, nullptr);
    return row;
}

// Rows one under the other, each as high as it needs, from the top.
IComponent* Rows(std::initializer_list<IComponent*> rows) {
    // Each row gets a border panel with the row in the north and the next panel in the centre; the
    // last panel's centre stays empty. With rows a, b, c: P1 holds a and P2, P2 holds b and P3, P3
    // holds c; P1 is returned. An empty list returns null.
    IContainer* below = nullptr;
    IComponent* top = nullptr;
    for (IComponent* row : rows) {
        auto* rest = new IPanel(new IBorderLayout(0, 6));
        rest->add("n", row, nullptr);
        if (below)
            below->add("c", rest, nullptr);
        else
            top = rest;
        below = rest;
    }
    return top;
}

// A framed section with its title on a separator line.
IStatic* Section(const char* title, IComponent* content) {
    // The heading sits in the north and the content in the centre; Bars and ScrollbarsAndSliders
    // later add children to the section's east and west.
    auto* section = new IStatic(1);
    section->setInsets(6, 4, 6, 8);
    auto* heading = new IBar();
    heading->setText(title);
    section->add("n", heading, nullptr);
    section->add("c", content, nullptr);
    return section;
}

// Also hands back through its reference arguments the Focused button, which the gallery dialog
// gives the focus, and Cancel, on which it rests the pointer.
IStatic* PushButtons(IComponent*& focused, IComponent*& tipTarget) {
    auto* focus = Tipped(new IButton("Focused"), "Has the keyboard focus");
    auto* cancel = Tipped(new IButton("Cancel", LoadLibraryBitmap(kBitmapCancel)),
                          "A push button with a picture");
    focused = focus;
    tipTarget = cancel;
    return Section("Push buttons",
                   Rows({Row({Tipped(new IButton("Normal"), "A push button"), focus,
                              Pressed(new IButton("Pressed")), Disabled(new IButton("Disabled"))}),
                         Row({cancel, new IButton(nullptr, LoadLibraryBitmap(kBitmapCancel)),
                              Tipped(new IButton2("No keys"), "Space and Enter do not press it"),
                              Disabled(new IButton("Off", LoadLibraryBitmap(kBitmapCancel)))})}));
}

IStatic* CheckBoxes() {
    auto* bold = new cCheck("Bold", true);
    bold->setFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), false);
    return Section("Check boxes",
                   Rows({Row({new ICheckbox("Clear"), new ICheckbox("Checked", true),
                              Disabled(new ICheckbox("Disabled", true))}),
                         Row({new ICheckbox3("Flat"), new ICheckbox3("Flat on", true),
                              new cCheck("Option"), Pressed(bold)})}));
}

IStatic* RadioButtons() {
    return Section(
        "Radio buttons",
        Rows({Row({new IRadiobutton("Small", true), new IRadiobutton("Medium", false, true),
                   new IRadiobutton("Large"), Disabled(new IRadiobutton("None"))}),
              Row({new cRadioCheck("Yes"), Pressed(new cRadioCheck("No"))}),
              Row({new IRadiobutton3("Quarter", true, false,
                                     LoadLibraryBitmap(kBitmapProgressStart)),
                   new IRadiobutton3("Half", false, true,
                                     LoadLibraryBitmap(kBitmapProgressHalf))})}));
}

IStatic* ToolButtons() {
    auto* separator = new IButton3();
    // setState replaces the whole state here, unlike Pressed, which ORs bsDown in.
    separator->setState(bsSeparator);
    auto* tools = new IPanel(new IFlowLayout(1, 1, 2, 0));
    // Every element is cast to IComponent* because a braced list in a range-for must have one
    // element type.
    for (IComponent* tool :
         {static_cast<IComponent*>(
              Tipped(new IButton3(nullptr, LoadLibraryBitmap(kBitmapProgressStart)), "A tool")),
          static_cast<IComponent*>(
              Pressed(new IButton3(nullptr, LoadLibraryBitmap(kBitmapProgressHalf)))),
          static_cast<IComponent*>(separator),
          static_cast<IComponent*>(new IButton4("Open", LoadLibraryBitmap(kBitmapProgressMost))),
          static_cast<IComponent*>(
              Pressed(new IButton4("Done", LoadLibraryBitmap(kBitmapProgressDone))))})
        tools->add(tool, nullptr);
    return Section("Tool buttons", Rows({tools, Row({new SwatchButton(RGB(0, 120, 215)),
                                                     new SwatchButton(RGB(200, 32, 32)),
                                                     new SwatchButton(RGB(0, 160, 60))})}));
}

IStatic* Labels() {
    return Section(
        "Labels", Rows({Row({new iLabel("Left", nullptr, false, baLeft, baCenter, 1),
                             new iLabel("Centred", nullptr, false, baCenter, baCenter, 2),
                             new iLabel("Right", nullptr, true, baRight, baCenter, 3)}),
                        Row({new iLabel("Picture and text", LoadLibraryBitmap(kBitmapProgressHalf)),
                             new ILabel("Plain label", laLeft)}),
                        Row({new ILabel("Centred", laCenter), new ILabel("Right", laRight),
                             Disabled(new iLabel("Inert"))})}));
}

IStatic* Bars() {
    auto* captioned = new IBar();
    captioned->setText("Caption on a bar");
    auto* section = Section(
        "Bars and progress bars",
        Rows({Tipped(new PercentBar(0), "Not started"), new IBar(6, false, true),
              Tipped(new PercentBar(40), "40 percent done"), captioned, new PercentBar(100)}));
    section->add("e", new IBar(6, true), nullptr);
    return section;
}

IStatic* TextComponents() {
    // The text area's \r\n is the line break a multiline edit control shows, so it opens on two
    // lines.
    return Section(
        "Text components",
        Rows({Row({new ITextField("Field", 10, false), new ITextFieldHinted("", "folder", false)}),
              Row({new ITextArea("Two lines\r\nof text", 2, 16, true),
                   new sRichEdit(kRichSample, true, true, 0)})}));
}

IStatic* Trees() { return Section("Tree of checks", new ComponentTree()); }

// A 48 x 32 picture in a bitmap file's bytes: a colour ramp with a frame.
iBitmap* RampPicture() {
    // rowBytes is 144, already a multiple of four, so rows need no padding; the headers end at 14
    // + 40 = 54 bytes and bfSize comes to 54 + 144 x 32 = 4662.
    const int width = 48, height = 32, rowBytes = width * 3;
    BITMAPFILEHEADER file = {0x4D42, 0, 0, 0, sizeof file + sizeof(BITMAPINFOHEADER)};
    BITMAPINFOHEADER info = {sizeof info, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    file.bfSize = file.bfOffBits + rowBytes * height;
    cBuffer bytes;
    bytes.Add(&file, sizeof file);
    bytes.Add(&info, sizeof info);
    // With a positive height, row y = 0 is the bottom. Pixels are stored blue, green, red: blue
    // falls from 255 by 5 per column, green rises by 8 per row up to 248, red rises by 5 per
    // column up to 235; frame pixels keep only the red.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool frame = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            BYTE pixel[3] = {static_cast<BYTE>(frame ? 0 : 255 - x * 5),
                             static_cast<BYTE>(frame ? 0 : y * 8), static_cast<BYTE>(x * 5)};
            bytes.Add(pixel, sizeof pixel);
        }
    auto* picture = new iBitmap();
    // init takes the whole file image built above, headers included.
    picture->init(bytes);
    return picture;
}

IStatic* Widgets() {
    auto* steady = new cLed("A steady light");
    steady->setColor(kLedGreen, -1);
    auto* blinking = new cLed("A blinking light");
    blinking->setColor(kLedRed, kLedYellow);
    auto* tools = new IToolBar(AfxGetModuleHandle(), kBitmapLeds, nullptr, 6, 0, RGB(128, 0, 128));
    // Six tips separated by semicolons, as many as the 6 given to the constructor.
    tools->setTooltips(0, "Off;Red;Green;Yellow;Blue;Orange");
    tools->setRadiobutton();
    tools->setCheck(2);
    tools->setSeparator(3, 1);
    return Section("Picture, lights and tool bar",
                   Rows({Row({RampPicture(), steady, blinking}), tools}));
}

IChoice* Choice(bool editable, std::initializer_list<const char*> items, const char* selected) {
    auto* choice = new IChoice(editable, false);
    for (const char* item : items) choice->addItem(item);
    choice->select(selected);
    return choice;
}

// The multiple-choice list selects indices 0, 2 and 3 (Coast, Islands, Rivers); the single one
// selects 1, Deutsch.
IStatic* ChoicesAndLists() {
    return Section(
        "Choices and lists",
        Rows({Row({Tipped(Choice(true, {"C:\\Atlas", "D:\\Maps"}, "D:\\Maps"), "Editable"),
                   Tipped(Choice(false, {"Full", "Compact", "Custom"}, "Compact"), "List only")}),
              Row({new FilledList(3, true, {"Coast", "Inland", "Islands", "Rivers", "Roads"},
                                  {0, 2, 3}),
                   new FilledList(3, false, {"English", "Deutsch", "Nederlands"}, {1})})}));
}

IStatic* ScrollbarsAndSliders() {
    auto* vertical = new PlacedSlider<sSlider>(1, 6, false);
    vertical->setFixedSize(36, 80);
    auto* ticked = new PlacedSlider<sSlider>(0, 4, false); // room for the ticks below
    ticked->setFixedSize(100, 30);
    auto* section =
        Section("Scroll bars and sliders", Rows({new Preferred<IScrollbar>(0, 30, 20, 0, 100),
                                                 ticked, new PlacedSlider<ISlider>(0, 7, true)}));
    // The section's edges hold a second scroll bar on the east and the 36 x 80 slider on the west,
    // around the stacked rows in the centre.
    section->add("e", new Preferred<IScrollbar>(1, 60, 30, 0, 100), nullptr);
    section->add("w", vertical, nullptr);
    return section;
}

} // namespace

Gallery BuildGallery() {
    // focused and tipTarget start null and are filled by PushButtons, the first section added.
    Gallery gallery = {new Panel(), nullptr, nullptr};
    // Eleven sections go into one grid panel, with insets of 6 set on all four sides.
    gallery.panel->setLayout(new IGridLayout(4, 3, 6, 6));
    gallery.panel->setInsets(6, 6, 6, 6);
    gallery.panel->add(PushButtons(gallery.focused, gallery.tipTarget), nullptr);
    gallery.panel->add(CheckBoxes(), nullptr);
    gallery.panel->add(RadioButtons(), nullptr);
    gallery.panel->add(ToolButtons(), nullptr);
    gallery.panel->add(Labels(), nullptr);
    gallery.panel->add(Bars(), nullptr);
    gallery.panel->add(TextComponents(), nullptr);
    gallery.panel->add(Trees(), nullptr);
    gallery.panel->add(Widgets(), nullptr);
    gallery.panel->add(ChoicesAndLists(), nullptr);
    gallery.panel->add(ScrollbarsAndSliders(), nullptr);
    return gallery;
}
