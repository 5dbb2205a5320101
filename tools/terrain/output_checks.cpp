/*
 * Runs every output check before any file is opened, and the first failure decides the refusal.
 */
#include "tools/terrain/output_checks.h"

#include "common/text.h"
#include "platform/files/same_file.h"
#include "platform/files/whole_file.h"

namespace orolune::terrain {
namespace {

using text::quoted;

// Compares by file identity, not by name, so a hard link or symlink to an input is caught.
Outcome<> refuseInputFile(const std::filesystem::path& output, const char* role,
                          const std::vector<std::filesystem::path>& inputFiles) {
    for (const std::filesystem::path& input : inputFiles) {
        if (files::sameFile(output, input)) {
            return refuse("will not write " + std::string(role) + " " + quoted(output) +
                          ": it is " + quoted(input) +
                          ", a file of the elevation raster being read");
        }
    }
    return done();
}

}  // namespace

Outcome<> checkOutputs(const std::filesystem::path& grid, const std::filesystem::path& header,
                       const std::vector<std::filesystem::path>& inputFiles) {
    // An empty grid path is refused first, before any name or filesystem test.
    if (grid.empty()) {
        return refuse("no output path given");
    }
    // This name clash is caught before the filesystem is touched.
    if (grid.filename() == header.filename()) {
        return refuse("will not write the grid as " + quoted(grid) +
                      ": its header is written beside it under that very name; "
                      "choose another extension, such as .dat");
    }
    // The grid is checked before its header. Each path must first be replaceable and then must not
    // be an input file.
    for (const auto& [path, role] : {std::pair{grid, "the grid"}, {header, "the grid's header"}}) {
        if (auto replaceable = files::refuseUnlessReplaceable(path); !replaceable) {
            return replaceable;
        }
        if (auto checked = refuseInputFile(path, role, inputFiles); !checked) {
            return checked;
        }
    }
    // Different names can still reach one file through links. This last check catches that case.
    if (files::sameFile(grid, header)) {
        return refuse("will not write the grid " + quoted(grid) +
                      ": it is the same file as its header " + quoted(header));
    }
    return done();
}

}  // namespace orolune::terrain
