// Magnitude spectrum of one Hann-windowed frame, zero-padded for a finer grid
// of frequencies than the frame alone gives.
#pragma once

#include <complex>
#include <vector>

namespace e2e {

class Spectrum {
public:
    Spectrum(int frameSize, int fftSize, int sampleRate);

    // `frame` holds frameSize samples; the result holds fftSize / 2 magnitudes.
    const std::vector<float>& analyse(const float* frame);

    double binHz() const { return binHz_; }
    // Strongest magnitude between two frequencies, and where it lies
    // (refined between bins by a parabola through the peak and its neighbours).
    float peakBetween(double lowHz, double highHz, double* peakHz = nullptr) const;

private:
    int frameSize_, fftSize_;
    double binHz_;
    std::vector<float> window_;
    std::vector<std::complex<float>> buffer_;
    std::vector<float> magnitudes_;
};

}  // namespace e2e
