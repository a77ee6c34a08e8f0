// The checks of a script against its product folder: the files that its
// "<cd>" and "<mapsrc>" paths name (copy sources, the licence, the help
// file, the map catalogue), the maps of the catalogue, the "FILESUBST" names
// and the size of every component. The product folder is what the
// installer's own folder ("<cd>") holds beside Ostrand.exe.
#pragma once

#include "ScriptCheck.h"

void CheckProduct(const ScriptModel& model, const std::vector<ComponentLine>& components,
                  const std::string& productDir, CheckResult& result);

// Every regular file below folder, as paths relative to it with "/" between
// names, sorted. Empty when the folder cannot be read.
std::vector<std::string> FilesBelow(const std::string& folder);
