// The views chosen since the whole grid was last shown, oldest first, so the
// keyboard can go back one change of view at a time. Every new view enters
// it, chosen by mouse or key; the reset to the whole grid empties it.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "melody/profile.h"

struct ShownRoute;

// A view as the window held it once shown, with the corner its last press
// saved and the route opened on it, if any, so going back leaves the window
// as it was.
struct ViewStep {
    orolune::melody::View view;
    double svxBegin = 0, svyBegin = 0;
    std::shared_ptr<const ShownRoute> route;
};

class ViewHistory {
public:
    void record(const ViewStep& step) { steps_.push_back(step); }
    void clear() { steps_.clear(); }
    std::size_t size() const { return steps_.size(); }
    bool empty() const { return steps_.empty(); }

    // Forgets the current view and gives the one before it; none when the
    // current view is the first change (or there is none), which leaves the
    // history as it was.
    std::optional<ViewStep> stepBack();

private:
    std::vector<ViewStep> steps_;
};
