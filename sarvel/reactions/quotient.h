#pragma once
// The reaction quotient of the present amounts, the direction it says the system is moving, and
// the readout the window shows of both ("Q = 36,5   K = 40   → sentit directe").
//
// The quotient here is the one of counts, Q_n: numerator and denominator raised to the
// stoichiometric coefficients of the reaction type. It is undefined, not infinite, while a
// species of the denominator is absent, so the readout never shows a made-up number.
#include <array>
#include <optional>
#include <string>

#include "sarvel/engine/reaction_rule.h"

namespace sarvel {

// The quotient of the counts `n` of A, B, C, D for a reaction type:
//   AB   (the demonstration)  B / A
//   A2B                       B² / A
//   ABC                       C / (A·B)
//   AB2C                      C² / (A·B)
//   ABCD                      (C·D) / (A·B)
// nullopt when a species of the denominator has no particles, and for Tipus::Cap.
std::optional<double> QuocientDefinit(Tipus tipus, const std::array<int, 4>& n);

// Where the reaction goes: forwards while Q < K, backwards while Q > K.
enum class Sentit { Directe, Invers, Equilibri };

// The direction of a quotient `q` against a constant `k`. Both are compared in single precision,
// as the particle engine compares them when two particles meet (the constant is held as a float),
// so the readout says "equilibri" exactly when the engine lets both events happen.
Sentit SentitDe(double q, double k);

// A non-negative number the way a Catalan reader writes it: decimal comma, three significant
// digits with trailing zeros dropped (0,0156; 36,5; 0,4), whole numbers from 100 up with all
// their digits (6561, 4000), and a power of ten with superscript exponent below 0,0001 or from a
// million up (7,97·10⁻⁵; 1,5·10⁶). Independent of the C library's locale. "—" for a value that is
// not a number or infinite.
std::string NombreCatala(double x);

// A number with at most `decimals` decimals (rounded), decimal comma, trailing zeros dropped:
// 348,15; 350; 0,5; -10. Independent of the C library's locale.
std::string NombreCatalaDecimals(double x, int decimals);

// The readout of the quotient and the constant with the direction:
//   "Q = 36,5   K = 40   → sentit directe"
//   "Q = 52   K = 40   ← sentit invers"
//   "Q = 40   K = 40   = equilibri"
//   "Q = —   K = 40"        (the quotient is undefined: no direction)
std::string TextQK(std::optional<double> q, double k);

}  // namespace sarvel
