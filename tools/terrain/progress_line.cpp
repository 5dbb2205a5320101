/*
 * Prints a label once, then each new tenth reached as "...N0", all on one line.
 */
#include "tools/terrain/progress_line.h"

#include <algorithm>
#include <cmath>

namespace orolune::terrain {

ProgressLine::ProgressLine(std::FILE* stream, std::string label)
    : stream_(stream), label_(std::move(label)) {}

void ProgressLine::update(double done) {
    // The 1e-9 absorbs rounding, so 0.3, whose product is just under 3, still counts as 3 tenths.
    int tenths = static_cast<int>(std::floor(std::clamp(done, 0.0, 1.0) * 10.0 + 1e-9));
    if (tenths <= tenthsShown_) {
        return;
    }
    if (tenthsShown_ < 0) {
        std::fprintf(stream_, "%s ", label_.c_str());
    }
    for (int step = tenthsShown_ + 1; step <= tenths; ++step) {
        // The first update, say 0.25, prints "0...10...20".
        std::fprintf(stream_, step == 0 ? "%d" : "...%d", step * 10);
    }
    tenthsShown_ = tenths;
    std::fflush(stream_);
}

void ProgressLine::finish() {
    if (tenthsShown_ >= 0) {
        std::fprintf(stream_, " done\n");
        std::fflush(stream_);
        tenthsShown_ = -1;
    }
}

}  // namespace orolune::terrain
