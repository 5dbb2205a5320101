// The profile samples the window's notes were made from: what the staff and
// the region's sentence say of notes without an altitude.
#pragma once

#include "window/access/spoken_words.h"

class Conrtol;

// The sample behind each note, from the profile that made the melody; no
// answer for every note of the start-up scale, which no profile made.
NoteSamples noteSamples(const Conrtol& window);
