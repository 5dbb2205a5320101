// Nothing of the engine is bound before the first call; each function is
// looked up by its exported name at its own first call, and only then.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "common/engine_exports.h"
#include "tests/doubles/engine_double/engine_double_access.h"
#include "window/shell/dll_control.h"

namespace {

using orolune::engineSymbol;

// One test only: it needs a process in which nothing has been bound.
TEST(LazyBinding, LoadsAtTheFirstCallAndLooksUpEachFunctionOnce) {
    ASSERT_FALSE(engine_double::isLoaded());

    std::vector<std::string> lookups;
    DLLControl::SetSymbolLookup([&](void* library, const char* name) {
        lookups.emplace_back(name);
        return dlsym(library, name);
    });

    const int16_t degrees[16] = {};
    DLLControl::SetNotes(degrees);
    EXPECT_TRUE(engine_double::isLoaded());
    EXPECT_EQ(lookups, std::vector<std::string>{engineSymbol("SetNotes")});

    DLLControl::SetNotes(degrees);
    DLLControl::StartPlay();
    DLLControl::StartPlay();
    EXPECT_EQ(lookups,
              (std::vector<std::string>{engineSymbol("SetNotes"), engineSymbol("StartPlay")}));

    // The check finds the functions not yet bound, without binding them.
    const std::vector<std::string> kNotYetBound = {
        engineSymbol("OpenDataFile"), engineSymbol("PointGetAltitude"),
        engineSymbol("ProgramChange"), engineSymbol("StopPlay"), engineSymbol("CloseDataFile")};
    lookups.clear();
    DLLControl::CheckUnboundFunctions();
    EXPECT_EQ(lookups, kNotYetBound);

    lookups.clear();
    DLLControl::OpenDataFile("out.dat");
    DLLControl::PointGetAltitude(1, 2);
    DLLControl::ProgramChange(48);
    DLLControl::StopPlay();
    DLLControl::CloseDataFile();
    DLLControl::OpenDataFile("out.dat");
    DLLControl::PointGetAltitude(1, 2);
    DLLControl::ProgramChange(48);
    DLLControl::StopPlay();
    DLLControl::CloseDataFile();
    EXPECT_EQ(lookups, kNotYetBound);

    // Every call reached the double that the binding found by the bare name.
    EXPECT_EQ(engine_double::calls().size(), 14u);
    DLLControl::SetSymbolLookup(nullptr);
}

}  // namespace
