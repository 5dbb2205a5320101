// A screenshot as binary PPM (P6, 8 bits per channel), which ImageMagick's
// `import` writes when the file name ends in .ppm.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/view_model.h"

namespace e2e {

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgb fill = {});
    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Rgb at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    void set(int x, int y, Rgb c) { pixels_[std::size_t(y) * width_ + x] = c; }

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgb> pixels_;
};

bool readPpm(const std::string& path, Image& image, std::string& error);

}  // namespace e2e
