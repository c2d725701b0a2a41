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

// Where the reaction goes.
enum class Sentit { Directe, Invers, Equilibri };

// The direction of the present counts `n` against `llindar`, the value the rule compares the
// quotient of counts with (K_c · (V · N / 81)^Δn). With whole particles Q jumps around K, by one
// or two units of the equation at a time (2 N2O4 → 4 NO2 and 2 PCl5 → 2 PCl3 + 2 Cl2 are single
// events), so the direction looks ahead by the largest event the engine makes: let Q_f and Q_b be
// the quotient after that many units forwards and backwards (fewer where the counts run out; none
// where the engine cannot make even one event):
//   Directe    Q_f exists and Q_f < K: even the largest forward event leaves Q below K;
//   Invers     Q_b exists and Q_b > K;
//   Equilibri  otherwise: the counts are among those the engine moves between next to K.
// A box settled by the engine's rule reads Equilibri all the time. Where the quotient has no value
// (a species of the denominator is gone) it counts as past any K, so only the backward event can
// give an arrow; nothing when no event can happen at all.
std::optional<Sentit> SentitDe(Tipus tipus, const std::array<int, 4>& n, double llindar);

// Where the canonical distribution of an ideal mixture, P(ξ) ∝ L^ξ / ∏ nᵢ!, puts the reaction's
// extent from the counts `n` (ξ = 0 at `n`, forward units positive; `llindar` is L, the threshold
// on counts): its mean and standard deviation. Nothing for Tipus::Cap or a threshold that is not a
// positive finite number.
struct ExtensioCanonica {
  double mitjana = 0, sd = 0;
};
std::optional<ExtensioCanonica> ExtensioEquilibri(Tipus tipus, const std::array<int, 4>& n, double llindar);

// A non-negative number the way a Catalan reader writes it: decimal comma, three significant
// digits with trailing zeros dropped (0,0156; 36,5; 0,4), whole numbers from 100 up with all
// their digits (6561, 4000), and a power of ten with superscript exponent below 0,001 or from a
// million up (2·10⁻⁴; 1,29·10⁸). Independent of the C library's locale. "—" for a value that is
// not a number or infinite.
std::string NombreCatala(double x);

// A number with at most `decimals` decimals (rounded), decimal comma, trailing zeros dropped:
// 348,15; 350; 0,5; -10. Independent of the C library's locale.
std::string NombreCatalaDecimals(double x, int decimals);

// The readout of the quotient and the constant with the direction:
//   "Q = 36,5   K = 40   → sentit directe"
//   "Q = 52   K = 40   ← sentit invers"
//   "Q = 40,5   K = 40   = equilibri"
//   "Q = —   K = 40   ← sentit invers"   (the quotient is undefined; only the backward event can happen)
//   "Q = —   K = 40"                     (no direction)
std::string TextQK(std::optional<double> q, double k, std::optional<Sentit> sentit);

}  // namespace sarvel
