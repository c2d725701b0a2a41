#pragma once
// The reaction catalogue: every reaction the simulation offers, as fixed data.
//
// The code of an entry is what `Reaccio` holds and also the name of its menu item. The size
// factor f of a species gives its radius as f * RadiUnitat / 2 (2 for the generic reactions, whose
// species all have the radius unit itself).
#include <array>
#include <optional>
#include <string_view>

#include <string>

#include "common/text_catalogue.h"
#include "sarvel/engine/reaction_rule.h"

namespace sarvel {

struct EntradaCataleg {
  std::string_view codi;
  Tipus tipus;
  std::array<std::string_view, 4> etiquetes;   // labels of A, B, C, D ("" where absent)
  std::array<double, 4> factors;               // size factors of A, B, C, D
  Especie especieRef;                          // the species whose radius becomes RadiRef
  // The description under the box, in two lines (the second goes on from the first), and the
  // note on the reaction's properties: texts of the catalogue, shown through common::Tx.
  std::string_view lblDS1;
  std::string_view lblDS2;
  std::string_view textPropietats;
};

namespace textos {
inline constexpr std::string_view kTextA =
    common::Tn("La reacció directa augmenta el nombre total de partícules i la in"
               "versa el disminueix.");
inline constexpr std::string_view kTextC =
    common::Tn("La reacció directa disminueix el nombre total de partícules i la in"
               "versa l'augmenta.");
inline constexpr std::string_view kTextN =
    common::Tn("El N2O4 i el NO2 es poden considerar com dues formes de la mateixa"
               " substància, que es presenta com dímer (N2O4) o monòmer (NO2). Entre "
               "21,3 °C i 100 °C, a temperatura baixa (Kc petita) predomina el N2O4 i a"
               " temperatura alta (Kc gran) predomina el NO2.");
inline constexpr std::string_view kTextH =
    common::Tn("La constant d'equilibri, Kc, augmenta quan disminueix la temperatu"
               "ra i disminueix quan aquesta augmenta. Així, augmentant la temperatura, "
               "constant d'equilibri petita, s'afavoreix la reacció de descomposició"
               " i disminuint la temperatura, constant d'equilibri gran, s'afavoreix la "
               "reacció de síntesi.");
inline constexpr std::string_view kTextConstant =
    common::Tn("En aquesta reacció, el nombre total de partícules es manté constant.");
}  // namespace textos

inline constexpr double kGeneric = 2.0;  // radius = RadiUnitat exactly

inline constexpr std::array<EntradaCataleg, 15> kCataleg = {{
    {"AB", Tipus::AB, {"A", "B", "", ""}, {kGeneric, kGeneric, 0, 0}, A, "", "", ""},
    {"A2B", Tipus::A2B, {"A", "B", "", ""}, {kGeneric, kGeneric, 0, 0}, A, "", "", textos::kTextA},
    {"N2O4", Tipus::A2B, {"N2O4", "NO2", "", ""}, {1.94, 1.49, 0, 0}, A,
     common::Tn("Reacció de síntesi / descomposició del tetraòxid de dinitrogen"), "", textos::kTextN},
    {"ABC", Tipus::ABC, {"A", "B", "C", ""}, {kGeneric, kGeneric, kGeneric, 0}, C, "", "", textos::kTextC},
    {"PCl3Cl2", Tipus::ABC, {"PCl3", "Cl2", "PCl5", ""}, {3.0, 1.98, 3.06, 0}, C,
     common::Tn("Reacció de síntesi / descomposició del pentaclorur de fòsfor"), "", ""},
    {"SO2Cl2", Tipus::ABC, {"SO2", "Cl2", "SO2Cl2", ""}, {2.52, 1.98, 2.58, 0}, C,
     common::Tn("Reacció de síntesi / descomposició del clorur de sulfuril"), "", ""},
    {"AB2C", Tipus::AB2C, {"A", "B", "C", ""}, {kGeneric, kGeneric, kGeneric, 0}, B, "", "", textos::kTextConstant},
    {"N2O2", Tipus::AB2C, {"N2", "O2", "NO", ""}, {1.48, 1.48, 1.4, 0}, B,
     common::Tn("Reacció de síntesi / descomposició de l'òxid de nitrogen(II)"), "", ""},
    {"H2F2", Tipus::AB2C, {"H2", "F2", "HF", ""}, {0.4, 1.44, 1.36, 0}, B,
     common::Tn("Reacció de síntesi / descomposició del fluorur d'hidrogen"), "", textos::kTextH},
    {"H2Cl2", Tipus::AB2C, {"H2", "Cl2", "HCl", ""}, {0.4, 1.98, 1.81, 0}, B,
     common::Tn("Reacció de síntesi / descomposició del clorur d'hidrogen"), "", textos::kTextH},
    {"H2Br2", Tipus::AB2C, {"H2", "Br2", "HBr", ""}, {0.4, 2.28, 1.95, 0}, B,
     common::Tn("Reacció de síntesi / descomposició del bromur d'hidrogen"), "", textos::kTextH},
    {"H2I2", Tipus::AB2C, {"H2", "I2", "HI", ""}, {0.4, 2.66, 2.16, 0}, B,
     common::Tn("Reacció de síntesi / descomposició del iodur d'hidrogen"), "", textos::kTextH},
    {"ABCD", Tipus::ABCD, {"A", "B", "C", "D"}, {kGeneric, kGeneric, kGeneric, kGeneric}, C, "", "",
     textos::kTextConstant},
    {"COH2O", Tipus::ABCD, {"CO", "H2O", "CO2", "H2"}, {1.36, 0.96, 1.89, 0.4}, C,
     common::Tn("Reacció entre el monòxid de carboni i l'aigua a més de 100 °C"),
     // TRANSLATORS: the description's second line, going on from its first.
     common::Tn(" per formar diòxid de carboni i hidrogen (Gas d'aigua)."), ""},
    {"CONO2", Tipus::ABCD, {"CO", "NO2", "CO2", "NO"}, {1.36, 1.49, 1.89, 1.4}, C,
     common::Tn("Reacció entre el monòxid de carboni i el diòxid de nitrogen"),
     // TRANSLATORS: the description's second line, going on from its first.
     common::Tn(" per formar diòxid de carboni i monòxid de nitrogen."), ""},
}};

// The reactions menu, in order. The three items about free oxygen atoms have no reaction
// behind them and are not offered.
struct ItemMenuReaccio {
  std::string_view nom;       // item name, which is also the reaction code
  std::string_view caption;
  bool ofert;
};

inline constexpr std::array<ItemMenuReaccio, 17> kMenuReaccions = {{
    {"A2B", "A <--> 2 B", true},
    {"N2O4", "     -     N2O4 <--> 2 NO2", true},
    {"O2", "     -     O2 <--> 2 O", false},
    {"ABC", "A + B <--> C", true},
    {"PCl3Cl2", "     -     PCl3 + Cl2 <-->  PCl5", true},
    {"SO2Cl2", "     -     SO2 + Cl2 <--> SO2Cl2 ", true},
    {"NOO", "     -     NO + O <-->  NO2", false},
    {"O2O", "     -     O2 + O <-->  O3", false},
    {"AB2C", "A + B <--> 2 C", true},
    {"N2O2", "     -     N2 + O2 <--> 2 NO", true},
    {"H2F2", "     -     H2 + F2 <--> 2 HF", true},
    {"H2Cl2", "     -     H2 + Cl2 <--> 2 HCl", true},
    {"H2Br2", "     -     H2 + Br2 <--> 2 HBr", true},
    {"H2I2", "     -     H2 + I2 <--> 2 HI", true},
    {"ABCD", "A + B <-->  C + D", true},
    {"COH2O", "     -     CO + H2O <--> CO2 + H2", true},
    {"CONO2", "     -     CO + NO2  <--> CO2 + NO", true},
}};

// True for the code of a reaction item the menu offers.
bool OfertAlMenu(std::string_view codi);
// The codes the reactions menu offers, in its order: "A2B, N2O4, …", for messages.
std::string CodisOferts();

// The entry of a code; nullptr for a code outside the catalogue (the empty code included).
const EntradaCataleg* BuscaReaccio(std::string_view codi);

// The type of a code; Tipus::Cap for a code outside the catalogue.
Tipus TipusDe(std::string_view codi);

// The molar masses of the species of reaction `codi` (g/mol; A, B, C, D, 1 where absent), from
// which the dynamic model draws their speeds. The generic species weigh their formulas with
// atoms of mass 1: A2B A2 and A; ABC A, B and AB; AB2C A2, B2 and AB; ABCD AB, CD, AC and BD.
// All 1 for a code that is not in the catalogue.
std::array<double, 4> MassesMolars(std::string_view codi);

// The group of a code; Grup::Cap for a code outside the catalogue.
Grup Grup_Reaccio(std::string_view codi);
inline Grup Grup_Reaccio(Tipus tipus) { return GrupDe(tipus); }

// The picture of a reaction, relative to the working directory.
std::string PathImatgeReaccio(std::string_view codi);

// The equation of a catalogue entry as plain text, its species in the order A, B, C, D with the
// coefficients of the reaction's type: "N2O4 ⇌ 2 NO2", "CO + H2O ⇌ CO2 + H2" (UTF-8).
std::string Equacio(const EntradaCataleg& entrada);

// A species' label as a reader sees it, its digits as subscripts ("N2O4" → "N₂O₄", UTF-8); the
// digits before its first letter are a coefficient and stay as they are.
std::string AmbSubindexs(std::string_view formula);

}  // namespace sarvel
