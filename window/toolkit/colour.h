// Colours arrive as 0x00BBGGRR (red in the low byte); Qt's pixels are
// 0xAARRGGBB.
#pragma once

#include <QRgb>
#include <cstdint>

namespace toolkit {

inline QRgb toQRgb(uint32_t bbggrr) {
    const uint32_t red = bbggrr & 0xFFu;
    const uint32_t green = (bbggrr >> 8) & 0xFFu;
    const uint32_t blue = (bbggrr >> 16) & 0xFFu;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

}  // namespace toolkit
