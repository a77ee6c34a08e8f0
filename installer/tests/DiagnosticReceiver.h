// A top-level window in the test process that receives diagnostic lines,
// answering the handshake or staying silent. Its class name is registered in
// mixed case, so the installer must find it ignoring case.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class DiagnosticReceiver {
public:
    struct Delivery {
        HWND sender;
        ULONG_PTR identifier;
        std::string bytes; // all cbData bytes, the NUL included
    };

    explicit DiagnosticReceiver(bool answersHandshake, int show = SW_HIDE);
    ~DiagnosticReceiver();
    DiagnosticReceiver(const DiagnosticReceiver&) = delete;
    DiagnosticReceiver& operator=(const DiagnosticReceiver&) = delete;

    HWND Handle() const { return m_window; }
    // What arrived since construction or the last Clear.
    const std::vector<Delivery>& Deliveries() const;
    // The received texts without their NUL.
    std::vector<std::string> Lines() const;
    void Clear();

private:
    HWND m_window;
};
