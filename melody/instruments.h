// The 128 General MIDI instruments as the instrument list shows them: entry i
// is program number i, so the order is fixed.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace instruments {

inline constexpr int kCount = 128;
extern const std::array<const char*, kCount> kNames;

// The program number of a name as the list spells it, letter case ignored.
std::optional<int> programNamed(std::string_view name);

}  // namespace instruments
