// The engine double's own controls, beside the twelve engine functions: a
// test reads the calls the window made, clears them, and chooses the
// altitudes that PointGetAltitude answers. Plain C names, so a test finds
// them with dlsym in the library that the window's binding loaded.
#pragma once

#include <cstddef>

extern "C" {

// Altitude rule: the answer of PointGetAltitude(row, column).
typedef double (*EngineDoubleAltitudeRule)(double row, double column);

// Calls in the order they arrived, since the last clear.
std::size_t EngineDoubleCallCount();
const char* EngineDoubleCallName(std::size_t call);  // "SetNotes", ...
std::size_t EngineDoubleCallArgumentCount(std::size_t call);
double EngineDoubleCallArgument(std::size_t call, std::size_t argument);
// Texts stay valid until the next call into the double.
const char* EngineDoubleCallText(std::size_t call);  // OpenDataFile's path; "" otherwise
void EngineDoubleClearCalls();

void EngineDoubleSetAltitudeRule(EngineDoubleAltitudeRule rule);  // null: every answer 0
}
