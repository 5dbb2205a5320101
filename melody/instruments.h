// The 128 General MIDI instruments as the instrument list shows them: entry i
// is program number i, so the order is fixed.
#pragma once

#include <array>

namespace instruments {

inline constexpr int kCount = 128;
extern const std::array<const char*, kCount> kNames;

}  // namespace instruments
