// The setup script's file: its name beside the installer and its content
// key. The installer loads it and the scriptpack tool writes it, so both
// take the two from here.
#pragma once

// The script key: the file's extension and its content key.
inline constexpr char kScriptKey[] = "kzt";
inline constexpr char kScriptFileName[] = "setup.kzt";
