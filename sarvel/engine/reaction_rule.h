#pragma once
// What the particle engine is told of the reaction it runs: the reaction's type (which species
// meet and what they become), the equilibrium constant the quotient of concentrations is compared
// with, and the exponent of the concentration unit in that quotient (the change in the number of
// gas particles, products minus reactants). The engine knows nothing else of reactions.

#include <array>

namespace sarvel {

enum class Tipus { Cap, AB, A2B, ABC, AB2C, ABCD };

// How the slots are laid out: two or three species in blocks of their own, four species on two
// sides (A or C, then B or D) whose particles change species in place; none: the tick does nothing.
enum class Grup { Cap, Dues, Tres, Quatre };

enum Especie : int { A = 0, B = 1, C = 2, D = 3 };

constexpr Grup GrupDe(Tipus tipus) {
  switch (tipus) {
    case Tipus::AB:
    case Tipus::A2B: return Grup::Dues;
    case Tipus::ABC:
    case Tipus::AB2C: return Grup::Tres;
    case Tipus::ABCD: return Grup::Quatre;
    case Tipus::Cap: break;
  }
  return Grup::Cap;
}

// Number of species of a type (0 for Tipus::Cap).
constexpr int NombreEspecies(Tipus t) {
  switch (t) {
    case Tipus::AB:
    case Tipus::A2B: return 2;
    case Tipus::ABC:
    case Tipus::AB2C: return 3;
    case Tipus::ABCD: return 4;
    case Tipus::Cap: break;
  }
  return 0;
}

// Gas particles made minus gas particles used by one forward event.
constexpr int IncrementParticules(Tipus t) {
  switch (t) {
    case Tipus::A2B: return 1;
    case Tipus::ABC: return -1;
    default: return 0;
  }
}

// The change of the counts of A, B, C, D by one unit of the reaction's equation, forwards: the
// reactants' coefficients negative, the products' positive (A2B: 1 A → 2 B is {-1, 2, 0, 0}). The
// engine's events are one or two of these units.
constexpr std::array<int, 4> Estequiometria(Tipus t) {
  switch (t) {
    case Tipus::AB: return {-1, 1, 0, 0};
    case Tipus::A2B: return {-1, 2, 0, 0};
    case Tipus::ABC: return {-1, -1, 1, 0};
    case Tipus::AB2C: return {-1, -1, 2, 0};
    case Tipus::ABCD: return {-1, -1, 1, 1};
    case Tipus::Cap: break;
  }
  return {0, 0, 0, 0};
}

// The most units of the equation one event of the engine carries: two where a pair of
// decomposing particles breaks up at once (2 N2O4 → 4 NO2; 2 PCl5 → 2 PCl3 + 2 Cl2), one
// otherwise.
constexpr int UnitatsMaximesEvent(Tipus t) { return t == Tipus::A2B || t == Tipus::ABC ? 2 : 1; }

// The most particles one particle of species `e` can become through the reaction's events, the
// partners it needs being at hand: an A of A2B breaks up into 2 B, a C of ABC into A + B. Every
// other species stays one particle, since AB2C (A + B ⇌ 2 C), AB and ABCD keep the count.
constexpr int ParticulesDe(Tipus t, Especie e) {
  if (t == Tipus::A2B && e == A) return 2;
  if (t == Tipus::ABC && e == C) return 2;
  return 1;
}

// The most particles a box of counts `n` (A, B, C, D) can come to hold by the reaction's events
// alone: every particle broken up as far as it goes, counted from the atoms. No event changes it
// (each keeps the atoms), so only particles added or taken out move it. 0 for Tipus::Cap.
constexpr int ParticulesAssolibles(Tipus t, const std::array<int, 4>& n) {
  int total = 0;
  for (int k = 0; k < NombreEspecies(t); ++k) {
    total += ParticulesDe(t, static_cast<Especie>(k)) * n[static_cast<std::size_t>(k)];
  }
  return total;
}

// The particle number whose box is the unit of concentration: in a box of N particles at relative
// volume V a species of n particles has the concentration c = n · 81 / (N · V), so at 81
// particles and V = 1 a concentration is a count, and a larger N is a larger sample of the same
// gas, not a denser one.
inline constexpr int kParticulesUnitat = 81;

struct ReglaReaccio {
  Tipus tipus = Tipus::AB;
  // K_c, in the model's unit of concentration, at the present temperature. Double precision:
  // over the temperature range some constants span 10⁻⁶⁸ to 10⁴⁷.
  double ConstantK = 1;
  int deltaN = 0;   // Q_c = Q_n · (81 / (N · V))^deltaN, Q_n the quotient of counts
};

}  // namespace sarvel
