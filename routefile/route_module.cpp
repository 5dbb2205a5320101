/*
 * Reads a route through a shared module resolved at run time. On the first read, loadedEntry opens
 * the module file and looks up its entry symbol, then keeps the function pointer in entry_ so
 * later reads skip the loader. read turns the caller's choice into the C struct and calls the
 * entry. It then copies the arrays the module allocated into a RouteFile, while HandedRoute frees
 * them on every return path. A failed load or lookup leaves entry_ null, so the next read tries
 * again.
 */
#include "routefile/route_module.h"

#include <cstdlib>
#include <dlfcn.h>
#include <memory>

namespace orolune::route {
namespace {

// The C data the module handed over, freed when this goes.
struct HandedRoute {
    // Starts null and zero so the destructor's frees do nothing when the entry fills none of the
    // fields.
    OroluneRoute data{nullptr, 0, nullptr, nullptr};
    ~HandedRoute() {
        std::free(data.lonLat);
        std::free(data.name);
        std::free(data.refusal);
    }
};

// dlerror returns the latest loader error and clears it, and gives null when none happened since
// the last call.
std::string lastLoaderError() {
    const char* text = dlerror();
    return text ? text : "unknown error";
}

}  // namespace

RouteModule::RouteModule(std::string moduleFile) : moduleFile_(std::move(moduleFile)) {}

Outcome<OroluneReadRoute> RouteModule::loadedEntry() {
    if (entry_)
        return entry_;
    // Loaded once and never unloaded: GDAL keeps its drivers for the
    // process's life.
    void* module = dlopen(moduleFile_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return refuse("Orolune cannot load the route module " + moduleFile_ + ": " +
                      lastLoaderError());
    // Clears any stale error, so the dlerror after dlsym reports only this lookup's failure.
    dlerror();
    void* entry = dlsym(module, kRouteModuleEntry);
    if (!entry) {
        const std::string why = lastLoaderError();
        // Closing the handle here means a retry on the next read starts again from dlopen.
        dlclose(module);
        return refuse("Orolune cannot find the function " + std::string(kRouteModuleEntry) +
                      " in the route module " + moduleFile_ + ": " + why);
    }
    entry_ = reinterpret_cast<OroluneReadRoute>(entry);
    return entry_;
}

Outcome<RouteFile> RouteModule::read(const std::string& path, const RouteChoice& choice) {
    const Outcome<OroluneReadRoute> entry = loadedEntry();
    if (!entry)
        return entry.refusal();
    // The layer pointer borrows the caller's string for the call only; an absent feature is passed
    // as flag 0 with feature 0.
    const OroluneRouteChoice asked{choice.layer ? choice.layer->c_str() : nullptr,
                                   choice.feature ? 1 : 0, choice.feature.value_or(0)};
    HandedRoute handed;
    // A zero return is a refusal: the module's own reason when it could allocate one, otherwise
    // this out-of-memory message.
    if (!(*entry)(path.c_str(), &asked, &handed.data))
        return refuse(handed.data.refusal ? handed.data.refusal
                                          : "the route module ran out of memory reading " + path);
    RouteFile route;
    route.name = handed.data.name ? handed.data.name : "";
    // lonLat holds pointCount pairs, lon at even and lat at odd indices; point 1 reads lonLat[2]
    // and lonLat[3].
    route.points.reserve(handed.data.pointCount);
    for (std::size_t i = 0; i < handed.data.pointCount; ++i)
        route.points.push_back({handed.data.lonLat[2 * i], handed.data.lonLat[2 * i + 1]});
    // The copy is complete here, so handed's destructor can free the module's arrays.
    return route;
}

}  // namespace orolune::route
