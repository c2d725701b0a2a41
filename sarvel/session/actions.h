#pragma once
// The menu items and menus whose state the model decides: enabled, checked, shown, and the
// caption where it depends on the run ("+10 NO₂", "K = 40", "Descongelar Imatge"). A front end
// (the window, the browser page) creates its items once, each for an `Accio`, and after every
// action copies `Simulation::Estat(accio)` onto them; it decides nothing of its own.
#include <array>
#include <iterator>
#include <cstddef>
#include <string>
#include <string_view>

namespace sarvel {

enum class Accio : int {
  // The menus of the menu bar (and the temperature submenu).
  MenuAccions,
  MenuEines,
  MenuReaccions,
  MenuCondicions,
  MenuCine,
  MenuPertorbacions,
  MenuTemperatura,
  // "Arxiu".
  ArxiuExcel,
  // "Accions".
  AccionsCongelar,
  AccionsPas,
  AccionsMarcar,
  // "Eines".
  EinesNPPre,
  EinesNPA,
  EinesNPD,
  EinesDiamPre,
  EinesDiam15,
  EinesVel,
  // "Condicions de reacció" → "Constant d'equilibri".
  K001,
  K1,
  K100,
  // "Cinètica".
  CineDadesCrono,
  CineDades05,
  CineDades1,
  CineDades2,
  CineDades5,
  CineDades10,
  // "Pertorbacions".
  PertAfegirA,
  PertAfegirB,
  PertAfegirC,
  PertAfegirD,
  PertTreureA,
  PertTreureB,
  PertTreureC,
  PertTreureD,
  PertComprimir,
  PertExpandir,
  PertVolumInicial,
  PertVolumAra,
  PertEscalfar,
  PertRefredar,
  PertTempInicial,
  PertTempAra,
  // "Condicions de reacció": the model and the dynamic model's catalyst.
  CondiModelClassic,
  CondiModelDinamic,
  CondiCatalitzador,
  // "Accions" → "Ritme": the pace's named steps, from the slowest to the designed one (kPassosRitme).
  RitmeMoltLent,
  RitmeLent,
  RitmeMitja,
  RitmeNormal,
  // Not an item: how many there are. A new item goes before it, with its name in kNomsAccions.
  Nombre,
};
inline constexpr std::size_t kNombreAccions = static_cast<std::size_t>(Accio::Nombre);

// What an item shows. An empty `text` keeps the caption the front end gave the item; `boto` is the
// caption of a button that triggers it, where it has one, and `ajuda` says what it does (a
// tooltip); empty: none.
struct EstatAccio {
  bool enabled = true;
  bool checked = false;
  bool visible = true;
  std::string text;
  std::string boto;
  std::string ajuda;
};

// The name of each item, as the window names its objects: "PertComprimir", "K001", "mnuEines".
// Each beside its item, in the items' order: the build checks both, so an item cannot go without
// its name or take another's.
struct EntradaNomAccio {
  Accio accio;
  std::string_view nom;
};
constexpr EntradaNomAccio kNomsAccions[] = {
    {Accio::MenuAccions, "mnuAccions"},
    {Accio::MenuEines, "mnuEines"},
    {Accio::MenuReaccions, "mnuReaccions"},
    {Accio::MenuCondicions, "mnuCondicions"},
    {Accio::MenuCine, "mnuCine"},
    {Accio::MenuPertorbacions, "mnuPertorbacions"},
    {Accio::MenuTemperatura, "mnuTemperatura"},
    {Accio::ArxiuExcel, "ArxiuExcel"},
    {Accio::AccionsCongelar, "AccionsCongelar"},
    {Accio::AccionsPas, "AccionsPas"},
    {Accio::AccionsMarcar, "AccionsMarcar"},
    {Accio::EinesNPPre, "EinesNPPre"},
    {Accio::EinesNPA, "EinesNPA"},
    {Accio::EinesNPD, "EinesNPD"},
    {Accio::EinesDiamPre, "EinesDiamPre"},
    {Accio::EinesDiam15, "EinesDiam15"},
    {Accio::EinesVel, "EinesVel"},
    {Accio::K001, "K001"},
    {Accio::K1, "K1"},
    {Accio::K100, "K100"},
    {Accio::CineDadesCrono, "CineDadesCrono"},
    {Accio::CineDades05, "CineDades05"},
    {Accio::CineDades1, "CineDades1"},
    {Accio::CineDades2, "CineDades2"},
    {Accio::CineDades5, "CineDades5"},
    {Accio::CineDades10, "CineDades10"},
    {Accio::PertAfegirA, "PertAfegirA"},
    {Accio::PertAfegirB, "PertAfegirB"},
    {Accio::PertAfegirC, "PertAfegirC"},
    {Accio::PertAfegirD, "PertAfegirD"},
    {Accio::PertTreureA, "PertTreureA"},
    {Accio::PertTreureB, "PertTreureB"},
    {Accio::PertTreureC, "PertTreureC"},
    {Accio::PertTreureD, "PertTreureD"},
    {Accio::PertComprimir, "PertComprimir"},
    {Accio::PertExpandir, "PertExpandir"},
    {Accio::PertVolumInicial, "PertVolumInicial"},
    {Accio::PertVolumAra, "PertVolumAra"},
    {Accio::PertEscalfar, "PertEscalfar"},
    {Accio::PertRefredar, "PertRefredar"},
    {Accio::PertTempInicial, "PertTempInicial"},
    {Accio::PertTempAra, "PertTempAra"},
    {Accio::CondiModelClassic, "CondiModelClassic"},
    {Accio::CondiModelDinamic, "CondiModelDinamic"},
    {Accio::CondiCatalitzador, "CondiCatalitzador"},
    {Accio::RitmeMoltLent, "RitmeMoltLent"},
    {Accio::RitmeLent, "RitmeLent"},
    {Accio::RitmeMitja, "RitmeMitja"},
    {Accio::RitmeNormal, "RitmeNormal"},
};
static_assert(std::size(kNomsAccions) == kNombreAccions, "every item has its name in kNomsAccions");

constexpr bool NomsEnOrdre() {
  for (std::size_t i = 0; i < std::size(kNomsAccions); ++i) {
    if (static_cast<std::size_t>(kNomsAccions[i].accio) != i || kNomsAccions[i].nom.empty()) return false;
  }
  return true;
}
static_assert(NomsEnOrdre(), "kNomsAccions follows enum Accio, one non-empty name an item");

constexpr std::string_view NomAccio(Accio a) { return kNomsAccions[static_cast<std::size_t>(a)].nom; }

}  // namespace sarvel
