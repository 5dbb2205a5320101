#include "tools/melody/printable_text.h"

#include <cstdint>

namespace melody_command {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 character at `at`, or 0 when the bytes there are
// none. Lead bytes up to 0xFD and characters up to 31 bits are taken, as
// glibc takes them; overlong forms and surrogates are not.
std::size_t characterLength(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        length = 4, value = lead & 0x07;
    } else if (lead >= 0xF8 && lead <= 0xFB) {
        length = 5, value = lead & 0x03;
    } else if (lead >= 0xFC && lead <= 0xFD) {
        length = 6, value = lead & 0x01;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte))
            return 0;
        value = (value << 6) | (byte & 0x3F);
    }
    // The smallest value each length may carry: a smaller one is overlong.
    constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};
    if (value < kLeast[length] || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

bool isControl(unsigned char byte) { return (byte < 0x20 && byte != '\n') || byte == 0x7F; }

}  // namespace

std::string printableText(const std::string& text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        if (length == 0) {
            ++at;  // a byte that starts no character is left out, and the next one tried
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[at]);
        const bool c1Control =
            length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
        if (lead == '\t')
            out += ' ';
        else if (!c1Control && !(length == 1 && isControl(lead)))
            out.append(text, at, length);
        at += length;
    }
    return out;
}

}  // namespace melody_command
