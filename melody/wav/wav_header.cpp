/*
 * Fills the 44-byte header in order through HeaderWriter, numbers little-endian.
 */
#include "melody/wav/wav_header.h"

namespace orolune::melody {

namespace {

class HeaderWriter {
public:
    explicit HeaderWriter(std::array<std::byte, kWavHeaderBytes>& out) : out_(out) {}

    // Writes value's low count bytes, least significant first, so 16 with count 2 becomes 0x10
    // then 0x00.
    void number(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            out_[at_++] = static_cast<std::byte>((value >> (8 * i)) & 0xFF);
    }
    // Takes a four-letter literal plus its terminator and writes only the letters.
    void text(const char (&fourLetters)[5]) {
        for (int i = 0; i < 4; ++i)
            out_[at_++] = static_cast<std::byte>(fourLetters[i]);
    }

private:
    std::array<std::byte, kWavHeaderBytes>& out_;
    std::size_t at_ = 0;
};

}  // namespace

std::array<std::byte, kWavHeaderBytes> wavHeader(std::uint32_t frames, int sampleRate) {
    const std::uint32_t dataBytes = frames * kWavBytesPerFrame;
    std::array<std::byte, kWavHeaderBytes> header{};
    HeaderWriter out(header);
    out.text("RIFF");
    // The RIFF size counts every byte after the first eight.
    out.number(kWavHeaderBytes - 8 + dataBytes, 4);
    out.text("WAVE");
    out.text("fmt ");
    // A PCM format chunk is 16 bytes long.
    out.number(16, 4);
    out.number(1, 2);  // PCM
    out.number(kWavChannels, 2);
    out.number(static_cast<std::uint32_t>(sampleRate), 4);
    // The byte rate, for example 48000 × 4 = 192000.
    out.number(static_cast<std::uint32_t>(sampleRate * kWavBytesPerFrame), 4);
    out.number(kWavBytesPerFrame, 2);
    out.number(8 * kWavBytesPerSample, 2);
    out.text("data");
    out.number(dataBytes, 4);
    return header;
}

}  // namespace orolune::melody
