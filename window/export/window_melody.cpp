/*
 * Reads the window each time it is asked: the degrees and the instrument as they stand, and a
 * region built from the kept route and view. The region's description gains the absolute mapping's
 * text when a route or a view is there.
 */
#include "window/export/window_melody.h"

#include "window/shell/conrtol.h"
#include "window/shell/shown_route.h"
#include "window/toolkit/list_box.h"

orolune::melody::Degrees WindowMelody::degrees() const { return window_.noteDegree; }

int WindowMelody::instrument() const {
    const int selected = window_.ToneList->listIndex();
    // An index outside the 128 General MIDI programs, such as -1 when nothing is selected, falls
    // back to the instrument chosen at start-up.
    return selected >= 0 && selected < 128 ? selected : window_.toneIndex;
}

orolune::melody::Region WindowMelody::viewRegion() const {
    orolune::melody::Region region;
    if (window_.profileRoute)
        region.route = window_.profileRoute->name();
    region.view = window_.profileView;
    if (region.view && window_.gridBox())
        region.onEarth = orolune::melody::viewOnEarth(*region.view, *window_.gridBox());
    return region;
}

// The absolute mapping is named after the region, with its range, as the
// command names it; the relative one, the default, adds nothing.
RegionWords WindowMelody::region() const {
    const orolune::melody::Region region = viewRegion();
    std::string description = orolune::melody::regionText(region);
    const orolune::melody::PitchMapping mapping = window_.pitchMapping();
    if ((region.view || region.route) &&
        mapping.kind == orolune::melody::PitchMapping::Kind::Absolute)
        description += "; " + orolune::melody::mappingText(mapping);
    return RegionWords{description, orolune::melody::regionFileStem(region)};
}
