// A stand-in for a shared library that the program must never load from the
// folder it runs in. Once loaded, before anything of the program runs, it
// leaves a file named "loaded-" and its own name in the current folder.
#include <fcntl.h>
#include <unistd.h>

namespace {

__attribute__((constructor)) void markLoaded() {
    const int file =
        ::open("loaded-" FAKE_LIBRARY_NAME, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file >= 0)
        ::close(file);
}

}  // namespace
