// The pitch mapping the window plays in: relative, each region scaled to its
// own lowest and highest altitude (the default),
// or absolute, over the terrain's range, so that one altitude always sounds
// the same. The choice is kept in the user's settings (organisation and
// application "Orolune"), the one thing the window keeps between runs. A
// check entry in a context menu and the key A on the map or the staff switch
// it.
#pragma once

#include "melody/pitch_mapping.h"

class Conrtol;
class QAction;
class QKeyEvent;

namespace pitch_choice {

using Kind = orolune::melody::PitchMapping::Kind;

// The kept choice; relative when none is kept or it cannot be read.
Kind kept();
void keep(Kind kind);

// Whether the key switches the mapping: A, without modifiers.
bool isSwitchKey(const QKeyEvent& event);

// The check entry for absolute pitch, owned by `window`, for its menus (the
// staff's and the map's share it): checked while the window plays in
// absolute pitch, whatever switched it; choosing it switches the mapping.
QAction* makeMenuEntry(Conrtol& window);

}  // namespace pitch_choice
