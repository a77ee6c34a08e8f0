// The control gallery: a window with every button, label, bar and progress
// component of the library in several states, for looking at them.
//
//   ControlGallery.exe                 shows the gallery until it is closed
//   ControlGallery.exe /capture FILE   saves the window's content to FILE
//                                      (a 24-bit BMP) after two seconds, then
//                                      ends; exit code 1 when it could not
//
// It rests the pointer on one control at start, so its tool tip appears
// after a second.
#include "GalleryPanel.h"

#include "core/Panel.h"
#include "framework/CWinApp.h"
#include "framework/CWnd.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const UINT_PTR kCaptureTimer = 1;
const UINT kCaptureDelay = 2000; // the tool tip shows after one second

// Writes the screen area as a bottom-up 24-bit BMP file.
bool SaveScreenArea(const RECT& area, const char* path) {
    int width = area.right - area.left, height = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    SelectObject(memory, previous);
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    int rowSize = (width * 3 + 3) & ~3;
    std::vector<unsigned char> pixels(static_cast<size_t>(rowSize) * height);
    GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
              DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    bool written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                   std::fwrite(&info, sizeof info, 1, out) == 1 &&
                   std::fwrite(pixels.data(), pixels.size(), 1, out) == 1;
    return std::fclose(out) == 0 && written;
}

// The top-level window: the gallery fills its client area.
class GalleryWindow : public CWnd {
public:
    explicit GalleryWindow(const char* capturePath) : m_capturePath(capturePath) {}
    ~GalleryWindow() override { delete m_gallery.panel; }

    bool open() {
        CString windowClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                                  GetSysColorBrush(COLOR_BTNFACE));
        if (!CreateEx(0, windowClass, "Velmar control gallery", WS_OVERLAPPEDWINDOW, 40, 40, 820,
                      560, nullptr, nullptr))
            return false;
        m_gallery = BuildGallery();
        if (!m_gallery.panel->create(m_hWnd)) return false;
        m_gallery.panel->createComponents();
        fitToGallery();
        ShowWindow(m_hWnd, SW_SHOW);
        UpdateWindow(m_hWnd);
        m_gallery.focused->setFocus();
        restPointerOn(m_gallery.tipTarget);
        if (m_capturePath) SetTimer(m_hWnd, kCaptureTimer, kCaptureDelay, nullptr);
        return true;
    }

    int exitCode = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_SIZE:
            layOut();
            return 0;
        case WM_TIMER:
            if (wParam == kCaptureTimer) capture();
            return 0;
        case WM_DESTROY:
            PostQuitMessage(exitCode);
            return 0;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }

private:
    void layOut() {
        if (!m_gallery.panel) return;
        RECT client;
        GetClientRect(m_hWnd, &client);
        m_gallery.panel->setWindowPos(0, 0, client.right, client.bottom, 1, 1);
    }

    // The window as large as the gallery's minimum, so no section is
    // stretched.
    void fitToGallery() {
        SIZE content = m_gallery.panel->minimumSize();
        RECT frame = {0, 0, content.cx, content.cy};
        AdjustWindowRectEx(&frame, GetWindowLongA(m_hWnd, GWL_STYLE), FALSE, 0);
        SetWindowPos(m_hWnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER);
        layOut();
    }

    void restPointerOn(IComponent* component) {
        RECT place = component->getWindowRect();
        POINT middle = {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        SetCursorPos(middle.x, middle.y);
        ScreenToClient(component->getHandle(), &middle);
        component->postMessage(WM_MOUSEMOVE, 0, MAKELPARAM(middle.x, middle.y));
    }

    void capture() {
        KillTimer(m_hWnd, kCaptureTimer);
        RECT client;
        GetClientRect(m_hWnd, &client);
        MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
        exitCode = SaveScreenArea(client, m_capturePath) ? 0 : 1;
        DestroyWindow();
    }

    const char* m_capturePath; // null: stay until closed
    Gallery m_gallery = {nullptr, nullptr, nullptr};
};

class GalleryApp : public CWinApp {
public:
    GalleryApp() : CWinApp("ControlGallery") {}

    bool InitInstance() override {
        const char* capturePath = nullptr;
        if (__argc == 3 && std::strcmp(__argv[1], "/capture") == 0) capturePath = __argv[2];
        m_window = new GalleryWindow(capturePath);
        if (!m_window->open()) return false;
        m_hMainWnd = m_window->m_hWnd;
        return true;
    }

    int ExitInstance() override {
        int code = m_window ? m_window->exitCode : 1;
        delete m_window;
        return code;
    }

private:
    GalleryWindow* m_window = nullptr;
};

GalleryApp theApp;

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return AfxWinMain(instance); }
