#pragma once
// The particle engine: the particles of one run in their box. It holds the particle store and the
// circles that show the particles, the box geometry, the species' radii and the speed table; it
// fills the box for a run, moves the particles one tick at a time and carries out the reaction
// events that the reaction rule allows when two particles touch. It is told the rule as a small
// value and knows nothing of menus, compositions, kinetic tables or windows.
//
// Lengths are twips, velocities twips per tick.
#include <array>
#include <vector>

#include "common/clock.h"
#include "common/random_source.h"
#include "sarvel/engine/box_geometry.h"
#include "sarvel/engine/circle.h"
#include "sarvel/engine/contact_grid.h"
#include "sarvel/engine/particle_store.h"
#include "sarvel/engine/reaction_rule.h"
#include "sarvel/engine/speed_table.h"

namespace sarvel {

// How the collision check looks for partners. Both give the same outcome; the direct scan tests
// every candidate in full and is kept to check the pruned one against it. The pruned search
// looks only at the particles in the cells around the particle during a tick (the grid follows
// every move and event of the tick), and elsewhere rejects candidates on one axis first.
enum class Cerca { Podada, Directa };

class MotorParticules {
 public:
  MotorParticules(const common::Clock& clock, common::RandomSource& rnd);

  // ---- The rule and the sizes --------------------------------------------------------------
  void FixaTipus(Tipus tipus);
  // K_c in the model's unit of concentration (see kParticulesUnitat).
  void FixaConstant(double k);
  // The particle number N chosen for the run (64 .. 225): the box stands for a sample of N / 81
  // units of volume, so the rule compares the counts' quotient with K_c · (V · N / 81)^Δn.
  void FixaParticulesRun(int n);
  int ParticulesRun() const { return particulesRun_; }
  void FixaRadi(Especie e, float radi);
  // The particles' speeds times `escala` (the square root of the temperature over 298.15 K): the
  // velocities in the box are rescaled, and later draws follow. 1 leaves everything as drawn.
  void FixaEscalaVelocitat(float escala);
  float EscalaVelocitat() const { return escalaVel_; }

  // ---- A run -------------------------------------------------------------------------------
  // Empties the box and takes the box for the next run, the diameter factor (1 or 1.5) and the
  // velocity factor (RadiRef / (2 × FactorDiam)).
  void Neteja(const BoxGeometry& caixa, float factorDiam, float factorVel);
  // Fills the box with `comptes` particles of A, B, C, D for the present type: slot blocks sized
  // for the largest count each species can reach, styled circles, random places and velocities.
  void Omple(const std::array<int, 4>& comptes);
  // One firing of the simulation timer: every slot gets its collision check, one step of motion
  // with reflection at the walls, its circle moved to the projected place, and a random push for
  // any velocity component that has become exactly zero.
  void Tick();
  // ---- Disturbances during a run --------------------------------------------------------------
  // The box at relative volume `v` (0.25 .. 4) of the run's starting box: edges times the cube
  // root of v, every particle moved to the same relative place inside the new box. The rule then
  // compares the quotient of concentrations at this volume with the constant. The next run
  // starts at 1 again.
  void FixaVolum(double v);
  double Volum() const { return volum_; }
  // (81 / (N · V))^Δn: the quotient of concentrations over the quotient of counts.
  double FactorConcentracio() const { return factorC_; }
  // K_c · (V · N / 81)^Δn: what the quotient of counts is compared with, computed in double
  // precision and never rounded. At 81 particles and V = 1 it is K_c itself.
  double LlindarComptes() const { return llindar_; }
  const BoxGeometry& CaixaInicial() const { return caixaInicial_; }
  // Adds `n` particles of species `e` at random places where they touch no other particle, with
  // random velocities of the species; the slot blocks are laid out again for the new counts, and
  // every particle already in the box keeps its place, velocity and look (a mark included).
  // False, and nothing changes, when the box would hold more than kParticulesMaximes particles or
  // no free place is found for one of them.
  bool Afegeix(Especie e, int n);
  // Removes `n` particles of species `e`, chosen at random. False, and nothing changes, when fewer
  // than n are left.
  bool Treu(Especie e, int n);
  // Particles of the species of the present type (the demonstration leaves C and D of an earlier
  // run in the store; they are not counted).
  int Nombre(Especie e) const;
  int ParticulesVives() const;
  static constexpr int kParticulesMaximes = 500;

  // The store counts no particles until the box is filled again.
  void OblidaParticules() { store_.NumParticules = 0; }
  // Collision check and reaction event for one slot.
  void ComprovaXoc(int slot);
  // A click at (x, y), twips in the box picture: the first circle hit in each circle array gets
  // a green border, or loses it.
  void Marca(float x, float y);

