// Reads a 16-bit PCM WAV recording into mono samples in -1..1.
#pragma once

#include <string>
#include <vector>

namespace e2e {

struct Audio {
    int sampleRate = 0;
    std::vector<float> samples;  // mono
    double seconds() const { return sampleRate ? double(samples.size()) / sampleRate : 0; }
};

// Returns false and fills `error` if the file is not 16-bit PCM WAV. A data
// chunk whose size was never filled in (a recorder stopped hard) is read to
// the end of the file.
bool readWav(const std::string& path, Audio& audio, std::string& error);

bool writeWav(const std::string& path, const Audio& audio);

}  // namespace e2e
