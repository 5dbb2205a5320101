// The shipped library as a program sees it: loaded by path, its twelve
// functions found by their exported names, and nothing else exported.
#include <cstdio>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::set<std::string> kExportedNames = {
    "_Z12OpenDataFilePc", "_Z13CloseDataFilev", "_Z16PointGetAltitudedd",
    "_Z9StartPlayv",      "_Z8StopPlayv",       "_Z8SetNotesiiiiiiiiiiiiiiii",
    "_Z13ProgramChangei", "_Z8MidiOpenv",       "_Z9MidiClosev",
    "_Z10MidiNoteOnhhh",  "_Z11MidiNoteOffhh",  "_Z17MidiProgramChangehh",
};

void* loadEngine() {
    // Loaded once and never unloaded, as the program does.
    static void* const library = dlopen(OROLIB_PATH, RTLD_NOW | RTLD_LOCAL);
    return library;
}

TEST(OrolibExportsTest, LoadsAndResolvesAllTwelveNames) {
    void* library = loadEngine();
    ASSERT_NE(library, nullptr) << dlerror();
    for (const std::string& name : kExportedNames) {
        EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
    }
}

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
    EXPECT_EQ(definedDynamicSymbols(OROLIB_PATH), kExportedNames);
}

TEST(OrolibExportsTest, LoadedLibraryAnswersWithoutGridOrOutput) {
    void* library = loadEngine();
    ASSERT_NE(library, nullptr) << dlerror();
    using Lookup = double (*)(double, double);
    using Close = double (*)();
    using NoteOn = double (*)(unsigned char, unsigned char, unsigned char);
    auto lookup = reinterpret_cast<Lookup>(dlsym(library, "_Z16PointGetAltitudedd"));
    auto close = reinterpret_cast<Close>(dlsym(library, "_Z13CloseDataFilev"));
    auto noteOn = reinterpret_cast<NoteOn>(dlsym(library, "_Z10MidiNoteOnhhh"));
    ASSERT_TRUE(lookup && close && noteOn);
    EXPECT_EQ(lookup(0, 0), -1);
    EXPECT_EQ(close(), 0.0);
    EXPECT_GT(noteOn(72, 64, 0), 0.0) << "no output is open before MidiOpen";
}

}  // namespace
