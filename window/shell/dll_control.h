// The program's binding to the engine library: nothing is bound at start; the
// library is loaded by name at the first call of any of these, and each
// function is looked up by its exported name at its own first call.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "common/melody.h"

namespace DLLControl {

// The melody's degrees, one a note.
void SetNotes(const int16_t (&degrees)[orolune::melody::kNoteCount]);
void SetNotes(const std::array<int16_t, orolune::melody::kNoteCount>& degrees);
void StartPlay();
void OpenDataFile(const std::string& fileName);
double PointGetAltitude(double row, double column);
void ProgramChange(int16_t program);
void StopPlay();
void CloseDataFile();

// The engine library's file name, found by the system's library search.
inline constexpr const char* kLibraryFile = "libOrolib.so";

// What happens when the library or one of its functions cannot be found. The
// default writes the message to standard error, shows it in a message box
// when the application has a GUI, and ends the program with status 1. A
// handler that returns leaves the binding to end the program the same way,
// so a test handler should throw to get control back.
using FailureHandler = std::function<void(const std::string& message)>;
void SetFailureHandler(FailureHandler handler);  // empty: the default

// Checks that every function not yet bound can be found, without binding it:
// the shut-down functions are first called long after the window is shown,
// and a missing one must stop the program before that.
void CheckUnboundFunctions();

// The system's symbol lookup, replaceable so a test can watch the lookups.
using SymbolLookup = std::function<void*(void* library, const char* exportedName)>;
void SetSymbolLookup(SymbolLookup lookup);  // empty: dlsym

}  // namespace DLLControl
