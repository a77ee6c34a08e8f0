// The control gallery: a dialog with every button, label, bar, progress, text,
// tree, choice, list, scroll bar and slider component of the library in several
// states, for looking at them, and a progress dialog below it. Both fit a
// screen of 1024 x 768.
//
//   ControlGallery.exe                 shows the gallery until it is closed
//   ControlGallery.exe /capture FILE   saves both windows to FILE (a 24-bit
//                                      BMP) after two seconds, then ends;
//                                      exit code 1 when it could not
//
// It rests the pointer on one control at start, so its tool tip appears
// after a second.
#include "GalleryPanel.h"
#include "ScreenBitmap.h"

#include "controls/sProgress.h"
#include "core/IDialog.h"
#include "core/Panel.h"
#include "framework/CWinApp.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The gallery's dialog. Closing it ends the program; with a capture path it
// saves itself and its progress dialog to that file and closes.
class GalleryDialog : public IDialog {
public:
    GalleryDialog(const Gallery& gallery, const char* capturePath)
        : IDialog(static_cast<HWND>(nullptr), 0, "Velmar control gallery", gallery.panel,
                  static_cast<int>(WS_MINIMIZEBOX), 0),
          m_gallery(gallery), m_capturePath(capturePath) {}
    ~GalleryDialog() override {
        delete m_progress;
        if (m_font) DeleteObject(m_font);
    }

    // Shows the gallery at the top of the screen, a progress dialog below
    // it, the focus on one button and the pointer on another.
    bool open() {
        if (!getHandle()) return false;
        show();
        SetWindowPos(getHandle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        openProgress();
        restPointerOn(m_gallery.tipTarget);
        SetTimer(getHandle(), kArrangeTimer, kArrangeDelay, nullptr);
        if (m_capturePath) SetTimer(getHandle(), kCaptureTimer, kCaptureDelay, nullptr);
        return true;
    }

    int exitCode = 0;

    int handleEvent(IEvent* event) override {
        if (event && event->target == this && event->id == evCancel) {
            destroyWindow();
            return 1;
        }
        if (event && event->target == this && event->id == evWindowDestroy)
            PostQuitMessage(exitCode);
        return IDialog::handleEvent(event);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_TIMER || (wParam != kArrangeTimer && wParam != kCaptureTimer))
            return IDialog::WindowProc(message, wParam, lParam);
        KillTimer(getHandle(), wParam);
        if (wParam == kArrangeTimer)
            placeProgressBelow();
        else
            capture();
        return 0;
    }

private:
    // Made while nothing has the focus, so it disables no window; it shows
    // itself after half a second, three steps of eight done. Its texts are
    // in the Cyrillic code page: a font of that character set shows them.
    void openProgress() {
        LOGFONTA description = {};
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
        description.lfCharSet = RUSSIAN_CHARSET;
        m_font = CreateFontIndirectA(&description);
        SetFocus(nullptr);
        m_progress =
            new sProgress("Copying files", "Copying the product files to the disk.", 8, m_font);
        for (int i = 0; i < 3; ++i) m_progress->step();
    }

    // The progress dialog took the activation when it appeared: the gallery
    // gets it back, with the focus on its button.
    void placeProgressBelow() {
        RECT gallery = getWindowRect();
        SetWindowPos(m_progress->getHandle(), nullptr, gallery.left, gallery.bottom + 10, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetActiveWindow(getHandle());
        m_gallery.focused->setFocus();
    }

    void restPointerOn(IComponent* component) {
        RECT place = component->getWindowRect();
        POINT middle = {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        SetCursorPos(middle.x, middle.y);
        ScreenToClient(component->getHandle(), &middle);
        component->postMessage(WM_MOUSEMOVE, 0, MAKELPARAM(middle.x, middle.y));
    }

    // The gallery and its progress dialog together.
    void capture() {
        RECT area = getWindowRect();
        RECT progress = m_progress->getWindowRect();
        UnionRect(&area, &area, &progress);
        exitCode = SaveAreaBitmap(nullptr, area, m_capturePath) ? 0 : 1;
        destroyWindow();
    }

    static const UINT_PTR kArrangeTimer = 1;
    static const UINT kArrangeDelay = 800; // the progress dialog shows after half a second
    static const UINT_PTR kCaptureTimer = 2;
    static const UINT kCaptureDelay = 2000; // the tool tip shows after one second

    Gallery m_gallery;         // the content; owned as the dialog's child
    const char* m_capturePath; // null: stay until closed
    sProgress* m_progress = nullptr;
    HFONT m_font = nullptr; // the progress dialog's font; owned
};

class GalleryApp : public CWinApp {
public:
    GalleryApp() : CWinApp("ControlGallery") {}

    bool InitInstance() override {
        const char* capturePath = nullptr;
        if (__argc == 3 && std::strcmp(__argv[1], "/capture") == 0) capturePath = __argv[2];
        m_window = new GalleryDialog(BuildGallery(), capturePath);
        m_hMainWnd = m_window->getHandle();
        return m_window->open();
    }

    int ExitInstance() override {
        int code = m_window ? m_window->exitCode : 1;
        delete m_window;
        return code;
    }

private:
    GalleryDialog* m_window = nullptr;
};

GalleryApp theApp;

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return AfxWinMain(instance); }
