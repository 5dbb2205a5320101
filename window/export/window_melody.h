// The melody the window holds, given to its export: the degrees it plays,
// the instrument selected in the list, and the view whose profile made the
// melody, on Earth when the grid's header says where the grid lies, or the
// route whose profile made it.
#pragma once

#include "melody/region.h"
#include "window/export/melody_source.h"

class Conrtol;

class WindowMelody : public MelodySource {
public:
    explicit WindowMelody(const Conrtol& window) : window_(window) {}

    orolune::melody::Degrees degrees() const override;
    int instrument() const override;
    RegionWords region() const override;

private:
    // The route, or the view and, with a header, its box on Earth.
    orolune::melody::Region viewRegion() const;

    const Conrtol& window_;
};
