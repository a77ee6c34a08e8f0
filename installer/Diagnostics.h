// Two services every part of the installer uses: the developer diagnostics
// channel and the message pump for long work on the user-interface thread.
#pragma once

// Hands "<application name>: <text>\r\n" to the first running diagnostic
// window (see DiagnosticProtocol.h) and brings that window forward. Without
// such a window, or when it does not answer the handshake, the line is
// dropped. Never shows anything to the user.
void ReportDiagnostic(const char* text);

// Dispatches the messages waiting in this thread's queue and returns when it
// is empty, so windows stay painted during long work. A WM_QUIT found there is
// left in the queue for the main loop.
void PumpPendingMessages();
