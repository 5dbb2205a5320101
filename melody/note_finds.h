// What each note's sample found, as every part that tells it sees it (the
// profile table, the screen reader, orolune-melody): an altitude; sea, where
// the sample lies on the grid but has no altitude; no data, where it lies off
// the grid or there is no such sample; or nothing, for a melody that no
// profile made (the start-up scale).
#pragma once

#include <array>
#include <span>

#include "common/melody.h"
#include "melody/profile.h"
#include "melody/route.h"

namespace orolune::melody {

enum class SampleKind { Altitude, Sea, NoData, NotSampled };

struct NoteFind {
    SampleKind kind = SampleKind::NotSampled;
    double altitude = 0;  // metres, for SampleKind::Altitude
};

using NoteFinds = std::array<NoteFind, kNoteCount>;

// Over a view's diagonal, from its profile's samples: the cell each note's
// sample was looked up in decides between sea and no data.
NoteFinds viewNoteFinds(const View& view, double xDotWidth, std::span<const double> samples);

// Along a route: whether each note's sample lies on the grid decides.
NoteFinds routeNoteFinds(const RouteProfile& route, double xDotWidth);

}  // namespace orolune::melody
