// The window's reader of route files: the route module, loaded at the first
// route opened, so that the window starts without the vector-file library.
#pragma once

#include <memory>

#include "window/route_reader.h"

std::unique_ptr<RouteReader> makeRouteModuleReader();
