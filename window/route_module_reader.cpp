/*
 * Supplies the window's route reader through makeRouteModuleReader, whose reader refuses every
 * path with a one-line reason naming the quoted file.
 */
#include "window/route_module_reader.h"

namespace {

class RouteModuleReader : public RouteReader {
public:
    orolune::Outcome<orolune::route::RouteFile> read(const std::string& path) override {
        return orolune::refuse("\"" + path + "\": the route module is not installed");
    }
};

}  // namespace

std::unique_ptr<RouteReader> makeRouteModuleReader() {
    return std::make_unique<RouteModuleReader>();
}
