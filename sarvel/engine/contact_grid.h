#pragma once
// A uniform grid of cubic cells over the box, holding the live slots by the cell of their centre.
//
// With cells at least as wide as the largest contact distance (the sum of two radii), a particle
// can only touch particles in its own cell and the 26 around it, so the partner search costs in
// proportion to the particles near each one instead of all of them. Positions beyond the box (a
// particle created beside its source may start beyond a wall) fall into the outermost cells:
// clamping the cell index never separates two centres closer than a cell.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace sarvel {

class ContactGrid {
 public:
  // Cells of side `cell` (twips) from (x0, y0, z0) to (x1, y1, z1), for slots 0 .. nSlots - 1;
  // the grid starts empty.
  void Reset(float x0, float y0, float z0, float x1, float y1, float z1, float cell, int nSlots) {
    assert(cell > 0 && nSlots >= 0);
    x0_ = x0;
    y0_ = y0;
    z0_ = z0;
    inv_ = 1.0f / cell;
    nx_ = Cells(x1 - x0);
    ny_ = Cells(y1 - y0);
    nz_ = Cells(z1 - z0);
    head_.assign(static_cast<std::size_t>(nx_) * ny_ * nz_, -1);
    next_.assign(static_cast<std::size_t>(nSlots), -1);
    prev_.assign(static_cast<std::size_t>(nSlots), -1);
    cellOf_.assign(static_cast<std::size_t>(nSlots), -1);
  }

  int Slots() const { return static_cast<int>(cellOf_.size()); }

  // Puts the slot in the cell of (x, y, z), taking it out of its previous cell if any.
  void Place(int slot, float x, float y, float z) {
    const int c = CellOf(x, y, z);
    const int old = cellOf_[Index(slot)];
    if (old == c) return;
    if (old >= 0) Unlink(slot, old);
    Link(slot, c);
  }

  // Takes the slot out of the grid (nothing when it is not in it).
  void Remove(int slot) {
    const int old = cellOf_[Index(slot)];
    if (old >= 0) Unlink(slot, old);
  }

  // Calls f(j) for every slot j in the cell of (x, y, z) and the cells around it.
  template <typename F>
  void ForNeighbours(float x, float y, float z, F&& f) const {
    const int cx = Clamp(x - x0_, nx_), cy = Clamp(y - y0_, ny_), cz = Clamp(z - z0_, nz_);
    const int x_lo = std::max(cx - 1, 0), x_hi = std::min(cx + 1, nx_ - 1);
    const int y_lo = std::max(cy - 1, 0), y_hi = std::min(cy + 1, ny_ - 1);
    const int z_lo = std::max(cz - 1, 0), z_hi = std::min(cz + 1, nz_ - 1);
    for (int k = z_lo; k <= z_hi; ++k) {
      for (int j = y_lo; j <= y_hi; ++j) {
        const int row = (k * ny_ + j) * nx_;
        for (int i = x_lo; i <= x_hi; ++i) {
          for (int s = head_[static_cast<std::size_t>(row + i)]; s >= 0; s = next_[Index(s)]) f(s);
        }
      }
    }
  }

 private:
  static std::size_t Index(int slot) { return static_cast<std::size_t>(slot); }

  int Cells(float extent) const { return std::max(1, static_cast<int>(std::ceil(extent * inv_))); }

  int Clamp(float offset, int n) const {
    const float f = offset * inv_;
    if (!(f > 0)) return 0;   // also NaN
    return f >= static_cast<float>(n) ? n - 1 : static_cast<int>(f);
  }

  int CellOf(float x, float y, float z) const {
    return (Clamp(z - z0_, nz_) * ny_ + Clamp(y - y0_, ny_)) * nx_ + Clamp(x - x0_, nx_);
  }

  void Link(int slot, int c) {
    const auto s = Index(slot);
    const int h = head_[static_cast<std::size_t>(c)];
    next_[s] = h;
    prev_[s] = -1;
    if (h >= 0) prev_[Index(h)] = slot;
    head_[static_cast<std::size_t>(c)] = slot;
    cellOf_[s] = c;
  }

  void Unlink(int slot, int c) {
    const auto s = Index(slot);
    const int n = next_[s], p = prev_[s];
    if (p >= 0) {
      next_[Index(p)] = n;
    } else {
      head_[static_cast<std::size_t>(c)] = n;
    }
    if (n >= 0) prev_[Index(n)] = p;
    cellOf_[s] = -1;
  }

  float x0_ = 0, y0_ = 0, z0_ = 0, inv_ = 1;
  int nx_ = 1, ny_ = 1, nz_ = 1;
  std::vector<int> head_;     // first slot of each cell, -1 when empty
  std::vector<int> next_;     // next slot in the same cell
  std::vector<int> prev_;     // previous slot in the same cell
  std::vector<int> cellOf_;   // cell of each slot, -1 when the slot is not in the grid
};

}  // namespace sarvel
