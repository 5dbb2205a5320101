// What each of the window's notes found: what the staff and the region's
// sentence say of notes without an altitude.
#pragma once

#include "melody/note_finds.h"

class Conrtol;

// From the profile that made the melody the window holds, the view's or the
// route's; nothing sampled for the start-up scale, which no profile made.
orolune::melody::NoteFinds noteFinds(const Conrtol& window);
