#include "window/export/window_melody.h"

#include "gridfile/grid_format.h"
#include "gridfile/grid_header.h"
#include "window/shell/conrtol.h"
#include "window/shell/shown_route.h"
#include "window/toolkit/list_box.h"

orolune::melody::Degrees WindowMelody::degrees() const { return window_.noteDegree; }

int WindowMelody::instrument() const {
    const int selected = window_.ToneList->listIndex();
    return selected >= 0 && selected < 128 ? selected : window_.toneIndex;
}

orolune::melody::Region WindowMelody::viewRegion() const {
    orolune::melody::Region region;
    if (window_.profileRoute)
        region.route = window_.profileRoute->name();
    region.view = window_.profileView;
    // The grid the window reads, by the name it opens it with.
    if (region.view)
        if (const auto box = orolune::grid::readGridHeader(orolune::grid::kGridFileName))
            region.onEarth = orolune::melody::viewOnEarth(*region.view, *box);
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
