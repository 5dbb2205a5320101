// The route module's one entry: the GDAL reader behind plain C data, so that
// the program that loads the module shares no C++ type or allocator with it.
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/route_module.h"
#include "routefile/read_route_file.h"

namespace {

char* copied(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

int refused(OroluneRoute* route, const std::string& reason) {
    route->refusal = copied(reason);
    return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int OROLUNE_ROUTE_MODULE_ENTRY(
    const char* path, const OroluneRouteChoice* choice, OroluneRoute* route) {
    *route = OroluneRoute{nullptr, 0, nullptr, nullptr};
    // No C++ exception may leave the module: the caller is C as far as it knows.
    try {
        orolune::route::RouteChoice chosen;
        if (choice && choice->layer)
            chosen.layer = choice->layer;
        if (choice && choice->hasFeature)
            chosen.feature = choice->feature;
        const auto read = orolune::route::readRouteFile(path ? path : "", chosen);
        if (!read)
            return refused(route, read.reason());
        const std::size_t count = read->points.size();
        double* lonLat = static_cast<double*>(std::malloc(2 * count * sizeof(double) + 1));
        char* name = copied(read->name);
        if (!lonLat || !name) {
            std::free(lonLat);
            std::free(name);
            return refused(route, "out of memory reading " + read->name);
        }
        for (std::size_t i = 0; i < count; ++i) {
            lonLat[2 * i] = read->points[i].lon;
            lonLat[2 * i + 1] = read->points[i].lat;
        }
        *route = OroluneRoute{lonLat, count, name, nullptr};
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::exception& error) {
        return refused(route, std::string("cannot read the route: ") + error.what());
    }
}
