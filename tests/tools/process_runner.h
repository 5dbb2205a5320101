#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orolune::terrain::testing {

struct ProcessLimits {
    // Largest file the process may write (RLIMIT_FSIZE), in bytes.
    std::optional<long> maxFileBytes;
    // Whether writing past that limit kills the process (SIGXFSZ) or only fails.
    bool killOnFileLimit = true;
};

struct ProcessResult {
    // Set when the process exited.
    std::optional<int> exitCode;
    // Set when a signal ended it.
    std::optional<int> signal;
    std::string out;
    std::string err;
};

// Runs a program to its end, with extra environment variables and limits,
// collecting what it prints.
ProcessResult runProcess(const std::vector<std::string>& argv,
                         const std::map<std::string, std::string>& environment = {},
                         const ProcessLimits& limits = {});

}  // namespace orolune::terrain::testing
