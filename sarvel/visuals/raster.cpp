#include "sarvel/visuals/raster.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace sarvel {

Raster::Raster(int width, int height, Rgb background)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)), Pack(background)) {
  assert(width >= 0 && height >= 0);
}

Rgb Raster::At(int x, int y) const {
  assert(Inside(x, y));
  const std::uint32_t p = pixels_[static_cast<std::size_t>(y) * width_ + x];
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
}

void Raster::Set(int x, int y, Rgb c) {
  if (Inside(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = Pack(c);
}

void Raster::Line(float fx0, float fy0, float fx1, float fy1, int width, Rgb c) {
  const int w = std::max(width, 1);
  // The square brush sits on the path pixel and extends right and down for even widths, so a
  // line of width 2 covers the pixel and its lower-right neighbours.
  const int lo = -(w - 1) / 2;
  const int hi = lo + w - 1;
  int x0 = static_cast<int>(std::lround(fx0)), y0 = static_cast<int>(std::lround(fy0));
  const int x1 = static_cast<int>(std::lround(fx1)), y1 = static_cast<int>(std::lround(fy1));
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    for (int j = lo; j <= hi; ++j) {
      for (int i = lo; i <= hi; ++i) Set(x0 + i, y0 + j, c);
    }
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Raster::FloodFill(int x, int y, Rgb c) {
  if (!Inside(x, y)) return;
  const std::uint32_t from = pixels_[static_cast<std::size_t>(y) * width_ + x];
  const std::uint32_t to = Pack(c);
  if (from == to) return;
  // Scanline fill: each popped seed fills its run along the row and pushes the rows above and
  // below once per run of the old colour.
  std::vector<std::pair<int, int>> pila{{x, y}};
  auto at = [&](int px, int py) -> std::uint32_t& { return pixels_[static_cast<std::size_t>(py) * width_ + px]; };
  while (!pila.empty()) {
    auto [sx, sy] = pila.back();
    pila.pop_back();
    if (at(sx, sy) != from) continue;
    int left = sx, right = sx;
    while (left > 0 && at(left - 1, sy) == from) --left;
    while (right < width_ - 1 && at(right + 1, sy) == from) ++right;
    for (int i = left; i <= right; ++i) at(i, sy) = to;
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= height_) continue;
      bool dins = false;
      for (int i = left; i <= right; ++i) {
        const bool igual = at(i, ny) == from;
        if (igual && !dins) pila.emplace_back(i, ny);
        dins = igual;
      }
    }
  }
}

}  // namespace sarvel
