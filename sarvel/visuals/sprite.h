#pragma once
// Pictures of 32-bit pixels placed over a picture of the box, clipped to a rectangle: what the box
// widget uses to bring its frame up to date where the particles moved, so that each frame costs
// the pixels that changed rather than the whole box. Pixels are 0xAARRGGBB with premultiplied
// alpha, as the painter's own images; the frame is opaque. The blend is the painter's "source
// over" with its rounding, so a frame kept up to date here is the frame the painter would draw.
#include <cstdint>
#include <vector>

namespace sarvel {

// A view of a picture's pixels: `pas` is the distance between rows, in pixels.
struct Pixels32 {
  std::uint32_t* dades = nullptr;
  int ample = 0, alt = 0, pas = 0;
};
struct Pixels32Const {
  const std::uint32_t* dades = nullptr;
  int ample = 0, alt = 0, pas = 0;
};

// A rectangle of pixels: left, top, width and height.
struct RectPx {
  int x = 0, y = 0, ample = 0, alt = 0;
  bool Buit() const { return ample <= 0 || alt <= 0; }
  RectPx Interseccio(const RectPx& o) const;
};

// A small picture with, for each row, where it is not transparent and the run within that where it
// is opaque: those pixels are copied, only the edges are blended.
class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(Pixels32Const pixels);

  int Ample() const { return ample_; }
  int Alt() const { return alt_; }
  // Puts the picture over `desti` with its top left corner at (x, y), touching only the pixels
  // inside `retall`.
  void PintaSobre(Pixels32 desti, int x, int y, RectPx retall) const;

 private:
  struct Fila {
    int inici = 0, opac = 0, finsOpac = 0, fi = 0;   // [inici, fi) not transparent, [opac, finsOpac) opaque
  };
  int ample_ = 0, alt_ = 0;
  std::vector<std::uint32_t> pixels_;
  std::vector<Fila> files_;
};

// `s` over the opaque `d`, with the painter's rounding: d × (255 − alpha(s)) / 255 + s per channel.
inline std::uint32_t SobreOpac(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = 255 - (s >> 24);
  std::uint32_t rb = (d & 0xff00ffu) * a;
  rb = ((rb + ((rb >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
  std::uint32_t ag = ((d >> 8) & 0xff00ffu) * a;
  ag = (ag + ((ag >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
  return s + (ag | rb);
}

}  // namespace sarvel
