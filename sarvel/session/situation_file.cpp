#include "sarvel/session/situation_file.h"

#include <algorithm>
#include <string_view>

#include "common/one_line.h"
#include "common/safe_file.h"

namespace sarvel {

namespace {
// LlegeixSituacio refuses any text over 64 KiB, so one byte more than that is all ever read.
constexpr std::size_t kMidaLlegida = 64 * 1024 + 1;
}  // namespace

bool EsNomDeSituacio(const std::filesystem::path& cami) {
  const std::string extensio = cami.extension().native();
  constexpr std::string_view kExtensio = ".sarvel";
  return extensio.size() == kExtensio.size() &&
         std::equal(extensio.begin(), extensio.end(), kExtensio.begin(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

FitxerSituacio LlegeixFitxerSituacio(const std::filesystem::path& cami) {
  FitxerSituacio f;
  const std::optional<std::string> text = common::ReadRegularFile(cami, kMidaLlegida, &f.causa);
  // The name is looked at once the file is known to be there and readable, so a missing file or a
  // folder is told as such whatever its name.
  if (!text) return f;
  if (!EsNomDeSituacio(cami)) {
    f.nomDeSituacio = false;
    return f;
  }
  LecturaSituacio l = LlegeixSituacio(*text);
  f.situacio = std::move(l.situacio);
  f.error = std::move(l.error);
  return f;
}

std::string NomVisible(const std::filesystem::path& cami) { return common::OneLine(cami.native()); }

}  // namespace sarvel
