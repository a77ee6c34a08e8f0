/*
 * Builds toolbars from bitmap resources. Each strip is loaded and cut into equal-width images,
 * which join one or two owned image lists. Every new image gets an IButton3 that is added to the
 * panel under "north". Once a second list exists it receives an image for every strip the first
 * list receives, so the two lists keep the same image indices. The per-index setters find their
 * button through button(), which filters out components that are not buttons, and then change its
 * flags, state, check or tip.
 */
#include "widgets/IToolBar.h"

#include "core/ComponentRoles.h"
#include "core/IFlowLayout.h"
#include "core/IToolbarLayout.h"
#include "framework/CWinApp.h"
#include "util/cText.h"
#include "widgets/ImageStrip.h"

#include <cstring>

IMPLEMENT_DYNAMIC(IToolbarSeparator, IButton3)
IMPLEMENT_DYNAMIC(IToolBar, IPanel)

namespace {

// setKind gives check boxes and radio buttons this background, while push buttons get the system
// button face.
const COLORREF kToggleBackground = RGB(224, 224, 224);

// Registered while the library loads (one DLL): radio buttons of a bar are
// one group.
const bool g_toolBarRole = (ComponentRoles::toolBar.runtimeClass = RUNTIME_CLASS(IToolBar), true);

// Uses the running application object's instance, or the executable's own module handle when there
// is no application object or it has no instance yet. The first constructor looks its strips up
// there.
HINSTANCE ProgramModule() {
    CWinApp* app = AfxGetApp();
    return app && app->m_hInstance ? app->m_hInstance : GetModuleHandleA(nullptr);
}

// A resource id of 0 stands for no strip, and the loader is not called.
HBITMAP LoadStrip(HINSTANCE module, UINT strip) {
    return strip ? LoadBitmapA(module, MAKEINTRESOURCEA(strip)) : nullptr;
}

// Appends the strip to the list, or makes the list from it.
void TakeStrip(HIMAGELIST& list, HBITMAP strip, int imageWidth, COLORREF transparent) {
    if (!strip) return;
    // Only the first strip fixes the image width. Later strips are split by the list's own image
    // size, so imageWidth no longer matters once the list exists.
    if (list)
        ImageList_AddMasked(list, strip, transparent);
    else
        list = CreateImageStrip(strip, imageWidth, transparent);
}

} // namespace

IToolbarSeparator::IToolbarSeparator() {
    // The button is disabled first, and then the separator bit is added to whatever state the base
    // constructor left.
    enable(0);
    setState(getState() | bsSeparator);
}

IToolBar::IToolBar(UINT strip, void* unused, int imageCount, UINT secondStrip, COLORREF transparent)
    : IToolBar(ProgramModule(), strip, unused, imageCount, secondStrip, transparent) {}

IToolBar::IToolBar(HINSTANCE module, UINT strip, void* unused, int imageCount, UINT secondStrip,
                   COLORREF transparent)
    : IPanel(new IToolbarLayout(0, 0)) {
    addButtons(module, strip, unused, imageCount, secondStrip, transparent);
}

IToolBar::~IToolBar() {
    removeAll(); // the buttons draw from the lists
    if (m_first) ImageList_Destroy(m_first);
    if (m_second) ImageList_Destroy(m_second);
}

// 1. The strip goes to the first list (made from it when there is none yet);
//    the image width is the strip's width over the image count.
// 2. The second list takes the second strip, or the first strip again when
//    there is none, once it exists or when the bar starts with two strips.
// 3. One button for each new image.
void IToolBar::addButtons(HINSTANCE module, UINT strip, void*, int imageCount, UINT secondStrip,
                          COLORREF transparent) {
    // A count of zero or less would divide by zero below, so nothing is loaded.
    if (imageCount <= 0) return;
    // This is the number of images already in the first list, and the new buttons start at this
    // index. Example: a first call with a 96-pixel strip and 6 images gives a width of 16 and
    // buttons 0 to 5. A second call that adds a 64-pixel strip of 4 images then makes buttons 6 to
    // 9.
    int before = m_first ? ImageList_GetImageCount(m_first) : 0;
    HBITMAP first = LoadStrip(module, strip);
    if (!first) return;
    int imageWidth = StripWidth(first) / imageCount;
    TakeStrip(m_first, first, imageWidth, transparent);
    // A second list can only be started while the first list is still empty. When the second strip
    // fails to load, the first strip fills the second list instead, so the indices still match.
    if (m_second || (before == 0 && secondStrip)) {
        HBITMAP second = secondStrip ? LoadStrip(module, secondStrip) : nullptr;
        TakeStrip(m_second, second ? second : first, imageWidth, transparent);
        if (second) DeleteObject(second);
    }
    // Each list keeps its own copy, so the loaded bitmaps are released once both lists have taken
    // them.
    DeleteObject(first);
    // m_first stays null when the strip yields no list, and then no buttons are made. Example: a
    // 5-pixel strip with 6 images gives an image width of 0.
    if (m_first) addButtonsFrom(before);
}

