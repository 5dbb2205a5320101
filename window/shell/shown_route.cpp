/*
 * Builds a route's name from its file, adding a length only when the route was placed on earth.
 */
#include "window/shell/shown_route.h"

#include <optional>

orolune::melody::RouteName ShownRoute::name() const {
    orolune::melody::RouteName name{file, std::nullopt};
    if (onEarth)
        name.lengthKm = sampled.lengthKm;
    return name;
}
