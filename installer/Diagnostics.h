// The developer diagnostics channel that every part of the installer uses.
#pragma once

// Hands "<application name>: <text>\r\n" to the first running diagnostic
// window (see DiagnosticProtocol.h) and brings that window forward. Without
// such a window, or when it does not answer the handshake, the line is
// dropped. Never shows anything to the user.
void ReportDiagnostic(const char* text);
