// The window's measures: its layout is given in twips, 1440 to the inch, and
// its standard screen has 96 dots per inch (15 twips a pixel), which a screen
// of unknown density is taken to have.
#pragma once

namespace orolune::screen {

inline constexpr float kTwipsPerInch = 1440;
inline constexpr int kStandardDotsPerInch = 96;

}  // namespace orolune::screen