void IToolBar::addButtonsFrom(int firstImage) {
    int width = 0, height = 0;
    // Every button uses the first list's image size, which the first strip fixed, and receives
    // both lists together with its own image index.
    ImageList_GetIconSize(m_first, &width, &height);
    int count = ImageList_GetImageCount(m_first);
    for (int image = firstImage; image < count; ++image) {
        auto* button = new IButton3();
        button->setImage(m_first, m_second, width, height, image);
        add("north", button, nullptr);
    }
}

IButton* IToolBar::button(int index) {
    IComponent* component = getComponent(index);
    // A component that is not an IButton gives null, so every per-index setter below does nothing
    // for it.
    return component && component->IsKindOf(RUNTIME_CLASS(IButton))
               ? static_cast<IButton*>(component)
               : nullptr;
}

void IToolBar::setKind(int index, unsigned flags, COLORREF background) {
    if (IButton* target = button(index)) {
        // Flags are replaced, not merged: turning a check box into a push button drops bfCheck.
        target->setFlags(flags);
        target->setBackground(background);
    }
}

void IToolBar::setPushButton(int index) { setKind(index, bfFlat, GetSysColor(COLOR_BTNFACE)); }

void IToolBar::setCheckbox(int index) { setKind(index, bfFlat | bfCheck, kToggleBackground); }

void IToolBar::setRadiobutton(int index) { setKind(index, bfFlat | bfRadio, kToggleBackground); }

void IToolBar::setRadiobutton() {
    // Separators become radio buttons too, but setKind leaves their disabled state and separator
    // bit alone.
    for (int index = 0; index < countComponents(); ++index) setRadiobutton(index);
}

void IToolBar::setSeparator(int index, int on) {
    IButton* target = button(index);
    if (!target) return;
    if (on) target->enable(0);
    unsigned short state = target->getState();
    target->setState(on ? state | bsSeparator : state & ~bsSeparator);
}

void IToolBar::setCheck(int index) { setCheck(index, 1); }

void IToolBar::setCheck(int index, int on) {
    if (IButton* target = button(index)) target->setCheck(on);
}

int IToolBar::getCheck(int index) {
    IButton* target = button(index);
    return target ? target->getCheck() : 0;
}

int IToolBar::getCheck() {
    for (int index = 0; index < countComponents(); ++index) {
        IButton* target = button(index);
        // Only radio buttons count, so an earlier checked check box is skipped, and the lowest
        // checked index wins.
        if (target && (target->getFlags() & bfRadio) && target->getCheck()) return index;
    }
    return -1;
}

void IToolBar::setEnable(int index, int on) {
    if (IButton* target = button(index)) target->enable(on);
}

void IToolBar::setTooltip(int index, const char* text) {
    if (IButton* target = button(index)) target->setTooltip(text);
}

void IToolBar::setTooltips(int first, const char* texts) {
    cText tips(texts);
    tips.setDelimiters(";");
    // Example: first 3 with "A;-" gives button 3 the tip "A" and button 4 an empty tip. The walk
    // also stops at the first empty token.
    for (int index = first; index < countComponents(); ++index) {
        cText tip = tips.nextToken(1);
        if (tip.getLength() == 0) break;
        setTooltip(index, std::strcmp(tip, "-") == 0 ? "" : static_cast<const char*>(tip));
    }
}

void IToolBar::setShadowInvisible(int on) {
    for (int index = 0; index < countComponents(); ++index) {
        IButton* target = button(index);
        if (!target) continue;
        unsigned flags = target->getFlags();
        target->setFlags(on ? flags | bfFlat : flags & ~bfFlat);
    }
}

void IToolBar::alignment(int value) { setLayout(new IFlowLayout(value, 1, 0, 0)); }
