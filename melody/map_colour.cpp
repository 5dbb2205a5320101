/*
 * Turns an altitude into the map's green shade, or into the no-data blue when the altitude is not
 * valid.
 */
#include "melody/map_colour.h"

#include "melody/altitude_result.h"
#include "melody/rounding.h"

namespace orolune::melody {

uint32_t mapColour(double altitude) {
    if (!isValidAltitude(altitude))
        return kNoDataColour;
    // Altitude 800 gives 255 − 50 = 205; altitudes of 4080 and above reach 0.
    int green = RoundInt(255 - altitude / 16);
    if (green < 0)
        green = 0;
    if (green > 255)
        green = 255;  // below altitude 0, which no grid holds
    return static_cast<uint32_t>(green) << 8;
}

}  // namespace orolune::melody
