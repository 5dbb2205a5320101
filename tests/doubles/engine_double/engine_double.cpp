// A stand-in for the engine library: the same twelve functions, each of which
// records its name and arguments and returns at once. PointGetAltitude answers
// from a rule the test sets; every other function answers 0.
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/orolib.h"
#include "tests/doubles/engine_double/engine_double_control.h"

// Default visibility keeps the control functions findable with dlsym even when the library is
// built with hidden symbols.
#define ENGINE_DOUBLE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// `name` always points at the string literal its recording function passed, so it stays valid;
// `text` holds only OpenDataFile's path.
struct Call {
    const char* name;
    std::vector<double> arguments;
    std::string text;
};

// One mutex guards both the call list and the altitude rule.
std::mutex callsMutex;
std::vector<Call> calls;
EngineDoubleAltitudeRule altitudeRule = nullptr;

// Returns 0 so that each engine function can answer with the value of its own record call.
double record(const char* name, std::vector<double> arguments = {}, std::string text = {}) {
    std::lock_guard<std::mutex> lock(callsMutex);
    calls.push_back(Call{name, std::move(arguments), std::move(text)});
    return 0;
}

}  // namespace

// A null path is recorded as empty text.
double OpenDataFile(char* path) { return record("OpenDataFile", {}, path ? path : ""); }
double CloseDataFile() { return record("CloseDataFile"); }

// The call is recorded first, and the rule is copied under the lock but called outside it, so a
// rule that itself calls into the double cannot deadlock on the non-recursive mutex.
double PointGetAltitude(double row, double column) {
    record("PointGetAltitude", {row, column});
    EngineDoubleAltitudeRule rule;
    {
        std::lock_guard<std::mutex> lock(callsMutex);
        rule = altitudeRule;
    }
    return rule ? rule(row, column) : 0;
}

double StartPlay() { return record("StartPlay"); }

#ifndef ENGINE_DOUBLE_WITHOUT_STOPPLAY
// Defining ENGINE_DOUBLE_WITHOUT_STOPPLAY builds the library without a StopPlay symbol.
double StopPlay() { return record("StopPlay"); }
#endif

double SetNotes(int d0, int d1, int d2, int d3, int d4, int d5, int d6, int d7, int d8, int d9,
                int d10, int d11, int d12, int d13, int d14, int d15) {
    // The sixteen ints are stored as doubles in parameter order, so argument 0 is d0.
    return record("SetNotes",
                  {static_cast<double>(d0), static_cast<double>(d1), static_cast<double>(d2),
                   static_cast<double>(d3), static_cast<double>(d4), static_cast<double>(d5),
                   static_cast<double>(d6), static_cast<double>(d7), static_cast<double>(d8),
                   static_cast<double>(d9), static_cast<double>(d10), static_cast<double>(d11),
                   static_cast<double>(d12), static_cast<double>(d13), static_cast<double>(d14),
                   static_cast<double>(d15)});
}

double ProgramChange(int program) {
    return record("ProgramChange", {static_cast<double>(program)});
}

double MidiOpen() { return record("MidiOpen"); }
double MidiClose() { return record("MidiClose"); }

double MidiNoteOn(unsigned char note, unsigned char velocity, unsigned char channel) {
    // The unsigned char arguments are widened to double, so a note of 72 reads back as 72.0.
    return record("MidiNoteOn", {static_cast<double>(note), static_cast<double>(velocity),
                                 static_cast<double>(channel)});
}

double MidiNoteOff(unsigned char note, unsigned char channel) {
    return record("MidiNoteOff", {static_cast<double>(note), static_cast<double>(channel)});
}

double MidiProgramChange(unsigned char program, unsigned char channel) {
    return record("MidiProgramChange",
                  {static_cast<double>(program), static_cast<double>(channel)});
}

ENGINE_DOUBLE_EXPORT std::size_t EngineDoubleCallCount() {
    std::lock_guard<std::mutex> lock(callsMutex);
    return calls.size();
}

// An index past the end gives "" rather than failing.
ENGINE_DOUBLE_EXPORT const char* EngineDoubleCallName(std::size_t call) {
    std::lock_guard<std::mutex> lock(callsMutex);
    return call < calls.size() ? calls[call].name : "";
}

ENGINE_DOUBLE_EXPORT std::size_t EngineDoubleCallArgumentCount(std::size_t call) {
    std::lock_guard<std::mutex> lock(callsMutex);
    return call < calls.size() ? calls[call].arguments.size() : 0;
}

// Out-of-range indices give 0, which cannot be told apart from a recorded 0.
ENGINE_DOUBLE_EXPORT double EngineDoubleCallArgument(std::size_t call, std::size_t argument) {
    std::lock_guard<std::mutex> lock(callsMutex);
    if (call >= calls.size() || argument >= calls[call].arguments.size())
        return 0;
    return calls[call].arguments[argument];
}

ENGINE_DOUBLE_EXPORT const char* EngineDoubleCallText(std::size_t call) {
    std::lock_guard<std::mutex> lock(callsMutex);
    // c_str points into the stored call, so it is valid only until the list changes by a new call
    // or a clear.
    return call < calls.size() ? calls[call].text.c_str() : "";
}

ENGINE_DOUBLE_EXPORT void EngineDoubleClearCalls() {
    std::lock_guard<std::mutex> lock(callsMutex);
    // Clears only the calls; the altitude rule stays set.
    calls.clear();
}

ENGINE_DOUBLE_EXPORT void EngineDoubleSetAltitudeRule(EngineDoubleAltitudeRule rule) {
    std::lock_guard<std::mutex> lock(callsMutex);
    // A null rule makes PointGetAltitude answer 0 again.
    altitudeRule = rule;
}
