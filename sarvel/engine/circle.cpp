/*
 * Grows a circle array by a requested count and gives a run of its elements one diameter, fill,
 * tag and border colour.
 */
#include "sarvel/engine/circle.h"

namespace sarvel {

void CreaAtoms(CircleArray& atoms, int num) {
  const int u = atoms.HighestIndex();
  // A fresh array starts at 0, so its template counts as the first element: with num = 3, only 1
  // and 2 are loaded.
  const int first = u > 0 ? u + 1 : 0;
  for (int k = first; k <= first + num - 1; ++k) {
    if (k > 0) atoms.Load(k);
  }
}

void PropietatsAtoms(CircleArray& atoms, float dia, int num, int num0, char tag, Rgb fill, Rgb border) {
  for (int k = num0; k <= num0 + num - 1; ++k) {
    Circle& c = atoms[k];
    c.Width = dia;
    c.Height = dia;
    c.BackColor = fill;
    c.Tag = tag;
    c.BorderColor = border;
    c.BorderWidth = 1;
  }
}

}  // namespace sarvel