  // ---- What it shows -----------------------------------------------------------------------
  const ParticleStore& Store() const { return store_; }
  const CircleArray& Atoms(Especie e) const { return atoms_[static_cast<std::size_t>(e)]; }
  const BoxGeometry& Caixa() const { return caixa_; }
  const ReglaReaccio& Regla() const { return regla_; }
  Grup GrupActual() const { return GrupDe(regla_.tipus); }
  float Radi(Especie e) const { return radis_[static_cast<std::size_t>(e)]; }
  float FactorDiam() const { return factorDiam_; }
  float FactorVel() const { return factorVel_; }
  const SpeedTable& TaulaVel() const { return taulaVel_; }
  // The circle that shows slot i, or nullptr for a slot outside every block.
  const Circle* CercleDeSlot(int slot) const;
  // The reaction quotient from the current counts (10000 when its denominator is 0).
  float Quocient() const;
  // The quotient of counts Q_n the rule compares with LlindarComptes(), in double precision;
  // infinite while a species of the denominator is absent, so that only the backward reaction,
  // the one that can make that species, is let through.
  double QuocientComptes() const;
  // The quotient of counts after the counts change by `canvi` (A, B, C, D); infinite where a
  // species of the denominator would be absent.
  double QuocientDespres(const std::array<int, 4>& canvi) const;
  // Grows whenever an event changes the counts the window shows in its count boxes.
  int ComptesCanviats() const { return comptesCanviats_; }
  // Grows each time a box is taken for a run: the window draws it again.
  int CaixaPreparada() const { return caixaPreparada_; }

  // ---- Test and benchmark hooks ------------------------------------------------------------
  // How ComprovaXoc looks for partners.
  void FixaCerca(Cerca cerca) { cerca_ = cerca; }
  // The store and circles themselves, for tests that build a situation particle by particle.
  ParticleStore& StorePerProves() { return store_; }
  CircleArray& AtomsPerProves(Especie e) { return atoms_[static_cast<std::size_t>(e)]; }

 private:
  // Slot layout of the two- and three-species groups.
  int IniciBloc(Especie e) const;
  int& Compte(Especie e);
  CircleArray& Cercles(Especie e) { return atoms_[static_cast<std::size_t>(e)]; }
  Circle& CercleDe(int slot);

  // First candidate j in [from, to) in contact with slot i (live only, when asked), or -1.
  int PrimerContacte(int i, int from, int to, bool nomesVius) const;
  bool EnContacte(int i, int j) const;

  void Crea(Especie e, int creats, float left, float top, float x, float y, float z);
  void CreaDesDe(Especie e, int creats, int font, float offset);
  void Elimina(Especie e, int slot, int eliminats);
  void CanviaEspecie(int slot, Circle& cercle, Especie nova);
  void DonaVelocitat(int slot);
  void Posa(int slot, float r);

  // Slot blocks, totals and store size for the counts in the store; then the circle arrays.
  void FixaBlocs();
  void CreaCercles();

  // Where slot i is shown: its circle, the circle's index in its array and that array's corner
  // arrays (nullptr for a slot outside every block).
  struct LlocCercle {
    Circle* cercle = nullptr;
    float* left = nullptr;
    float* top = nullptr;
    int k = 0;
  };
  LlocCercle CercleISlot(int i, Grup grup);
  // Every live circle at the projected place of its particle, as a tick leaves it.
  void ProjectaCercles();

  // A live particle taken out of the store, to be laid out again.
  struct Particula {
    Especie e = A;
    float x = 0, y = 0, z = 0, vx = 0, vy = 0, vz = 0, r = 0;
    Circle cercle;
    bool nova = false;
  };
  std::vector<Particula> Particules() const;
  void Redistribueix(const std::vector<Particula>& ps);

  // The grid of live slots, kept up to date while a tick runs.
  void PreparaGraella();
  void ActualitzaGraella(int slot);

  const common::Clock& clock_;
  common::RandomSource& rnd_;
  ParticleStore store_;
  std::array<CircleArray, 4> atoms_;   // AtomA, AtomB, AtomC, AtomD
  BoxGeometry caixa_;
  ReglaReaccio regla_;
  std::array<float, 4> radis_{140, 140, 140, 140};   // RadiA .. RadiD
  float factorDiam_ = 1.0f;
  float factorVel_ = 70;
  float escalaVel_ = 1;
  BoxGeometry caixaInicial_;   // the box the run started with
  double volum_ = 1;           // relative to caixaInicial_
  int particulesRun_ = kParticulesUnitat;
  double factorC_ = 1;         // (81 / (N · V))^Δn
  double llindar_ = 1;         // K_c · (V · N / 81)^Δn
  // Both of the above, from the constant, the type, N and V.
  void RecalculaLlindar();
  SpeedTable taulaVel_{};
  int comptesCanviats_ = 0;
  int caixaPreparada_ = 0;
  Cerca cerca_ = Cerca::Podada;
  ContactGrid graella_;
  bool graellaActiva_ = false;
  int graellaCaixa_ = -1;      // the box the grid was laid out for
  float graellaCel_ = 0;       // its cell side, twips
};

}  // namespace sarvel
