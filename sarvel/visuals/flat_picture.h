#pragma once
// A picture kept as runs of one colour per row. The box's picture is made of flat faces, edges and
// background, a few runs to a row, so putting back a rectangle of it writes the frame's pixels
// without reading those of a picture the size of the box: that is most of what a frame costs
// where particles moved.
#include <cstdint>
#include <vector>

#include "sarvel/visuals/sprite.h"

namespace sarvel {

class ImatgePlana {
 public:
  ImatgePlana() = default;
  explicit ImatgePlana(Pixels32Const pixels);

  int Ample() const { return ample_; }
  int Alt() const { return alt_; }
  // Writes the picture's pixels inside `r` to the same places of `desti`, cut to both.
  void CopiaA(Pixels32 desti, RectPx r) const;

 private:
  struct Tram {
    int fi = 0;   // the column after the run
    std::uint32_t color = 0;
  };
  int ample_ = 0, alt_ = 0;
  std::vector<std::size_t> inicis_;   // each row's first run in trams_, and one past the last row's
  std::vector<Tram> trams_;
};

}  // namespace sarvel
