/*
 * Computes the windowed magnitude spectrum of one frame and finds peaks in it. The constructor
 * builds a Hann window of frameSize points and sizes the buffers. analyse multiplies a frame by
 * that window into a zero-filled buffer of fftSize points, transforms it in place and stores
 * fftSize / 2 scaled magnitudes. peakBetween only reads the stored magnitudes, so it answers for
 * the frame given to the last analyse call. fftSize must be a power of two and at least frameSize.
 */
#include "tests/e2e/spectrum.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace e2e {
namespace {

// In-place iterative radix-2 transform; size is a power of two.
void fft(std::vector<std::complex<float>>& a) {
    const std::size_t n = a.size();
    // Bit-reversal permutation: j holds the bit-reversed value of i and is advanced by adding one
    // from the top bit down. The swap happens only when i < j, so each pair is exchanged once;
    // with n = 8, i = 1 pairs with j = 4.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    // Butterflies of growing size len. The twiddle step e^(-2πi/len) is computed in double and
    // stored as float, and w is advanced by repeated multiplication across the len / 2 butterflies
    // of each block.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * std::numbers::pi / static_cast<double>(len);
        const std::complex<float> step(static_cast<float>(std::cos(angle)),
                                       static_cast<float>(std::sin(angle)));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<float> w(1, 0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

}  // namespace

Spectrum::Spectrum(int frameSize, int fftSize, int sampleRate)
    : frameSize_(frameSize),
      fftSize_(fftSize),
      binHz_(double(sampleRate) / fftSize),
      window_(frameSize),
      buffer_(fftSize),
      magnitudes_(fftSize / 2) {
    // Hann window, 0 at both ends and 1 in the middle; the divisor frameSize - 1 requires a
    // frameSize of at least 2.
    for (int i = 0; i < frameSize; ++i)
        window_[i] =
            static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (frameSize - 1)));
}

const std::vector<float>& Spectrum::analyse(const float* frame) {
    // The buffer still holds the previous transform, so it is cleared first; the entries from
    // frameSize to fftSize stay zero and act as the padding.
    std::fill(buffer_.begin(), buffer_.end(), std::complex<float>(0, 0));
    for (int i = 0; i < frameSize_; ++i)
        buffer_[i] = frame[i] * window_[i];
    fft(buffer_);
    // Scaled so that a full-scale sine gives a peak of about 1.
    const float scale = 4.0f / frameSize_;
    for (int k = 0; k < fftSize_ / 2; ++k)
        magnitudes_[k] = std::abs(buffer_[k]) * scale;
    return magnitudes_;
}

float Spectrum::peakBetween(double lowHz, double highHz, double* peakHz) const {
    // The search range is clamped to 1..size-2, so best always has a neighbour on each side for
    // the parabola. If the range is narrower than one bin (from > to), the loop is skipped and
    // best stays at from.
    const int last = static_cast<int>(magnitudes_.size()) - 2;
    const int from = std::clamp(static_cast<int>(std::ceil(lowHz / binHz_)), 1, last);
    const int to = std::clamp(static_cast<int>(std::floor(highHz / binHz_)), 1, last);
    int best = from;
    for (int k = from; k <= to; ++k)
        if (magnitudes_[k] > magnitudes_[best])
            best = k;
    if (peakHz) {
        const double l = magnitudes_[best - 1], c = magnitudes_[best], r = magnitudes_[best + 1];
        const double denom = l - 2 * c + r;
        // Vertex of the parabola through the three bins, used only when c bulges above its
        // neighbours (denom < 0). For example, l = 0.5, c = 1, r = 0.7 gives denom -0.8 and shift
        // 0.125, so the peak lies 0.125 bins above best. The shift is clamped to half a bin.
        const double shift = denom < 0 ? 0.5 * (l - r) / denom : 0;
        *peakHz = (best + std::clamp(shift, -0.5, 0.5)) * binHz_;
    }
    return magnitudes_[best];
}

}  // namespace e2e
