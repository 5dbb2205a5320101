/*
 * Classifies each of the sixteen note samples as altitude, sea or no data, either along a view's
 * diagonal or along a route, taking each note's sample index from noteSample.
 */
#include "melody/note_finds.h"

#include "melody/altitude_result.h"
#include "melody/note_places.h"

namespace orolune::melody {

namespace {

NoteFind found(double sample, bool onGrid) {
    if (isValidAltitude(sample))
        return NoteFind{SampleKind::Altitude, sample};
    // Without a valid altitude, a sample whose lookup lies on the grid counts as sea; otherwise it
    // counts as no data.
    return NoteFind{onGrid ? SampleKind::Sea : SampleKind::NoData, 0};
}

}  // namespace

NoteFinds viewNoteFinds(const View& view, double xDotWidth, std::span<const double> samples) {
    NoteFinds finds;
    for (int k = 0; k < kNoteCount; ++k) {
        const std::size_t s = noteSample(k, xDotWidth);
        const double sample = s < samples.size() ? samples[s] : kNoAltitude;
        finds[static_cast<std::size_t>(k)] =
            found(sample, liesInGrid(notePoint(view, xDotWidth, k)));
    }
    return finds;
}

NoteFinds routeNoteFinds(const RouteProfile& route, double xDotWidth) {
    NoteFinds finds;
    for (int k = 0; k < kNoteCount; ++k) {
        const std::size_t s = noteSample(k, xDotWidth);
        // A note whose sample index falls past either the samples or the route's positions counts
        // as no data.
        const bool sampled = s < route.profile.samples.size() && s < route.along.size();
        finds[static_cast<std::size_t>(k)] =
            sampled ? found(route.profile.samples[s], route.along[s].onGrid)
                    : NoteFind{SampleKind::NoData, 0};
    }
    return finds;
}

}  // namespace orolune::melody
