#include "window/access/window_notes.h"

#include "gridfile/grid_format.h"
#include "melody/profile.h"
#include "window/shell/conrtol.h"
#include "window/shell/shown_route.h"

NoteSamples noteSamples(const Conrtol& window) {
    NoteSamples samples{};
    if (window.profileRoute) {
        const orolune::melody::RouteProfile& route = window.profileRoute->sampled;
        for (int k = 0; k < orolune::melody::kNoteCount; ++k) {
            const std::size_t i = orolune::melody::noteSample(k, window.xDotWidth);
            if (i >= route.profile.samples.size() || i >= route.along.size())
                continue;
            NoteSample& sample = samples[static_cast<std::size_t>(k)];
            sample.answer = route.profile.samples[i];
            sample.outsideGrid = !route.along[i].onGrid;
        }
        return samples;
    }
    if (!window.profileView)
        return samples;
    const orolune::melody::View& view = *window.profileView;
    for (int k = 0; k < orolune::melody::kNoteCount; ++k) {
        const std::size_t i = orolune::melody::noteSample(k, window.xDotWidth);
        if (i >= window.altProfile.size())
            continue;
        // The sample's cell, as the profile looked it up.
        const double row = orolune::melody::diagonalRow(view, window.xDotWidth, i);
        const double column = orolune::melody::viewColumn(view, window.xDotWidth, i);
        NoteSample& sample = samples[static_cast<std::size_t>(k)];
        sample.answer = window.altProfile[i];
        sample.outsideGrid = row < 0 || row >= orolune::grid::kRows || column < 0 ||
                             column >= orolune::grid::kColumns;
    }
    return samples;
}
