// What the melody export saves, as the window gives it: the melody it holds,
// the instrument it plays it in, and words for the region the melody comes
// from. The export knows nothing else of the window, so that any kind of
// region (a view or a route) can be saved the same way.
#pragma once

#include <string>

#include "melody/profile.h"

// A region as the exported files name it.
struct RegionWords {
    std::string description;  // one line recorded in the file
    std::string fileStem;     // the default file name, without its extension
};

class MelodySource {
public:
    virtual ~MelodySource() = default;

    // The melody as scale degrees, as the player sends it.
    virtual orolune::melody::Degrees degrees() const = 0;
    // The General MIDI program, 0 to 127.
    virtual int instrument() const = 0;
    virtual RegionWords region() const = 0;
};
