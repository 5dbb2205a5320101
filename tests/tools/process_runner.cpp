/*
 * Runs a program as a child process, with its standard output and error going to two temporary
 * files, and returns how it ended along with what it printed. The argument and environment arrays
 * are built before fork, so the child only redirects its output, sets limits and calls execve. The
 * parent waits for the child, then reads both files back from their start.
 */
#include "tests/tools/process_runner.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orolune::terrain::testing {
namespace {

// The child's writes moved the file offset it shares with the parent, so the file is rewound
// before it is read to its end; then it is closed.
std::string slurp(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, count);
    }
    std::fclose(file);
    return text;
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv,
                         const std::map<std::string, std::string>& environment,
                         const ProcessLimits& limits) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (!out || !err) {
        throw std::runtime_error("cannot make capture files");
    }
    // Everything the child needs is prepared before fork: after it, only
    // async-signal-safe calls are allowed.
    std::vector<char*> arguments;
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    std::vector<std::string> environmentText;
    // An inherited variable is kept unless a variable of the same name is given, which replaces
    // it; a name is what comes before the first '='.
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        if (!environment.count(text.substr(0, text.find('=')))) {
            environmentText.push_back(text);
        }
    }
    for (const auto& [name, value] : environment) {
        environmentText.push_back(name + "=" + value);
    }
    std::vector<char*> environmentList;
    for (std::string& text : environmentText) {
        environmentList.push_back(text.data());
    }
    environmentList.push_back(nullptr);

    // Flushes every C stream, so output still buffered is not written once by each process.
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (child == 0) {
        ::dup2(::fileno(out), STDOUT_FILENO);
        ::dup2(::fileno(err), STDERR_FILENO);
        // Core dumps are turned off, so a crashing program under test writes no core file.
        struct rlimit noCore {
            0, 0
        };
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (limits.maxFileBytes) {
            struct rlimit fileLimit {
                rlim_t(*limits.maxFileBytes), rlim_t(*limits.maxFileBytes)
            };
            ::setrlimit(RLIMIT_FSIZE, &fileLimit);
        }
        ::signal(SIGXFSZ, limits.killOnFileLimit ? SIG_DFL : SIG_IGN);
        ::execve(arguments[0], arguments.data(), environmentList.data());
        ::_exit(127);
    }
    int status = 0;
    // Retries when a signal interrupts the wait. Either an exit code or a signal is recorded,
    // never both.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ProcessResult result;
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    result.out = slurp(out);
    result.err = slurp(err);
    return result;
}

}  // namespace orolune::terrain::testing
