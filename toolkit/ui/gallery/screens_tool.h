#pragma once

#include "toolkit/ui/gallery/shot_registry.h"

namespace toolkit::ui {

// The screens tool's command line, for a program that has made its
// QApplication, registered the bundled fonts and filled the registry:
//
//   --out FOLDER   draws every shot in every look and both directions into
//                  FOLDER/<shot>-<look>-<ltr|rtl>.png and prints each path on
//                  a line of its own (the default: build/screens)
//   --show [SHOT]  shows one shot (the first one unless named) live in a
//                  window titled with its name, until the program is ended;
//                  --look NAME picks the look (the first one unless named),
//                  --rtl lays it out right to left
//
// Returns the program's exit code: 0, or 2 for an unknown option, shot or look.
int runScreensTool(const ShotRegistry& registry);

}  // namespace toolkit::ui
