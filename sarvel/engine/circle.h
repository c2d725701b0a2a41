#pragma once
// The particle circles as plain records, and the circle arrays that hold them.
//
// A circle array always has element 0, the design-time template; further elements are loaded
// after the highest one and start hidden. The shell draws the visible circles of each array
// from these records; the model moves and restyles them.
#include <cassert>
#include <string_view>
#include <vector>

#include "sarvel/engine/palette.h"

namespace sarvel {

struct Circle {
  float Left = 0, Top = 0;        // top-left corner in the box picture, twips
  float Width = 0, Height = 0;    // twips
  Rgb BackColor{};                // fill
  Rgb BorderColor{};
  int BorderWidth = 1;            // pixels
  bool Visible = false;
  char Tag = '0';                 // "0" reactant side, "1" product side (four-species reactions)
};

class CircleArray {
 public:
  CircleArray() : elements_(1) {}

  // Index of the highest element (0 when only the template exists).
  int HighestIndex() const { return static_cast<int>(elements_.size()) - 1; }
  int Size() const { return static_cast<int>(elements_.size()); }

  // Loads element k, which must be the next free index.
  void Load([[maybe_unused]] int k) {
    assert(k == Size());
    elements_.emplace_back();
  }

  // Unloads elements 1 up to the highest and hides element 0.
  void UnloadAll() {
    elements_.resize(1);
    elements_[0].Visible = false;
  }

  Circle& operator[](int k) {
    assert(k >= 0 && k < Size());
    return elements_[static_cast<std::size_t>(k)];
  }
  const Circle& operator[](int k) const {
    assert(k >= 0 && k < Size());
    return elements_[static_cast<std::size_t>(k)];
  }

  const std::vector<Circle>& Elements() const { return elements_; }

 private:
  std::vector<Circle> elements_;
};

// The circle-creating object of each array. It has no state: both operations act on the array.

// Makes Num more elements available: on a fresh array elements 0 .. Num - 1, later calls append
// after the existing ones.
void CreaAtoms(CircleArray& atoms, int num);

// Styles elements Num0 .. Num0 + Num - 1: diameter Dia (twips), fill, tag, border colour, width 1.
void PropietatsAtoms(CircleArray& atoms, float dia, int num, int num0, char tag, Rgb fill, Rgb border);

}  // namespace sarvel
