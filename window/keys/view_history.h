// The views chosen since the whole grid was last shown, oldest first, so the
// keyboard can go back one change of view at a time. Every new view enters
// it, chosen by mouse or key; the reset to the whole grid empties it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "window/shell/shown_view.h"

class ViewHistory {
public:
    void record(const ShownView& step) { steps_.push_back(step); }
    void clear() { steps_.clear(); }
    std::size_t size() const { return steps_.size(); }
    bool empty() const { return steps_.empty(); }

    // Forgets the current view and gives the one before it; none when the
    // current view is the first change (or there is none), which leaves the
    // history as it was.
    std::optional<ShownView> stepBack();

private:
    std::vector<ShownView> steps_;
};
