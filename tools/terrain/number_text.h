#pragma once

#include <optional>
#include <string>

namespace orolune::terrain {

// A whole text read as one finite decimal number; nothing when the text is
// empty, has anything after the number, or is not finite.
std::optional<double> parseNumber(const std::string& text);

}  // namespace orolune::terrain
