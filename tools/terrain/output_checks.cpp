#include "tools/terrain/output_checks.h"

#include <sys/stat.h>

#include "platform/files/whole_file.h"
#include "tools/terrain/conversion_error.h"

namespace orolune::terrain {
namespace {

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// Two names of one file: same device and inode, links followed.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void refuseInputFile(const std::filesystem::path& output, const char* role,
                     const std::vector<std::filesystem::path>& inputFiles) {
    for (const std::filesystem::path& input : inputFiles) {
        if (sameFile(output, input)) {
            throw ConversionError("will not write " + std::string(role) + " " + quoted(output) +
                                  ": it is " + quoted(input) +
                                  ", a file of the elevation raster being read");
        }
    }
}

}  // namespace

void checkOutputs(const std::filesystem::path& grid, const std::filesystem::path& header,
                  const std::vector<std::filesystem::path>& inputFiles) {
    if (grid.empty()) {
        throw ConversionError("no output path given");
    }
    if (grid.filename() == header.filename()) {
        throw ConversionError("will not write the grid as " + quoted(grid) +
                              ": its header is written beside it under that very name; "
                              "choose another extension, such as .dat");
    }
    for (const auto& [path, role] : {std::pair{grid, "the grid"}, {header, "the grid's header"}}) {
        if (auto replaceable = files::refuseUnlessReplaceable(path); !replaceable) {
            throw ConversionError(replaceable.reason());
        }
        refuseInputFile(path, role, inputFiles);
    }
    if (sameFile(grid, header)) {
        throw ConversionError("will not write the grid " + quoted(grid) +
                              ": it is the same file as its header " + quoted(header));
    }
}

}  // namespace orolune::terrain
