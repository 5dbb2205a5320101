// The shipped library as a program sees it: loaded by path, its twelve
// functions found by their exported names, and nothing else exported.
#include <cstdio>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "common/engine_exports.h"

namespace {

using orolune::engineSymbol;

// Collects each table entry's symbol into a set, so the comparison with nm's output ignores order.
std::set<std::string> exportedSymbols() {
    std::set<std::string> symbols;
    for (const orolune::EngineExport& engineExport : orolune::kEngineExports) {
        symbols.insert(engineExport.symbol);
    }
    return symbols;
}

// The static is set on the first call only, so every test shares one handle, and a null from a
// failed load stays null. RTLD_NOW resolves every reference at load time, and RTLD_LOCAL keeps the
// library's symbols out of the global scope.
void* loadEngine() {
    // Loaded once and never unloaded, as the program does.
    static void* const library = dlopen(OROLIB_PATH, RTLD_NOW | RTLD_LOCAL);
    return library;
}

TEST(OrolibExportsTest, LoadsAndResolvesAllTwelveNames) {
    void* library = loadEngine();
    ASSERT_NE(library, nullptr) << dlerror();
    // Pins the table at twelve, so a name added to or dropped from it fails here as well as in the
    // exact-set test.
    ASSERT_EQ(orolune::kEngineExports.size(), 12u);
    for (const orolune::EngineExport& engineExport : orolune::kEngineExports) {
        // The lookup uses each entry's symbol, while the failure message shows its name, which
        // need not be the same text.
        EXPECT_NE(dlsym(library, engineExport.symbol), nullptr) << engineExport.name;
    }
}

// Runs nm -D --defined-only on the file and keeps the third whitespace field of each line. Lines
// with fewer fields give an empty name and are skipped. If popen fails, the empty set it returns
// differs from the twelve expected names, so the test fails.
std::set<std::string> definedDynamicSymbols(const std::string& path) {
    const std::string command = "nm -D --defined-only '" + path + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::set<std::string> names;
    if (!pipe) {
        return names;
    }
    char line[1024];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::istringstream fields(line);
        std::string address, type, name;
        fields >> address >> type >> name;
        if (!name.empty()) {
            names.insert(name);
        }
    }
    return names;
}

TEST(OrolibExportsTest, ExportsExactlyTheTwelveNames) {
    // Set equality fails both on a missing export and on any extra defined dynamic symbol.
    EXPECT_EQ(definedDynamicSymbols(OROLIB_PATH), exportedSymbols());
}

TEST(OrolibExportsTest, LoadedLibraryAnswersWithoutGridOrOutput) {
    void* library = loadEngine();
    ASSERT_NE(library, nullptr) << dlerror();
    using Lookup = double (*)(double, double);
    using Close = double (*)();
    using NoteOn = double (*)(unsigned char, unsigned char, unsigned char);
    auto lookup = reinterpret_cast<Lookup>(dlsym(library, engineSymbol("PointGetAltitude")));
    auto close = reinterpret_cast<Close>(dlsym(library, engineSymbol("CloseDataFile")));
    auto noteOn = reinterpret_cast<NoteOn>(dlsym(library, engineSymbol("MidiNoteOn")));
    ASSERT_TRUE(lookup && close && noteOn);
    EXPECT_EQ(lookup(0, 0), -1);
    EXPECT_EQ(close(), 0.0);
    // A positive return is an error; no MidiOpen has run in this process.
    EXPECT_GT(noteOn(72, 64, 0), 0.0) << "no output is open before MidiOpen";
}

}  // namespace
