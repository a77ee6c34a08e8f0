// The numbers of the diagnostic window protocol, shared by the installer,
// which sends lines, and the diagnostics viewer, which receives them. A
// receiver is a top-level window of class kDiagnosticTargetClass that answers
// the handshake message with kDiagnosticHandshakeAnswer; it then gets each
// line by WM_COPYDATA (data identifier 0, the terminating NUL included).
#pragma once

#include <windows.h>

inline constexpr char kDiagnosticTargetClass[] = "ErrTarget";
inline constexpr UINT kDiagnosticHandshakeMessage = 0x05A9;
inline constexpr WPARAM kDiagnosticHandshakeWParam = 0x39485769;
inline constexpr LPARAM kDiagnosticHandshakeLParam = 0x24965967;
inline constexpr LRESULT kDiagnosticHandshakeAnswer = 0x26872357;
