// What finishing the wizard leaves for the installation run: the command
// lines of the chosen components, appended to the command list in tree order.
//
//   component      its section's "cmd1", "cmd2", ... as they stand
//   "MAPS" item    copy "<MAPS path as written>" "<mapdst>"
//   a map          copy "<mapsrc>\north.*" "<mapdst>"
//   its components their "cmd" lines with "<map>" standing for the map
//
// An unchecked item adds nothing, and neither does anything below it.
#pragma once

#include "ComponentTree.h"

#include "util/cStringArray.h"

void AppendComponentCommands(const ComponentTree& tree, cStringArray& commands);
