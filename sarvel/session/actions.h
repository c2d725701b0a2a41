#pragma once
// The main window's menus and menu items, one table for both front ends (the window, the browser
// page): each item's object name, caption, menu and key, and whether the model carries it out
// (Simulation::Executa) or the front end does (files, documents, help, exit). A front end creates
// its items once from the table and after every action copies `Simulation::Estat(accio)` onto
// the items whose state the model decides; it decides nothing of its own.
#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "common/text_catalogue.h"

namespace sarvel {

// Every menu and item, in the menus' order: a menu comes before its items, an item's place in its
// menu is its place here.
enum class Accio : int {
  // "Arxiu".
  MenuArxiu,
  ArxiuText,
  MenuInforme,
  ArxiuInformExem,
  ArxiuInformFitxa,
  ArxiuExcel,
  ArxiuRegistre,
  ArxiuGrafica,
  ArxiuDesaSituacio,
  ArxiuObreSituacio,
  ArxiuSortir,
  // "Accions"; "Ritme": the pace's named steps, from the slowest to the designed one (kPassosRitme).
  MenuAccions,
  AccionsInici,
  AccionsCongelar,
  AccionsPas,
  MenuRitme,
  RitmeMoltLent,
  RitmeLent,
  RitmeMitja,
  RitmeNormal,
  AccionsMarcar,
  // "Eines".
  MenuEines,
  MenuNombre,
  EinesNPPre,
  EinesNPA,
  EinesNPD,
  MenuDiametre,
  EinesDiamPre,
  EinesDiam15,
  MenuAfinar,
  EinesDiamAfAu,
  EinesDiamAfDi,
  EinesCrono,
  EinesVel,
  // "Tipus de reaccions:": its items are the catalogue's reactions, chosen by code.
  MenuReaccions,
  // "Condicions de reacció": the composition, the constant, the model and its catalyst.
  MenuCondicions,
  CompoIni,
  MenuConstant,
  K001,
  K1,
  K100,
  CondiModelClassic,
  CondiModelDinamic,
  CondiCatalitzador,
  CondiTornar,
  // "Cinètica".
  MenuCine,
  MenuDades,
  CineDadesCrono,
  CineDades05,
  CineDades1,
  CineDades2,
  CineDades5,
  CineDades10,
  CineNoDades,
  CineEsborrar,
  // "Pertorbacions".
  MenuPertorbacions,
  MenuAfegir,
  PertAfegirA,
  PertAfegirB,
  PertAfegirC,
  PertAfegirD,
  MenuTreure,
  PertTreureA,
  PertTreureB,
  PertTreureC,
  PertTreureD,
  MenuVolum,
  PertComprimir,
  PertExpandir,
  PertVolumInicial,
  PertVolumAra,
  MenuTemperatura,
  PertEscalfar,
  PertRefredar,
  PertTempInicial,
  PertTempAra,
  // "Finestra": the four documents, the live graph, the class view.
  MenuFinestra,
  FinPre,
  FinTeo,
  FinProp,
  FinGuia,
  FinGrafica,
  FinClasse,
  // "Ajuda", straight on the menu bar.
  Ajuda,
  // Not an item: how many there are. A new item goes before it, with its row in kAccions.
  Nombre,
};
inline constexpr std::size_t kNombreAccions = static_cast<std::size_t>(Accio::Nombre);
// The parent of the menu bar's own menus and items.
inline constexpr Accio kBarraMenus = Accio::Nombre;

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

enum class TipusAccio {
  Menu,      // a menu or submenu
  Item,      // chosen by the user
  Lectura,   // a readout in a menu ("Ara: V = 1"), never chosen
};

// Who carries an item out: the model (Simulation::Executa), or the front end itself (saving and
// opening files, the documents, the graph's window, the class view, help, exit).
enum class Qui { Model, Frontal };

// An item's options, a set of these bits.
enum OpcioAccio : unsigned {
  kMarcable = 1u << 0,       // shows a check mark
  kExclusiu = 1u << 1,       // with the exclusive items next to it in its menu, one of them checked
  kGlobal = 1u << 2,         // its key works whatever menu is open or greyed
  kSepara = 1u << 3,         // a line above it in its menu
  kEstatModel = 1u << 4,     // Simulation::Estat decides its state (enabled, check, caption)
  kAjudaVisible = 1u << 5,   // a menu whose items show their `ajuda` when pointed at
};

struct EntradaAccio {
  Accio accio;
  std::string_view nom;       // the object name: "PertComprimir", "K001", "mnuEines"
  std::string_view caption;   // in Catalan, "&" before a menu's access key; empty where the model
                              // gives it. A front end shows CaptionAccio's, in the current language.
  Accio pare;                 // its menu, or kBarraMenus
  std::string_view tecla;     // "F5", "Ctrl+1", "Shift+F8", "Ctrl+Up"; empty: none
  TipusAccio tipus;
  Qui qui;
  unsigned opcions;           // OpcioAccio bits
};

namespace detall {
using enum Accio;
using enum TipusAccio;
using enum Qui;
inline constexpr Accio kBarra = kBarraMenus;
inline constexpr unsigned kEstat = kEstatModel;
using common::Tn;

inline constexpr EntradaAccio kAccions[] = {
    {MenuArxiu, "mnuArxiu", Tn("&Arxiu"), kBarra, "", Menu, Frontal, 0},
    {ArxiuText, "ArxiuText", Tn("Document de text"), MenuArxiu, "", Item, Frontal, 0},
    {MenuInforme, "mnuInforme", Tn("Elaboració d'informe (Word)"), MenuArxiu, "", Menu, Frontal, 0},
    {ArxiuInformExem, "ArxiuInformExem", Tn("Exemple"), MenuInforme, "", Item, Frontal, 0},
    {ArxiuInformFitxa, "ArxiuInformFitxa", Tn("Fitxa per emplenar"), MenuInforme, "", Item, Frontal, 0},
    {ArxiuExcel, "ArxiuExcel", Tn("Gràfiques Excel"), MenuArxiu, "", Item, Frontal, kEstat},
    {ArxiuRegistre, "ArxiuRegistre", Tn("Desar el registre (CSV)…"), MenuArxiu, "", Item, Frontal, 0},
    {ArxiuGrafica, "ArxiuGrafica", Tn("Desar la gràfica…"), MenuArxiu, "", Item, Frontal, 0},
    {ArxiuDesaSituacio, "ArxiuDesaSituacio", Tn("Desar la situació…"), MenuArxiu, "", Item, Frontal, 0},
    {ArxiuObreSituacio, "ArxiuObreSituacio", Tn("Obrir una situació…"), MenuArxiu, "", Item, Frontal, 0},
    {ArxiuSortir, "ArxiuSortir", Tn("Sortir"), MenuArxiu, "", Item, Frontal, 0},

    {MenuAccions, "mnuAccions", Tn("A&ccions"), kBarra, "", Menu, Model, kEstat},
    {AccionsInici, "AccionsInici", Tn("Tornar a situació inicial"), MenuAccions, "", Item, Model, 0},
    // F5 and F6: keys no text box uses, and no item of the menus has. F5 also freezes the
    // demonstration, whose "Accions" menu is off.
    {AccionsCongelar, "AccionsCongelar", Tn("Congelar imatge"), MenuAccions, "F5", Item, Model, kEstat | kGlobal},
    {AccionsPas, "AccionsPas", Tn("Avançar un pas"), MenuAccions, "F6", Item, Model, kEstat},
    {MenuRitme, "mnuRitme", Tn("Ritme"), MenuAccions, "", Menu, Model, kAjudaVisible},
    // Shift+F5 … Shift+F8 beside F5 and F6, slowest first; they work in the class view and while
    // "Accions" is greyed.
    {RitmeMoltLent, "RitmeMoltLent", Tn("Molt lent"), MenuRitme, "Shift+F5", Item, Model,
     kEstat | kMarcable | kExclusiu | kGlobal},
    {RitmeLent, "RitmeLent", Tn("Lent"), MenuRitme, "Shift+F6", Item, Model,
     kEstat | kMarcable | kExclusiu | kGlobal},
    {RitmeMitja, "RitmeMitja", Tn("Mitjà"), MenuRitme, "Shift+F7", Item, Model,
     kEstat | kMarcable | kExclusiu | kGlobal},
    {RitmeNormal, "RitmeNormal", Tn("Normal"), MenuRitme, "Shift+F8", Item, Model,
     kEstat | kMarcable | kExclusiu | kGlobal},
    {AccionsMarcar, "AccionsMarcar", Tn("Marcar/Desmarcar partícules"), MenuAccions, "", Item, Model,
     kEstat | kMarcable},

    {MenuEines, "mnuEines", Tn("&Eines"), kBarra, "", Menu, Model, kEstat},
    {MenuNombre, "mnuNombre", Tn("Nombre de partícules"), MenuEines, "", Menu, Model, 0},
    {EinesNPPre, "EinesNPPre", Tn("Predeterminat"), MenuNombre, "", Item, Model, kEstat | kMarcable},
    {EinesNPA, "EinesNPA", Tn("Augmentar"), MenuNombre, "", Item, Model, kEstat | kMarcable},
    {EinesNPD, "EinesNPD", Tn("Disminuir"), MenuNombre, "", Item, Model, kEstat | kMarcable},
    {MenuDiametre, "mnuDiametre", Tn("Diàmetre"), MenuEines, "", Menu, Model, 0},
    {EinesDiamPre, "EinesDiamPre", Tn("Predeterminat"), MenuDiametre, "", Item, Model, kEstat | kMarcable},
    {EinesDiam15, "EinesDiam15", Tn("1,5:1"), MenuDiametre, "", Item, Model, kEstat | kMarcable},
    {MenuAfinar, "mnuAfinar", Tn("Afinar"), MenuDiametre, "", Menu, Model, 0},
    {EinesDiamAfAu, "EinesDiamAfAu", "(+)", MenuAfinar, "Ctrl+A", Item, Model, 0},
    {EinesDiamAfDi, "EinesDiamAfDi", "(-)", MenuAfinar, "Ctrl+D", Item, Model, 0},
    {EinesCrono, "EinesCrono", Tn("Cronòmetre"), MenuEines, "", Item, Model, 0},
    {EinesVel, "EinesVel", Tn("Velocitat del procés"), MenuEines, "", Item, Model, kEstat | kMarcable},

    {MenuReaccions, "mnuReaccions", Tn("&Tipus de reaccions:"), kBarra, "", Menu, Model, kEstat},

    {MenuCondicions, "mnuCondicions", Tn("Con&dicions de reacció"), kBarra, "", Menu, Model, kEstat | kAjudaVisible},
    {CompoIni, "CompoIni", Tn("Composició inicial"), MenuCondicions, "", Item, Model, 0},
    {MenuConstant, "CondiEqui", Tn("Constant d'equilibri"), MenuCondicions, "", Menu, Model, 0},
    // Captioned with the constant's value for the reaction chosen.
    {K001, "K001", "", MenuConstant, "", Item, Model, kEstat | kMarcable},
    {K1, "K1", "", MenuConstant, "", Item, Model, kEstat | kMarcable},
    {K100, "K100", "", MenuConstant, "", Item, Model, kEstat | kMarcable},
    // The model of the contacts, one of two, and the catalyst. Their keys, s, i and l, are neither
    // the first letter of another item of this menu nor a key of the menu bar.
    {CondiModelClassic, "CondiModelClassic", Tn("Model clà&ssic"), MenuCondicions, "", Item, Model,
     kEstat | kMarcable | kExclusiu | kSepara},
    {CondiModelDinamic, "CondiModelDinamic", Tn("Model d&inàmic"), MenuCondicions, "", Item, Model,
     kEstat | kMarcable | kExclusiu},
    {CondiCatalitzador, "CondiCatalitzador", Tn("Cata&litzador"), MenuCondicions, "", Item, Model, kEstat | kMarcable},
    {CondiTornar, "CondiTornar", Tn("......Tornar a Tipus de reacció"), MenuCondicions, "", Item, Model, kSepara},

    {MenuCine, "mnuCine", Tn("Ci&nètica"), kBarra, "", Menu, Model, kEstat},
    {MenuDades, "mnuDades", Tn("Adquirir dades cinètiques"), MenuCine, "", Menu, Model, 0},
    {CineDadesCrono, "CineDadesCrono", Tn("Amb el cronòmetre"), MenuDades, "", Item, Model, kEstat},
    {CineDades05, "CineDades05", Tn("Cada 0,5 segons"), MenuDades, "", Item, Model, kEstat},
    {CineDades1, "CineDades1", Tn("    \"      1 segon"), MenuDades, "", Item, Model, kEstat},
    {CineDades2, "CineDades2", Tn("    \"      2 segons"), MenuDades, "", Item, Model, kEstat},
    {CineDades5, "CineDades5", Tn("    \"      5 segons"), MenuDades, "", Item, Model, kEstat},
    {CineDades10, "CineDades10", Tn("    \"    10 segons"), MenuDades, "", Item, Model, kEstat},
    {CineNoDades, "CineNoDades", Tn("......Aturar presa de dades"), MenuCine, "", Item, Model, 0},
    {CineEsborrar, "CineEsborrar", Tn("......Esborrar dades"), MenuCine, "", Item, Model, 0},

    // Disturbing a running equilibrium. The species' items are captioned for the reaction; the keys
    // work whatever menu is open or greyed, and the buttons' tooltips show them.
    {MenuPertorbacions, "mnuPertorbacions", Tn("&Pertorbacions"), kBarra, "", Menu, Model, kEstat},
    {MenuAfegir, "mnuAfegir", Tn("Afegir partícules"), MenuPertorbacions, "", Menu, Model, 0},
    {PertAfegirA, "PertAfegirA", "", MenuAfegir, "Ctrl+1", Item, Model, kEstat | kGlobal},
    {PertAfegirB, "PertAfegirB", "", MenuAfegir, "Ctrl+2", Item, Model, kEstat | kGlobal},
    {PertAfegirC, "PertAfegirC", "", MenuAfegir, "Ctrl+3", Item, Model, kEstat | kGlobal},
    {PertAfegirD, "PertAfegirD", "", MenuAfegir, "Ctrl+4", Item, Model, kEstat | kGlobal},
    {MenuTreure, "mnuTreure", Tn("Treure partícules"), MenuPertorbacions, "", Menu, Model, 0},
    {PertTreureA, "PertTreureA", "", MenuTreure, "Alt+1", Item, Model, kEstat | kGlobal},
    {PertTreureB, "PertTreureB", "", MenuTreure, "Alt+2", Item, Model, kEstat | kGlobal},
    {PertTreureC, "PertTreureC", "", MenuTreure, "Alt+3", Item, Model, kEstat | kGlobal},
    {PertTreureD, "PertTreureD", "", MenuTreure, "Alt+4", Item, Model, kEstat | kGlobal},
    {MenuVolum, "mnuVolum", Tn("Volum"), MenuPertorbacions, "", Menu, Model, 0},
    {PertComprimir, "PertComprimir", Tn("Comprimir (V × ½)"), MenuVolum, "F7", Item, Model, kEstat | kGlobal},
    {PertExpandir, "PertExpandir", Tn("Expandir (V × 2)"), MenuVolum, "F8", Item, Model, kEstat | kGlobal},
    {PertVolumInicial, "PertVolumInicial", Tn("Volum inicial (V = 1)"), MenuVolum, "F9", Item, Model, kEstat | kGlobal},
    {PertVolumAra, "PertVolumAra", "", MenuVolum, "", Lectura, Model, kEstat | kSepara},
    // Greyed, rather than hidden, for the generic reactions, which have no temperature.
    {MenuTemperatura, "mnuTemperatura", Tn("Temperatura"), MenuPertorbacions, "", Menu, Model, kEstat},
    {PertEscalfar, "PertEscalfar", Tn("Escalfar 50 K"), MenuTemperatura, "Ctrl+Up", Item, Model, kEstat | kGlobal},
    {PertRefredar, "PertRefredar", Tn("Refredar 50 K"), MenuTemperatura, "Ctrl+Down", Item, Model, kEstat | kGlobal},
    {PertTempInicial, "PertTempInicial", Tn("Temperatura inicial (298,15 K)"), MenuTemperatura, "", Item, Model,
     kEstat},
    {PertTempAra, "PertTempAra", "", MenuTemperatura, "", Lectura, Model, kEstat | kSepara},

    {MenuFinestra, "mnuFinestra", Tn("&Finestra"), kBarra, "", Menu, Frontal, 0},
    {FinPre, "FinPre", Tn("Presentació"), MenuFinestra, "", Item, Frontal, 0},
    {FinTeo, "FinTeo", Tn("Introducció teòrica"), MenuFinestra, "", Item, Frontal, 0},
    {FinProp, "FinProp", Tn("Propostes de treball"), MenuFinestra, "", Item, Frontal, 0},
    {FinGuia, "FinGuia", Tn("Guia didàctica"), MenuFinestra, "", Item, Frontal, 0},
    {FinGrafica, "FinGrafica", Tn("Gràfica en directe"), MenuFinestra, "", Item, Frontal, kMarcable | kSepara},
    // The class view: F11 enters and leaves it.
    {FinClasse, "FinClasse", Tn("Vista de classe"), MenuFinestra, "F11", Item, Frontal, kMarcable | kGlobal},

    {Ajuda, "mnuAjuda", Tn("A&juda"), kBarra, "", Item, Frontal, 0},
};
}  // namespace detall

using detall::kAccions;
static_assert(std::size(kAccions) == kNombreAccions, "every menu and item has its row in kAccions");

constexpr const EntradaAccio& Entrada(Accio a) { return kAccions[static_cast<std::size_t>(a)]; }
constexpr std::string_view NomAccio(Accio a) { return Entrada(a).nom; }
// An item's caption in the current language (the table holds it in Catalan); empty where the
// model gives it.
std::string CaptionAccio(Accio a);

// The checks of the table, each a reason the build stops.
namespace detall {
constexpr bool EnOrdre() {
  for (std::size_t i = 0; i < kNombreAccions; ++i) {
    if (static_cast<std::size_t>(kAccions[i].accio) != i) return false;
  }
  return true;
}
constexpr bool NomsUnics() {
  for (std::size_t i = 0; i < kNombreAccions; ++i) {
    if (kAccions[i].nom.empty()) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (kAccions[j].nom == kAccions[i].nom) return false;
    }
  }
  return true;
}
// A parent is a menu that comes before its items, so that a front end building the menus in the
// table's order has it already.
constexpr bool ParesSonMenus() {
  for (std::size_t i = 0; i < kNombreAccions; ++i) {
    const Accio pare = kAccions[i].pare;
    if (pare == kBarraMenus) continue;
    if (static_cast<std::size_t>(pare) >= i || Entrada(pare).tipus != TipusAccio::Menu) return false;
  }
  return true;
}
constexpr bool TeclesUniques() {
  for (std::size_t i = 0; i < kNombreAccions; ++i) {
    if (kAccions[i].tecla.empty()) continue;
    if (kAccions[i].tipus != TipusAccio::Item) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (kAccions[j].tecla == kAccions[i].tecla) return false;
    }
  }
  return true;
}
// An item without a caption of its own, and a readout, take it from the model's state.
constexpr bool CaptionsDonades() {
  for (const EntradaAccio& e : kAccions) {
    const bool delModel = (e.opcions & kEstatModel) != 0;
    if ((e.caption.empty() || e.tipus == TipusAccio::Lectura) && !delModel) return false;
    if (e.caption.empty() && e.tipus == TipusAccio::Menu) return false;
  }
  return true;
}
// Exclusive items show a check mark; a menu is only greyed or shown, never checked.
constexpr bool OpcionsCoherents() {
  for (const EntradaAccio& e : kAccions) {
    if ((e.opcions & kExclusiu) && !(e.opcions & kMarcable)) return false;
    if (e.tipus == TipusAccio::Menu && (e.opcions & (kMarcable | kGlobal))) return false;
    if (e.tipus != TipusAccio::Menu && (e.opcions & kAjudaVisible)) return false;
  }
  return true;
}
}  // namespace detall
static_assert(detall::EnOrdre(), "kAccions follows enum Accio, one row an item");
static_assert(detall::NomsUnics(), "every item has a name of its own");
static_assert(detall::ParesSonMenus(), "an item's parent is a menu before it");
static_assert(detall::TeclesUniques(), "a key belongs to one item, and only items have keys");
static_assert(detall::CaptionsDonades(), "an item without a caption, or a readout, has its state from the model");
static_assert(detall::OpcionsCoherents(), "exclusive items are checkable; menus are neither checked nor keyed");

