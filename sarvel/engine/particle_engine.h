#pragma once
// The particle engine: the particles of one run in their box. It holds the particle store (species,
// place, velocity, radius and mark of every particle), the box geometry, the species' radii and the
// speed table; it fills the box for a run, moves the particles one tick at a time and carries out
// the reaction events that the reaction rule allows when two particles touch. It is told the rule
// as a small value and knows nothing of menus, compositions, kinetic tables, colours or windows:
// the oblique projection onto the picture plane (projection.h) and which particles a point of it
// touches (particle_pick.h) are in its own units; sarvel/visuals styles the particles when a
// window paints them.
//
// Lengths are twips, velocities twips per tick.
#include <array>
#include <cstdint>
#include <vector>

#include "common/clock.h"
#include "common/random_source.h"
#include "sarvel/engine/box_geometry.h"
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

// How contacts decide reaction events. Classic: a gate on the quotient of the present counts (a
// pair reacts forwards only while Q ≤ L, backwards only while Q ≥ L). Dynamic: every new
// contact of the right partners reacts with a probability of its own, chosen so that the counts
// settle on the canonical distribution of the reaction's extent (docs/dynamic_model.md).
enum class Model { Classic, Dinamic };

// What a run is set up with, all at once when its box is prepared.
struct DefinicioRun {
  Tipus tipus = Tipus::AB;
  // The particle number N chosen for the run (64 .. 225): the box stands for a sample of N / 81
  // units of volume, so the rule compares the counts' quotient with K_c · (V · N / 81)^Δn.
  int particulesRun = kParticulesUnitat;
  BoxGeometry caixa;
  float factorDiam = 1.0f;                          // 1 or 1.5
  float factorVel = 70;                             // RadiRef / (2 × factorDiam)
  std::array<float, 4> radis{140, 140, 140, 140};   // A .. D, twips
  Model model = Model::Classic;
  // The dynamic model's speeds: the species' molar masses (g/mol; any common unit).
  std::array<double, 4> masses{1, 1, 1, 1};
};

class MotorParticules {
 public:
  MotorParticules(const common::Clock& clock, common::RandomSource& rnd);

  // ---- A run -------------------------------------------------------------------------------
  // Empties the box and takes the run's type, particle number, box, factors and radii, with the
  // box at relative volume 1. The counts stay until Omple fills the box: those of C and D carry
  // over to a reaction without them.
  void Prepara(const DefinicioRun& run);
  // Fills the box with `comptes` particles of A, B, C, D for the present type: slot blocks sized
  // for the largest count each species can reach, random places and velocities.
  void Omple(const std::array<int, 4>& comptes);
  // One firing of the simulation timer: every slot gets its collision check, one step of motion
  // with reflection at the walls, and a random push for any velocity component that has become
  // exactly zero.
  void Tick();
  // What the present run was set up with.
  const DefinicioRun& Definicio() const { return run_; }
  int ParticulesRun() const { return run_.particulesRun; }

  // ---- Disturbances during a run --------------------------------------------------------------
  // K_c in the model's unit of concentration (see kParticulesUnitat).
  void FixaConstant(double k);
  // The particles' speeds times `escala` (the square root of the temperature over 298.15 K): the
  // velocities in the box are rescaled, and later draws follow. 1 leaves everything as drawn.
  void FixaEscalaVelocitat(float escala);
  float EscalaVelocitat() const { return escalaVel_; }

