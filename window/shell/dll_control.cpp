#include "window/shell/dll_control.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <vector>

#include "common/engine_exports.h"

namespace DLLControl {
namespace {

// One bound function: its name, the engine's exported name for it, and the
// address once looked up.
struct Binding {
    const char* name;
    const char* exportedName;
    void* address = nullptr;
};

// The functions the program uses; the engine's symbol for each comes from
// the list of its exports, so a name it does not export does not compile.
Binding setNotesBinding{"SetNotes", orolune::engineSymbol("SetNotes")};
Binding startPlayBinding{"StartPlay", orolune::engineSymbol("StartPlay")};
Binding openDataFileBinding{"OpenDataFile", orolune::engineSymbol("OpenDataFile")};
Binding pointGetAltitudeBinding{"PointGetAltitude", orolune::engineSymbol("PointGetAltitude")};
Binding programChangeBinding{"ProgramChange", orolune::engineSymbol("ProgramChange")};
Binding stopPlayBinding{"StopPlay", orolune::engineSymbol("StopPlay")};
Binding closeDataFileBinding{"CloseDataFile", orolune::engineSymbol("CloseDataFile")};

Binding* const allBindings[] = {
    &setNotesBinding,      &startPlayBinding, &openDataFileBinding, &pointGetAltitudeBinding,
    &programChangeBinding, &stopPlayBinding,  &closeDataFileBinding};

void* library = nullptr;  // loaded once, never unloaded
FailureHandler failureHandler;
SymbolLookup symbolLookup;

void reportAndExit(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::critical(nullptr, QStringLiteral("Orolune"),
                              QString::fromLocal8Bit(message.c_str()));
    std::exit(EXIT_FAILURE);
}

[[noreturn]] void fail(const std::string& message) {
    if (failureHandler)
        failureHandler(message);
    reportAndExit(message);
    std::abort();  // not reached: reportAndExit ends the program
}

std::string lastError() {
    const char* text = dlerror();
    return text ? text : "unknown error";
}

void* loadedLibrary() {
    if (library)
        return library;
    library = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        fail(std::string("Orolune cannot load the engine library ") + kLibraryFile + ": " +
             lastError());
    return library;
}

void* find(void* lib, const char* exportedName) {
    dlerror();  // forget an older error, so the one read below is this lookup's
    return symbolLookup ? symbolLookup(lib, exportedName) : dlsym(lib, exportedName);
}

[[noreturn]] void failMissing(const Binding& binding) {
    fail(std::string("Orolune cannot find the function ") + binding.name + " (" +
         binding.exportedName + ") in the engine library " + kLibraryFile + ": " + lastError());
}

// The function's address, looked up at its first call and kept.
template <typename Function>
Function bound(Binding& binding) {
    if (!binding.address) {
        void* lib = loadedLibrary();
        void* address = find(lib, binding.exportedName);
        if (!address)
            failMissing(binding);
        binding.address = address;
    }
    return reinterpret_cast<Function>(binding.address);
}

using NoArguments = double (*)();

}  // namespace

// The engine takes the melody's notes as sixteen arguments.
static_assert(orolune::melody::kNoteCount == 16, "the engine's SetNotes takes sixteen degrees");

// Each 16-bit degree is widened to the engine's int with its value kept.
void SetNotes(const int16_t (&d)[orolune::melody::kNoteCount]) {
    using Function =
        double (*)(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int, int);
    bound<Function>(setNotesBinding)(d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9],
                                     d[10], d[11], d[12], d[13], d[14], d[15]);
}

void SetNotes(const std::array<int16_t, orolune::melody::kNoteCount>& degrees) {
    int16_t copy[orolune::melody::kNoteCount];
    for (int i = 0; i < orolune::melody::kNoteCount; ++i)
        copy[i] = degrees[i];
    SetNotes(copy);
}

void StartPlay() { bound<NoArguments>(startPlayBinding)(); }

// The engine gets a copy of the name that lives only for the call.
void OpenDataFile(const std::string& fileName) {
    const auto function = bound<double (*)(char*)>(openDataFileBinding);
    std::vector<char> path(fileName.begin(), fileName.end());
    path.push_back('\0');
    function(path.data());
}

double PointGetAltitude(double row, double column) {
    return bound<double (*)(double, double)>(pointGetAltitudeBinding)(row, column);
}

void ProgramChange(int16_t program) { bound<double (*)(int)>(programChangeBinding)(program); }

void StopPlay() { bound<NoArguments>(stopPlayBinding)(); }

void CloseDataFile() { bound<NoArguments>(closeDataFileBinding)(); }

void SetFailureHandler(FailureHandler handler) { failureHandler = std::move(handler); }

void CheckUnboundFunctions() {
    for (const Binding* binding : allBindings) {
        if (binding->address)
            continue;
        if (!find(loadedLibrary(), binding->exportedName))
            failMissing(*binding);
    }
}

void SetSymbolLookup(SymbolLookup lookup) { symbolLookup = std::move(lookup); }

}  // namespace DLLControl
