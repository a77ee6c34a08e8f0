/*
 * Creates a top-level window of the receiver class, hidden unless another show mode is passed; its
 * procedure answers the diagnostic handshake only when the window's user data is nonzero, and it
 * records every WM_COPYDATA it gets. The deliveries go into one vector at namespace scope, so
 * every receiver in the process shares it. Each construction and each Clear empty it, and
 * Deliveries and Lines read it.
 */
#include "DiagnosticReceiver.h"

#include "DiagnosticProtocol.h"

namespace {

const char kReceiverClass[] = "errTARGET";

std::vector<DiagnosticReceiver::Delivery> g_deliveries;

LRESULT CALLBACK ReceiverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The constructor stores 1 or 0 here; a silent receiver lets the handshake fall through to
    // DefWindowProcA.
    bool answers = GetWindowLongPtrA(window, GWLP_USERDATA) != 0;
    if (message == kDiagnosticHandshakeMessage && answers && wParam == kDiagnosticHandshakeWParam &&
        lParam == kDiagnosticHandshakeLParam)
        return kDiagnosticHandshakeAnswer;
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // wParam carries the sender's window; the string keeps all cbData bytes, so the trailing
        // NUL stays in.
        g_deliveries.push_back({reinterpret_cast<HWND>(wParam), data->dwData,
                                std::string(static_cast<const char*>(data->lpData), data->cbData)});
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

DiagnosticReceiver::DiagnosticReceiver(bool answersHandshake, int show) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ReceiverProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kReceiverClass;
    RegisterClassA(&windowClass);
    m_window = CreateWindowA(kReceiverClass, "receiver", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(m_window, GWLP_USERDATA, answersHandshake ? 1 : 0);
    ShowWindow(m_window, show);
    g_deliveries.clear();
}

DiagnosticReceiver::~DiagnosticReceiver() { DestroyWindow(m_window); }

const std::vector<DiagnosticReceiver::Delivery>& DiagnosticReceiver::Deliveries() const {
    return g_deliveries;
}

std::vector<std::string> DiagnosticReceiver::Lines() const {
    std::vector<std::string> lines;
    for (const Delivery& delivery : g_deliveries)
        lines.push_back(delivery.bytes.substr(0, delivery.bytes.find('\0')));
    return lines;
}

void DiagnosticReceiver::Clear() { g_deliveries.clear(); }
