// A view as the window shows it, and how it came to be shown: what the
// history of views keeps and what the window tells every part that follows
// the views.
#pragma once

#include <memory>

#include "melody/profile.h"

struct ShownRoute;

// The view rectangle with the corner its last press saved and the route
// opened or drawn on it, if any, so that showing it again leaves the window
// as it was.
struct ShownView {
    orolune::melody::View view;
    double svxBegin = 0, svyBegin = 0;
    std::shared_ptr<const ShownRoute> route;
};

enum class ViewChange {
    Chosen,      // a new view: a drag, a zoom or a pan by key, a route opened
    Back,        // an earlier view again
    Reset,       // the whole grid (元のサイズ)
    RouteDrawn,  // a route drawn over the view on the screen
};
