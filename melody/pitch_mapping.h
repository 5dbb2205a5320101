// How altitudes become scale degrees. Relative: each profile is scaled from
// its own lowest to its own highest valid altitude, so every region spans the
// whole scale. Absolute: the same rule over a fixed range, so that one
// altitude always gives one degree on a terrain; degrees are then clamped to
// 0 to 8, so that an altitude beyond the range never plays the out-of-scale
// note. A sample without data stays below the scale under both.
#pragma once

#include <optional>
#include <string>

#include "gridfile/grid_header.h"
#include "melody/altitude_result.h"
#include "melody/profile.h"

namespace orolune::melody {

struct PitchMapping {
    enum class Kind { Relative, Absolute };
    Kind kind = Kind::Relative;
    // The fixed range in metres, read by the absolute mapping only; the map's
    // colour range unless a terrain says otherwise.
    double low = kLowestMapAltitude;
    double high = kAltitudeCeiling;

    bool operator==(const PitchMapping&) const = default;
};

// The sixteen degrees of a profile under `mapping`, from the same samples
// (noteSample) the relative rule takes. Relative is melodyDegrees(profile,
// xDotWidth) exactly. Absolute gives a valid sample
// RoundInt((altitude - low) / (high - low) * 8) clamped to 0..8, a sample
// without data -1; over a range of no height (high <= low) a valid sample
// gives 0.
Degrees melodyDegrees(const Profile& profile, double xDotWidth, const PitchMapping& mapping);

// The absolute mapping of a terrain: the lowest and highest altitude its
// header records, else the map's colour range (0 to 4000 m).
PitchMapping terrainMapping(const std::optional<orolune::grid::GridHeader>& header);

// "relative" or "absolute", as the JSON names the mapping.
std::string mappingName(PitchMapping::Kind kind);
// One line for the exported files: "relative pitch: each region from its own
// lowest to its highest altitude" or "absolute pitch: 0 to 4000 m".
std::string mappingText(const PitchMapping& mapping);

}  // namespace orolune::melody