// The species' disturbance items: A .. D.
constexpr bool EsAfegir(Accio a) { return a >= Accio::PertAfegirA && a <= Accio::PertAfegirD; }
constexpr bool EsTreure(Accio a) { return a >= Accio::PertTreureA && a <= Accio::PertTreureD; }

// The items that are also buttons beside the run, in the order they show: the disturbances on a
// row, then the model and the catalyst as a group of their own. Both front ends build their
// buttons from these; a button's caption and tooltip come with the item's state (EstatAccio).
inline constexpr Accio kBotonsPertorbacio[] = {
    Accio::PertAfegirA,   Accio::PertAfegirB,   Accio::PertAfegirC,      Accio::PertAfegirD,  Accio::PertTreureA,
    Accio::PertTreureB,   Accio::PertTreureC,   Accio::PertTreureD,      Accio::PertComprimir, Accio::PertExpandir,
    Accio::PertVolumInicial, Accio::PertEscalfar, Accio::PertRefredar};
inline constexpr Accio kBotonsModel[] = {Accio::CondiModelClassic, Accio::CondiModelDinamic, Accio::CondiCatalitzador};

// A caption as a text shows it, without its access-key ampersands: "Model clàssic".
std::string SenseTecla(std::string_view caption);

}  // namespace sarvel
