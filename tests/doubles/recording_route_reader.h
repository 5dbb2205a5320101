// A route reader for tests of the window: it records every file and choice
// it is asked for and answers with the route, or the refusal, the test set,
// so that no test needs the route module or GDAL.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "routefile/route_reader.h"

namespace orolune::testing {

class RecordingRouteReader final : public orolune::route::RouteReader {
public:
    struct Asked {
        std::string path;
        orolune::route::RouteChoice choice;
    };

    // Every read from now on gives `route`, or is refused with `refusal`.
    void answer(orolune::route::RouteFile route) { answer_ = std::move(route); }
    void refuseWith(std::string reason) { answer_ = orolune::refuse(std::move(reason)); }

    Outcome<orolune::route::RouteFile> read(const std::string& path,
                                            const orolune::route::RouteChoice& choice) override {
        asked.push_back({path, choice});
        return answer_;
    }

    std::vector<Asked> asked;

private:
    Outcome<orolune::route::RouteFile> answer_ = orolune::refuse("no route set for the test");
};

}  // namespace orolune::testing
