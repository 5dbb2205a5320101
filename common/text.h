// Small text helpers that messages, file names and reports share. Each caller
// keeps its own number format on purpose: a file name, a JSON report and a
// MIDI text event must each keep the form they have.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace orolune::text {

// A file name in double quotes, as messages name files.
inline std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// A number with at most `significantDigits` significant digits (printf's %g).
inline std::string significant(double value, int significantDigits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", significantDigits, value);
    return text;
}

// The shortest text that reads back as the same double.
inline std::string shortest(double value) {
    char text[40];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// A whole text read as one finite decimal number; nothing when the text is
// empty, has anything after the number, or is not finite.
inline std::optional<double> parseNumber(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace orolune::text
