#pragma once
// A situation's file (a ".sarvel" lesson) read from disk: the one way the program takes one in,
// whether it is named on the command line, chosen in "Obrir una situació…" or handed over by a
// later copy. One rule for its name everywhere: it ends in ".sarvel" (in any case), as every file
// "Desar la situació…" makes does; a file named otherwise is not taken, whatever its text.
#include <filesystem>
#include <optional>
#include <string>

#include "sarvel/session/situation.h"

namespace sarvel {

struct FitxerSituacio {
  std::optional<Situacio> situacio;
  // Why the file could not be read: an errno value, or common::kNotRegularFile for a device, a
  // FIFO or a socket (each is refused without waiting on it); 0 when it was read.
  int causa = 0;
  // False when the file could be read but its name does not end in ".sarvel".
  bool nomDeSituacio = true;
  // When it was read but its text is no situation, why (one line, Catalan).
  std::string error;
};

// Whether `cami` is named as a situation's file is: its extension is ".sarvel", in any case.
bool EsNomDeSituacio(const std::filesystem::path& cami);

// The situation in the file at `cami`, as the system spells the name (its bytes, UTF-8 or not).
FitxerSituacio LlegeixFitxerSituacio(const std::filesystem::path& cami);

// The file's name as a message shows it: on one line, a byte that is no UTF-8 written "\xNN".
std::string NomVisible(const std::filesystem::path& cami);

}  // namespace sarvel
