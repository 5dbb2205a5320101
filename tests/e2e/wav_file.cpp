/*
 * Reads and writes WAV files as mono float samples. readWav walks the RIFF chunks after the
 * 12-byte header, keeps the fields of the fmt chunk, and converts the first data chunk by
 * averaging the channels of each frame. writeWav writes a 44-byte header for one 16-bit channel,
 * followed by the clipped samples. A fmt chunk must come before the data chunk, because the data
 * chunk is judged by the fields read so far.
 */
#include "tests/e2e/wav_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace e2e {
namespace {

std::uint32_t le32(const unsigned char* p) {
    // The top byte is widened to uint32 before the shift by 24, so a byte above 127 does not shift
    // into the sign bit of an int.
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

void put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(b, 4);
}
void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    out.write(b, 2);
}

}  // namespace

bool readWav(const std::string& path, Audio& audio, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = path + " is not a RIFF/WAVE file";
        return false;
    }
    int channels = 0, bits = 0, format = 0;
    std::size_t pos = 12;
    // Each chunk starts with an 8-byte header: a four-character id and a little-endian body size.
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        std::size_t size = le32(chunk + 4);
        const std::size_t body = pos + 8;
        // The fmt body holds the format tag at offset 0, channels at 2, the sample rate at 4 and
        // bits per sample at 14, which is 22 bytes from the chunk start. Tag 1 is PCM and 0xFFFE
        // is the extensible form.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && body + 16 <= bytes.size()) {
            format = le16(chunk + 8);
            channels = le16(chunk + 10);
            audio.sampleRate = static_cast<int>(le32(chunk + 12));
            bits = le16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (format != 1 && format != 0xFFFE) {
                error = "unsupported WAV format " + std::to_string(format);
                return false;
            }
            if (bits != 16 || channels < 1) {
                error = "need 16-bit PCM, got " + std::to_string(bits) + " bits, " +
                        std::to_string(channels) + " channels";
                return false;
            }
            // A size of 0 or 0xFFFFFFFF, or one running past the file, is replaced by the bytes
            // left after the header.
            if (size == 0 || size == 0xFFFFFFFF || body + size > bytes.size())
                size = bytes.size() - body;
            // A trailing partial frame is dropped: 10 bytes of two channels make 2 frames, and 2
            // bytes are left unread.
            const std::size_t frames = size / (2 * channels);
            audio.samples.resize(frames);
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<std::int16_t>(
                               le16(bytes.data() + body + 2 * (f * channels + c))) /
                           32768.0f;
                audio.samples[f] = sum / channels;
            }
            return true;
        }
        // Chunk bodies are padded to an even length: a 5-byte body puts the next chunk 6 bytes
        // after it.
        pos = body + size + (size & 1);
    }
    error = path + " has no data chunk";
    return false;
}

bool writeWav(const std::string& path, const Audio& audio) {
    std::ofstream out(path, std::ios::binary);
    // Two bytes per sample for one channel; sizes past 4 GiB wrap in the 32-bit fields.
    const auto dataBytes = static_cast<std::uint32_t>(2 * audio.samples.size());
    out.write("RIFF", 4);
    // RIFF size counts everything after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the
    // data header, then the data.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // The fmt body is 16 bytes: PCM tag 1, one channel, the sample rate, the byte rate (2 × rate),
    // a block align of 2 and 16 bits.
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, static_cast<std::uint32_t>(audio.sampleRate));
    put32(out, static_cast<std::uint32_t>(2 * audio.sampleRate));
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : audio.samples) {
        const float clipped = s > 1 ? 1 : (s < -1 ? -1 : s);
        // Scaling by 32767 keeps +1 within int16; -1 becomes -32767.
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(clipped * 32767)));
    }
    // Write errors are seen only here, through the stream's state after the last write.
    return static_cast<bool>(out);
}

}  // namespace e2e
