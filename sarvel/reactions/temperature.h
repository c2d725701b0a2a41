#pragma once
// Temperature and the equilibrium constant of the ten real reactions: each reaction's standard
// enthalpy change (gas phase, from standard enthalpies of formation at 298.15 K). The enthalpy
// gives the temperature dependence of K_p (van 't Hoff):
//   K_p(T) / K_p(298.15 K) = exp(−ΔH°/R · (1/T − 1/298.15 K)),
// and K_c = K_p · (RT)^(−Δn), so
//   K_c(T) = K_c(298.15 K) · exp(−ΔH°/R · (1/T − 1/298.15 K)) · (298.15 K / T)^Δn.
#include <optional>
#include <string>
#include <string_view>

namespace sarvel {

inline constexpr double kTemperaturaInicial = 298.15;   // K
inline constexpr double kTemperaturaMinima = 200;       // K
inline constexpr double kTemperaturaMaxima = 1000;      // K
inline constexpr double kR = 8.314462618;               // J/(mol·K)

// ΔH° of the forward reaction, kJ/mol; nothing for the generic reactions and the demonstration.
std::optional<double> EntalpiaReaccio(std::string_view codi);

// A temperature the way the window and the table write it: at most two decimals, decimal comma
// (298,15; 350).
std::string TextTemperatura(double kelvin);

// K_c at `temperatura` (K) of a reaction whose K_c at 298.15 K is `k298`, whose ΔH° is
// `entalpiaKJ` (kJ/mol) and whose gas particles change by `deltaN` in the forward reaction.
// Exactly `k298` at 298.15 K.
double ConstantATemperatura(double k298, double entalpiaKJ, double temperatura, int deltaN);

}  // namespace sarvel
