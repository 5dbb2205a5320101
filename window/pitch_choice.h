// The pitch mapping the window plays in: relative, each region scaled to its
// own lowest and highest altitude (the default, as the window was designed),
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
class QMenu;

namespace pitch_choice {

using Kind = orolune::melody::PitchMapping::Kind;

// The kept choice; relative when none is kept or it cannot be read.
Kind kept();
void keep(Kind kind);

// Whether the key switches the mapping: A, without modifiers.
bool isSwitchKey(const QKeyEvent& event);

// Adds the check entry for absolute pitch to a context menu, checked while
// the window plays in it; choosing it switches the window's mapping.
QAction* addMenuEntry(QMenu& menu, Conrtol& window);

}  // namespace pitch_choice
