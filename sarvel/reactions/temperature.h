#pragma once
// Temperature and the equilibrium constant of the ten real reactions: each reaction's standard
// enthalpy change (gas phase, from standard enthalpies of formation at 298.15 K) and the
// van 't Hoff equation, K(T) = K(298.15 K) · exp(−ΔH°/R · (1/T − 1/298.15 K)).
#include <optional>
#include <string>
#include <string_view>

namespace sarvel {

inline constexpr double kTemperaturaInicial = 298.15;   // K
inline constexpr double kTemperaturaMinima = 200;       // K
inline constexpr double kTemperaturaMaxima = 1000;      // K
inline constexpr double kR = 8.314;                     // J/(mol·K)

// ΔH° of the forward reaction, kJ/mol; nothing for the generic reactions and the demonstration.
std::optional<double> EntalpiaReaccio(std::string_view codi);

// A temperature the way the window and the table write it: at most two decimals, decimal comma
// (298,15; 350).
std::string TextTemperatura(double kelvin);

// The constant at `temperatura` (K) of a reaction whose constant at 298.15 K is `k298`.
double ConstantATemperatura(double k298, double entalpiaKJ, double temperatura);

}  // namespace sarvel
