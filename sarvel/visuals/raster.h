#pragma once
// A raster of RGB pixels with the two drawing operations the box needs: straight lines of a given
// width in pixels, and a flood fill that paints the connected area of the seed's colour and
// stops at any pixel of another colour.
#include <cstdint>
#include <vector>

#include "sarvel/visuals/palette.h"

namespace sarvel {

class Raster {
 public:
  Raster() = default;
  Raster(int width, int height, Rgb background);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  Rgb At(int x, int y) const;
  void Set(int x, int y, Rgb c);

  // A line from (x0, y0) to (x1, y1), pixel coordinates, `width` pixels wide (at least 1): every
  // pixel of the 8-connected path gets a square of width x width pixels.
  void Line(float x0, float y0, float x1, float y1, int width, Rgb c);

  // Paints the 4-connected area of the seed pixel's colour with `c`; nothing when the seed is
  // outside or already has that colour.
  void FloodFill(int x, int y, Rgb c);

  // Pixels packed as 0xRRGGBB, row by row.
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

 private:
  static std::uint32_t Pack(Rgb c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace sarvel
