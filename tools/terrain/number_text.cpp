/*
 * Parses a whole string as one finite double with strtod. Leftover characters, an empty string,
 * infinity or NaN give nothing.
 */
#include "tools/terrain/number_text.h"

#include <cmath>
#include <cstdlib>

namespace orolune::terrain {

std::optional<double> parseNumber(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace orolune::terrain
