#pragma once

#include <cstdio>
#include <string>

namespace orolune::terrain {

// Shows the progress of one long step on a single line:
// "resampling 0...10...20...30...40...50...60...70...80...90...100 done"
class ProgressLine {
public:
    ProgressLine(std::FILE* stream, std::string label);
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Takes the share done, 0 to 1; prints each tenth once.
    void update(double done);
    // Ends the line if anything was printed.
    void finish();

private:
    std::FILE* stream_;
    std::string label_;
    int tenthsShown_ = -1;
};

}  // namespace orolune::terrain
