// The commands of langpack, the language file builder, as one function that
// tests call in-process:
//
//   langpack pack [--cp1251] [--key KEY] LANGUAGES.txt FILE
//   langpack unpack [--utf8] [--key KEY] FILE LANGUAGES.txt
//
// LANGUAGES.txt is the readable form (LanguageText.h), in UTF-8 or code page
// 1251 like a setup script; FILE is the language file that sLocale reads
// with the same content key (none without --key). Messages go to err and
// name the file; the exit codes are scriptpack's (ScriptPackExit).
#pragma once

#include <ostream>
#include <string>
#include <vector>

// args excludes the program name.
int RunLangPack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
