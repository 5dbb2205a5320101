// The program's binding to the engine library: nothing is bound at start; the
// library is loaded by name at the first call of any of these, and each
// function is looked up by its exported name at its own first call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace DLLControl {

void SetNotes(const int16_t (&degrees)[16]);
void StartPlay();
void OpenDataFile(const std::string& fileName);
double PointGetAltitude(double row, double column);
void ProgramChange(int16_t program);
void StopPlay();
void CloseDataFile();

}  // namespace DLLControl
