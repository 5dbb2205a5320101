// The window's route reader: the route module (which holds GDAL) loaded by
// name at the first route read, never at start-up, and kept loaded from then
// on. By default the module is found beside the program, as the engine is,
// through the program's run path; never in the current folder.
#pragma once

#include <string>

#include "common/route_module.h"
#include "routefile/route_reader.h"

namespace orolune::route {

class RouteModule final : public RouteReader {
public:
    // `moduleFile`: the module's file name, or a path to it.
    explicit RouteModule(std::string moduleFile = kRouteModuleFile);

    // Refused, besides the reader's own reasons, when the module cannot be
    // loaded or lacks its entry; the next read tries to load it again.
    Outcome<RouteFile> read(const std::string& path, const RouteChoice& choice = {}) override;

    // Whether the module has been loaded.
    bool loaded() const { return entry_ != nullptr; }

private:
    Outcome<OroluneReadRoute> loadedEntry();

    std::string moduleFile_;
    OroluneReadRoute entry_ = nullptr;
};

}  // namespace orolune::route
