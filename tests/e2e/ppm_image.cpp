/*
 * Loads a binary P6 screenshot into an Image. readPpm checks the magic and a header of width,
 * height and a maximum of 255, reads width×height×3 bytes, and copies each RGB triple into the
 * image's row-major pixels. The image is assigned only at the end, so on failure it is left
 * untouched and error names the file.
 */
#include "tests/e2e/ppm_image.h"

#include <cctype>
#include <fstream>

namespace e2e {
namespace {

// Next header number, skipping blanks and comments.
bool headerNumber(std::istream& in, int& value) {
    for (;;) {
        // At end of input peek gives EOF, which is neither '#' nor a blank. The loop stops and the
        // extraction below fails.
        const int c = in.peek();
        if (c == '#') {
            std::string comment;
            // A comment runs to the end of its line.
            std::getline(in, comment);
        } else if (std::isspace(c)) {
            in.get();
        } else {
            break;
        }
    }
    return static_cast<bool>(in >> value);
}

}  // namespace

// Pixels are row-major; the count is computed in size_t so width×height does not overflow int
// first.
Image::Image(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, fill) {}

bool readPpm(const std::string& path, Image& image, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    if (!in || !(in >> magic) || magic != "P6") {
        error = path + " is not a binary PPM file";
        return false;
    }
    int width = 0, height = 0, maxValue = 0;
    // Only 255 is accepted, so each channel is exactly one byte.
    if (!headerNumber(in, width) || !headerNumber(in, height) || !headerNumber(in, maxValue) ||
        maxValue != 255 || width <= 0 || height <= 0) {
        error = path + ": unsupported PPM header";
        return false;
    }
    // Only one byte is skipped, because the first pixel byte may itself look like a blank.
    in.get();  // the one blank after the header
    std::vector<unsigned char> bytes(std::size_t(width) * height * 3);
    if (!in.read(reinterpret_cast<char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()))) {
        error = path + ": truncated pixel data";
        return false;
    }
    image = Image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &bytes[(std::size_t(y) * width + x) * 3];
            image.set(x, y, {p[0], p[1], p[2]});
        }
    return true;
}

}  // namespace e2e
