#pragma once
// Where the reaction's note starts: below the count boxes, higher for a long note.
#include <string_view>

namespace sarvel::shell {

// The note's top, twips of the layout at scale 1: 7730, or 7350 for a note of more than 280
// characters, so that its lines (a fifth one at the hydrogen halides' 297 characters) end above
// the window's bottom like the shorter notes'.
float TopNota(std::string_view nota);

}  // namespace sarvel::shell
