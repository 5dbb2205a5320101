/*
 * Maps altitudes to scale degrees by the relative or the absolute rule, and names and describes a
 * mapping for the exports. The relative kind defers to the profile's own melodyDegrees. The
 * absolute kind scales each note's sample over the mapping's fixed range.
 */
#include "melody/pitch_mapping.h"

#include <algorithm>

#include "common/text.h"
#include "melody/altitude_result.h"
#include "melody/rounding.h"

namespace orolune::melody {

namespace {

constexpr int kHighestDegree = 8;

int16_t absoluteDegree(double sample, const PitchMapping& mapping) {
    if (!isValidAltitude(sample))
        return -1;
    const double range = mapping.high - mapping.low;
    // Because the test is negated, a NaN range also gives 0.
    if (!(range > 0))
        return 0;
    // Over 0 to 4000 m, 1250 m gives 2.5, which rounds half to even to 2; 5000 m gives 10, which
    // is clamped to 8.
    const int16_t degree = RoundInt((sample - mapping.low) / range * kHighestDegree);
    return std::clamp<int16_t>(degree, 0, kHighestDegree);
}

// Whole metres as they are; anything finer in up to seven digits.
std::string metres(double value) { return text::significant(value, 7); }

}  // namespace

Degrees melodyDegrees(const Profile& profile, double xDotWidth, const PitchMapping& mapping) {
    if (mapping.kind == PitchMapping::Kind::Relative)
        return melodyDegrees(profile, xDotWidth);
    Degrees degrees{};
    for (int k = 0; k < kNoteCount; ++k) {
        const std::size_t s = noteSample(k, xDotWidth);
        // A note sample past the profile's end counts as no data and gives -1.
        const double sample = s < profile.samples.size() ? profile.samples[s] : kNoAltitude;
        degrees[k] = absoluteDegree(sample, mapping);
    }
    return degrees;
}

PitchMapping terrainMapping(const std::optional<orolune::grid::GridHeader>& header) {
    PitchMapping mapping{PitchMapping::Kind::Absolute, kLowestMapAltitude, kAltitudeCeiling};
    // A header without recorded altitudes keeps the map's colour range.
    if (header && header->altitudes) {
        mapping.low = header->altitudes->lowest;
        mapping.high = header->altitudes->highest;
    }
    return mapping;
}

std::string mappingName(PitchMapping::Kind kind) {
    return kind == PitchMapping::Kind::Absolute ? "absolute" : "relative";
}

std::string mappingText(const PitchMapping& mapping) {
    if (mapping.kind == PitchMapping::Kind::Relative)
        return "relative pitch: each region from its own lowest to its highest altitude";
    return "absolute pitch: " + metres(mapping.low) + " to " + metres(mapping.high) + " m";
}

}  // namespace orolune::melody