  // The dynamic model: the temperature (kelvin) its barriers are crossed at, and the catalyst,
  // which lowers both barriers alike. The classic model does not read them.
  void FixaTemperatura(double kelvin);
  void FixaCatalitzador(bool catalitzador);
  bool Catalitzador() const { return catalitzador_; }
  // The dynamic model's barrier of the faster direction (J/mol: a quarter of its contacts react
  // at 298.15 K) and what the catalyst takes off it (then every one does).
  static constexpr double kBarreraMitjana = 3440;
  static constexpr double kBaixadaCatalitzador = 3440;
  // The expected touching pairs a tick per pair of particles of species i and j, and the
  // expected new contacts a tick (pairs that touch and did not touch the tick before).
  double Omega(Especie i, Especie j) const { return omega_[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]; }
  double Encontres(Especie i, Especie j) const {
    return encontres_[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  }
  // The standard deviation of each velocity component of species `e` at 298.15 K in the dynamic
  // model, twips per tick.
  double SigmaVelocitat(Especie e) const;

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
  const BoxGeometry& CaixaInicial() const { return run_.caixa; }
  // Adds `n` particles of species `e` at random places where they touch no other particle, with
  // random velocities of the species; the slot blocks are laid out again for the new counts, and
  // every particle already in the box keeps its place, velocity and mark.
  // False, and nothing changes, when DinsLimit(e, n) is false or no free place is found for one
  // of them.
  bool Afegeix(Especie e, int n);
  // Whether the box, with `n` more particles of `e`, could still hold at most kParticulesMaximes
  // particles whatever the reaction's events make of them (ParticulesAssolibles).
  bool DinsLimit(Especie e, int n) const;
  // ParticulesAssolibles of the present counts.
  int ParticulesAssolibles() const;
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
  // Marks the particle of `slot` for the user to follow, or takes its mark away.
  void CanviaMarca(int slot);

  // ---- The state ---------------------------------------------------------------------------
  const ParticleStore& Store() const { return store_; }
  // One past the last slot the tick goes through: the particles of the four-species reactions,
  // the slots of every block otherwise; 0 while the box is empty.
  int FiSlots() const;
  // Whether `slot` holds a live particle.
  bool Viu(int slot) const;
  const BoxGeometry& Caixa() const { return caixa_; }
  const ReglaReaccio& Regla() const { return regla_; }
  Grup GrupActual() const { return GrupDe(regla_.tipus); }
  float Radi(Especie e) const { return run_.radis[static_cast<std::size_t>(e)]; }
  float FactorDiam() const { return run_.factorDiam; }
  float FactorVel() const { return run_.factorVel; }
  const SpeedTable& TaulaVel() const { return taulaVel_; }
  // The reaction quotient from the current counts (10000 when its denominator is 0).
  float Quocient() const;
  // The quotient of counts Q_n the rule compares with LlindarComptes(), in double precision;
  // infinite while a species of the denominator is absent, so that only the backward reaction,
  // the one that can make that species, is let through.
  double QuocientComptes() const;
  // The quotient of counts after the counts change by `canvi` (A, B, C, D); infinite where a
  // species of the denominator would be absent.
  double QuocientDespres(const std::array<int, 4>& canvi) const;
  // The reaction events since the box was prepared, forwards and backwards, in units of the
  // equation: a double event (2 N2O4 → 4 NO2) counts two.
  long long EventsDirectes() const { return eventsDirectes_; }
  long long EventsInversos() const { return eventsInversos_; }
  // Grows whenever an event changes the counts the window shows in its count boxes.
  int ComptesCanviats() const { return comptesCanviats_; }
  // Grows each time a box is taken for a run: the window draws it again.
  int CaixaPreparada() const { return caixaPreparada_; }

  // ---- Test and benchmark hooks ------------------------------------------------------------
  // How ComprovaXoc looks for partners.
  void FixaCerca(Cerca cerca) { cerca_ = cerca; }
  // The store itself, for tests that build a situation particle by particle.
  ParticleStore& StorePerProves() { return store_; }

 private:
  // Slot layout of the two- and three-species groups.
  int IniciBloc(Especie e) const;
  int& Compte(Especie e);

  // First candidate j in [from, to) in contact with slot i (live only, when asked), or -1.
  int PrimerContacte(int i, int from, int to, bool nomesVius) const;
  bool EnContacte(int i, int j) const;
  // Where one side of the reaction is wholly absent: the quotient of counts at the point, between
  // whole particles, where every absent species of the side an event forwards (`endavant`) or
  // backwards would make has half a particle, the others moved in proportion to the equation.
  double QuocientAMitjaParticula(bool endavant) const;
  // An event of `unitats` units of the equation (negative: backwards) has happened.
  void ComptaEvent(int unitats);

  void Crea(Especie e, int creats, float x, float y, float z);
  void CreaDesDe(Especie e, int creats, int font, float offset);
  void Elimina(Especie e, int slot, int eliminats);
  void CanviaEspecie(int slot, Especie nova);
  void DonaVelocitat(int slot, Especie e);
  // Slot `slot` holds a particle of `e` at a random place with a random velocity.
  void Posa(int slot, Especie e);

  // Slot blocks, totals and store size for the counts in the store.
  void FixaBlocs();

  // The stages of a tick for one slot (see Tick).
  struct PapersSlot {
    bool comprovaXoc = false;   // looks for a partner and may react
    bool mou = false;           // moves one step
  };
  // Read before the slot's collision check: an event of that check does not change them.
  PapersSlot PapersDe(int slot, Grup grup) const;
  // One step of motion with reflection at the walls; the grid follows.
  void Desplaca(int slot);
  // A random push for each velocity component that has become exactly zero.
  void EmpentaSiAturat(int slot);

  // A live particle taken out of the store, to be laid out again.
  struct Particula {
    Especie e = A;
    float x = 0, y = 0, z = 0, vx = 0, vy = 0, vz = 0, r = 0;
    bool marcada = false;
    bool nova = false;
  };
  std::vector<Particula> Particules() const;
  void Redistribueix(const std::vector<Particula>& ps);

  // The dynamic model's tick: every particle moves, then every new contact is a proposal.
  void TickDinamic();
  void ReaccionsDinamiques();
  // r(s): the ratio of the forward to the backward acceptance between the state of counts `n`
  // and the state one forward unit on (docs/dynamic_model.md).
  double RaoDinamica(const std::array<int, 4>& n) const;
  // Both acceptances between `n` and one forward unit on: the faster direction's at the barrier,
  // the slower one r (or 1 / r) times as likely.
  struct Acceptacions {
    double directa = 0, inversa = 0;
  };
  Acceptacions AcceptacionsDes(const std::array<int, 4>& n) const;
  // The touching and new-contact rates of the present box, radii and speeds; where only the speeds
  // changed (`geometria` false), the touching rates stay.
  void RecalculaContactes(bool geometria = true);

  // The grid of live slots, kept up to date while a tick runs.
  void PreparaGraella();
  void ActualitzaGraella(int slot);

  const common::Clock& clock_;
  common::RandomSource& rnd_;
  ParticleStore store_;
  DefinicioRun run_;           // its box is the one the run started with
  BoxGeometry caixa_;          // the box at the present volume
  ReglaReaccio regla_;         // its type is the run's
  float escalaVel_ = 1;
  double volum_ = 1;           // relative to the run's box
  double factorC_ = 1;         // (81 / (N · V))^Δn
  double llindar_ = 1;         // K_c · (V · N / 81)^Δn
  // Both of the above, from the constant, the type, N and V.
  void RecalculaLlindar();
  SpeedTable taulaVel_{};
  int comptesCanviats_ = 0;
  double temperatura_ = 298.15;   // K, for the dynamic model's barriers
  bool catalitzador_ = false;
  std::array<std::array<double, 4>, 4> omega_{}, encontres_{};
  // The dynamic model's particles by identity, so that a contact is new only once: each slot's
  // particle's number, the next number, the pairs that touched at the last tick (the two
  // numbers, smaller first, in one key), and whether those still stand for the store's layout.
  std::vector<std::uint32_t> id_;
  std::uint32_t seguentId_ = 0;
  std::vector<std::uint64_t> contactes_;
  bool contactesValids_ = false;
  // The dynamic model's particles made by an event of the last or the present tick, by slot, and
  // the slots an event of the present tick changed.
  std::vector<std::uint8_t> fresc_, tocat_;
  long long eventsDirectes_ = 0;
  long long eventsInversos_ = 0;
  int caixaPreparada_ = 0;
  bool plena_ = false;         // the box holds the run's particles: from Omple to the next Prepara
  Cerca cerca_ = Cerca::Podada;
  ContactGrid graella_;
  bool graellaActiva_ = false;
  int graellaCaixa_ = -1;      // the box the grid was laid out for
  float graellaCel_ = 0;       // its cell side, twips
};

}  // namespace sarvel
