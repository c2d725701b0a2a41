#pragma once
// The equilibrium constant: the per-reaction scale of the three values the menu offers, the TABs
// in front of the "K = " notes of the kinetic table, and the demonstration's scroll bar.
#include <optional>
#include <string>
#include <string_view>

namespace sarvel {

// The three constant items: 0.01, 1 and 100 times the reaction's scale.
enum class ItemK { K001 = 0, K1 = 1, K100 = 2 };

inline constexpr double kMultiplicadorK[3] = {0.01, 1.0, 100.0};
// The items as files and command lines write them, and as the menu shows them before a reaction
// gives them its scale.
inline constexpr std::string_view kTextItemK[3] = {"0.01", "1", "100"};

// The item whose multiplier `m` is (to within a part in 10⁹), if any.
std::optional<ItemK> ItemDeMultiplicador(double m);

// Scale of the three values for a reaction: the scale at 81 particles of the rule that rounds
// N / 2 for one reactant and two product particles (40) and 200 / N / 100 for two reactants and
// one product (0.02); 1 for the rest. The same at every particle number: the constant is a
// property of the reaction and the temperature, and the box of N particles is a sample of N / 81
// units of volume (see kParticulesUnitat).
float EscalaK(std::string_view codi);

// K_c of an item at 298.15 K in the model's unit, in double precision: the item's decimal value
// (0.4, 40, 4000; 0.0002, 0.02, 2; 0.01, 1, 100).
double ConstantItem(std::string_view codi, ItemK item);

// 3, 4 or 5 TAB characters: the "K = " note sits one column right of the last data column for
// three- and four-species reactions alike.
std::string TabsK(std::string_view codi);

// The captions of K001, K1 and K100 for a scale. Scales below 1 show the smallest value with five
// decimals and the given decimal separator ("0.00020").
struct CaptionsK {
  std::string k001, k1, k100;
};
CaptionsK CaptionsPerEscala(float escalaK, char separadorDecimal = '.');

// The demonstration's scroll bar (0 to 40) sets K on a logarithmic scale from 0.01 to 100.
double ConstantDeBarra(int valor);

// A constant as the "K = " notes of the kinetic table write it: TextNumeric of its single-precision
// value, or of the double itself where single precision cannot hold it (beyond 3.4·10³⁸ or below
// 1.2·10⁻³⁸).
std::string TextNumericK(double k);

}  // namespace sarvel
