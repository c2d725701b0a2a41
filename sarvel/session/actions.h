#pragma once
// The menu items and menus whose state the model decides: enabled, checked, shown, and the
// caption where it depends on the run ("+10 NO₂", "K = 40", "Descongelar Imatge"). A front end
// (the window, the browser page) creates its items once, each for an `Accio`, and after every
// action copies `Simulation::Estat(accio)` onto them; it decides nothing of its own.
#include <array>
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
};
inline constexpr std::size_t kNombreAccions = static_cast<std::size_t>(Accio::RitmeNormal) + 1;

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
constexpr std::array<std::string_view, kNombreAccions> kNomsAccions = {
    "mnuAccions",    "mnuEines",     "mnuReaccions",     "mnuCondicions", "mnuCine",       "mnuPertorbacions",
    "mnuTemperatura", "ArxiuExcel",  "AccionsCongelar",  "AccionsPas",    "AccionsMarcar", "EinesNPPre",
    "EinesNPA",      "EinesNPD",     "EinesDiamPre",     "EinesDiam15",   "EinesVel",      "K001",
    "K1",            "K100",         "CineDadesCrono",   "CineDades05",   "CineDades1",    "CineDades2",
    "CineDades5",    "CineDades10",  "PertAfegirA",      "PertAfegirB",   "PertAfegirC",   "PertAfegirD",
    "PertTreureA",   "PertTreureB",  "PertTreureC",      "PertTreureD",   "PertComprimir", "PertExpandir",
    "PertVolumInicial", "PertVolumAra", "PertEscalfar",  "PertRefredar",  "PertTempInicial", "PertTempAra",
    "CondiModelClassic", "CondiModelDinamic", "CondiCatalitzador", "RitmeMoltLent", "RitmeLent",
    "RitmeMitja",    "RitmeNormal",
};

constexpr std::string_view NomAccio(Accio a) { return kNomsAccions[static_cast<std::size_t>(a)]; }

}  // namespace sarvel
