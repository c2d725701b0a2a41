#pragma once
// The simulation window's state and actions, without the window: the reaction chosen and its
// conditions, the composition, the tools, the run states and what the window shows of them. It
// composes the particle engine, the reaction catalogue and rules, the kinetic table and the
// stopwatch, and is the only part of the model that knows them all.
//
// Every operation is named after the action it carries out in the window; the shell calls them
// from its handlers and then mirrors what it reads here. The clock and the random source come
// from outside so that tests and the headless driver can fix them.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/clock.h"
#include "common/random_source.h"
#include "common/screen_profile.h"
#include "sarvel/engine/box_geometry.h"
#include "sarvel/engine/particle_engine.h"
#include "sarvel/kinetics/kinetic_table.h"
#include "sarvel/kinetics/run_record.h"
#include "sarvel/kinetics/stopwatch.h"
#include "sarvel/reactions/catalogue.h"
#include "sarvel/reactions/equilibrium_constant.h"
#include "sarvel/reactions/temperature.h"
#include "sarvel/reactions/quotient.h"
#include "sarvel/session/screen_state.h"

namespace sarvel {

class Simulation {
 public:
  Simulation(const common::Clock& clock, common::RandomSource& rnd, common::ScreenProfile profile = {});

  // ---- Start-up ----------------------------------------------------------------------------
  // The model's part of the main window's load: sizes, speed bar, then the initial situation.
  // `nombrePredet` is the preset particle number (a square from 64 to 225).
  void CarregaFinestra(int nombrePredet);

  // ---- Run states --------------------------------------------------------------------------
  void AccionsInici();           // "Tornar a situació inicial"
  void RestableixPantalla();     // the common screen reset of every state change
  void AccionsCongelar();        // "Congelar imatge" / "Descongelar Imatge"
  // "Avançar un pas": while the picture is frozen, exactly one tick; otherwise nothing.
  void AccionsPas();

  // ---- Disturbances during a run -------------------------------------------------------------
  // A run whose box was filled with particles at its start (the demonstration included); it
  // stays one when every particle has been taken out, until the next run is prepared.
  bool RunEnMarxa() const { return runEnMarxa_; }

  // The box at relative volume `v` (kept within 0.25 .. 4 of the run's starting box): edges times
  // ∛v, the particles moved with it, and the rule compares Q_c = Q_n · v^(−Δn) with the constant.
  // The kinetic table gets a note "V = 0,5". Every new run starts at 1.
  void CanviVolum(double v);
  double Volum() const { return motor_.Volum(); }

  // What adding or removing particles gave.
  enum class Quantitat { Fet, SenseLloc, NoNhiHa, NoEsDeLaReaccio };
  // `n` particles of species `e` added (n > 0) at free random places or removed (n < 0) at random.
  // Done: a note "+10 NO2" or "-10 NO2" in the kinetic table and a mark in the run's record.
  // Otherwise nothing changes.
  Quantitat CanviQuantitat(Especie e, int n);
  // Whether n more particles of `e` are within the box's limit, and whether n of them are left
  // (a full box can still refuse a place: CanviQuantitat says so).
  bool PotAfegir(Especie e, int n) const;
  bool PotTreure(Especie e, int n) const;
  // The species of the present reaction and their labels as in the kinetic table's head.
  int EspeciesActuals() const { return NombreEspecies(TipusActual()); }
  std::string Etiqueta(Especie e) const;

  // The box at `kelvin` (kept within 200 K .. 1000 K): the constant becomes K(T) by van 't Hoff from
  // the checked item's value at 298.15 K, the speeds scale by √(T / 298.15 K), and the kinetic
  // table gets a note "T = 350 K". Every new run starts at 298.15 K. Only the ten real reactions.
  void CanviTemperatura(double kelvin);
  bool TemperaturaDisponible() const;
  double Temperatura() const { return Temperatura_; }

  // ---- Reactions ---------------------------------------------------------------------------
  // The click of a reaction item. False (and nothing changes) for a code that is not offered.
  bool SeleccionaReaccio(std::string_view codi);
  void AplicaRadis();
  void PreparaCondicions();
  void IniciDemostracio();

  // ---- Particles ---------------------------------------------------------------------------
  void NetejaParticules();       // empties the box and prepares it for the next run
  void IniciReaccio();           // populates the box for the current reaction
  void Tick();                   // one firing of the simulation timer
  void ComprovaXoc(int slot);    // collision check and reaction event for one slot

  // ---- Equilibrium constant ----------------------------------------------------------------
  void CanviHScrollK(int valor);
  void ClickK(ItemK item);

  // ---- Initial composition -----------------------------------------------------------------
  // The user (or the program) sets the text of box txtA .. txtD; runs its change handler.
  void CanviCaixa(Especie e, std::string text);
  void ComprovaSuma();
  void CompoIni();               // "Composició inicial"
  void Validar();                // "Validar dades"
  void CondiTornar();            // "......Tornar a Tipus de reacció"

  // ---- Kinetic data ------------------------------------------------------------------------
  void CineInterval(float segons);   // "Cada 0,5 segons" ... "10 segons"
  void CineCrono();                  // "Amb el cronòmetre"
  void CineNoDades();                // "......Aturar presa de dades"
  void CineEsborrar();               // "......Esborrar dades"
  void IniciaPresaDades();
  void EsborraDades();
  void ReprenPresaDades();

  // ---- Stopwatch ---------------------------------------------------------------------------
  void ClickIniciCrono();
  void TickCrono();
  void ClickTancarCrono();

  // ---- Tools -------------------------------------------------------------------------------
  void EinesNPPre();
  void EinesNPA();
  void EinesNPD();
  void EinesDiamPre();
  void EinesDiam15();
  void EinesDiamAfAu();
  void EinesDiamAfDi();
  void EinesVel();
  void EinesCrono();
  void CanviVScrollVel(int valor);
  // The program sets the simulation timer's interval (ms); the speed bar's thumb moves to it,
  // without running the bar's change handler, so the bar shows the pace in effect.
  void FixaIntervalRellotge(int valor);

  // ---- Marking and legend ------------------------------------------------------------------
  void AccionsMarcar();                  // "Marcar/Desmarcar partícules"
  // A mouse button pressed on the box picture at (x, y), twips in the picture.
  void MouseDownCaja(float x, float y);
  void DibuixaLlegenda();

  // ---- What the window reads ---------------------------------------------------------------
  const Pantalla& pantalla() const { return pantalla_; }
  const MotorParticules& Motor() const { return motor_; }
  const TaulaCinetica& Taula() const { return taula_; }
  const Stopwatch& crono() const { return crono_; }
  const std::string& TextDades() const { return taula_.TextDades(); }
  int textDadesMostrat() const { return taula_.Mostrat(); }
  const LayoutSizes& mides() const { return mides_; }
  float cajaTop() const { return cajaTop_; }
  int caixaDibuixada() const { return motor_.CaixaPreparada(); }
  int comptesEscrits() const { return comptesEscrits_; }

  const std::string& Reaccio() const { return Reaccio_; }
  Tipus TipusActual() const { return tipus_; }
  Grup GrupActual() const { return motor_.GrupActual(); }
  float RadiDe(Especie e) const { return radis_[static_cast<std::size_t>(e)]; }
  float RadiUnitat() const { return RadiUnitat_; }
  float RadiRef() const { return RadiRef_; }
  float FactorDiam() const { return FactorDiam_; }
  int NombrePredet() const { return NombrePredet_; }
  int PartPerCostat() const { return PartPerCostat_; }
  int NombreParticules() const { return NombreParticules_; }
  float ConstantK() const { return ConstantK_; }
  float KAnterior() const { return KAnterior_; }
  float EscalaKActual() const { return EscalaKActual_; }
  const std::string& TabsKActual() const { return TabsKActual_; }
  const std::array<float, 4>& Percent() const { return Percent_; }
  bool CompoValidada() const { return CompoValidada_; }
  const std::string& TextPropietats() const { return TextPropietats_; }
  float TempsAra() const { return TempsAra_; }
  bool Marcant() const { return Marcant_; }
  // The reaction quotient from the current counts.
  float Quocient() const { return motor_.Quocient(); }
  // The run's record: a row every 0.1 s of run time since the box was last filled.
  const RegistreRun& Registre() const { return registre_; }
  // The quotient of concentrations the rule compares with the constant, Q_n · V^(−Δn), as the
  // window shows it: none while a species of its denominator is absent.
  std::optional<double> QuocientMostrat() const;
  // Where the present counts lead against the constant in effect (see SentitDe).
  std::optional<Sentit> SentitActual() const;
  // The readout of the quotient, the constant in effect and the direction, e.g.
  // "Q = 36,5   K = 40   → sentit directe".
  std::string TextQK() const;
  // Each species' concentration in the model's unit, c = n · 81 / (N · V): at 81 particles and
  // V = 1 its count (0 for the species the reaction does not have).
  std::array<double, 4> Concentracions() const;
  // P / P₀ = (particles now / particles at the start of the run) · (T / 298.15 K) / V; nothing
  // before a run has particles.
  std::optional<double> PressioRelativa() const;
  // "[N2O4] = 56   [NO2] = 50   P/P₀ = 1": what the window shows under the counts during a run
  // of a reaction (empty otherwise).
  std::string TextConcentracions() const;
  // The kinetic table as the exports hand it over: the table itself, with a column of the
  // relative volume and, for the real reactions, one of the temperature, when the run's volume
  // or temperature has been changed.
  const std::string& TextExportacio() const;
  // The volume or the temperature has been changed since the run started.
  bool Pertorbat() const { return pertorbat_; }

  // ---- Test and benchmark hook: the engine itself ------------------------------------------
  MotorParticules& MotorPerProves() { return motor_; }

 private:
  void FixaReaccio(std::string_view codi);
  // The checked item's (or the scroll bar's) K_c at 298.15 K.
  void FixaConstant(double k);
  // K_c at the present temperature of the checked item.
  double ConstantEfectiva() const;
  void RadisDeReaccio();
  void EscriuComptes();
  // The count boxes follow the events the engine has had since they were last written.
  void SegueixComptes();
  Comptes ComptesActuals() const;
  // A new record for the run the box has just been filled for, from this clock reading.
  void IniciaRegistre(const EntradaCataleg& entrada);
  // The present state into the record at run time `t`, seconds.
  void MostraRegistre(double t);

  // A note in the kinetic table, in the column of the "K = " notes.
  void Nota(const std::string& text);
  // The kinetic table's rows from now on are taken at the present volume and temperature.
  void SegueixCondicions();

  const common::Clock& clock_;
  MotorParticules motor_;
  TaulaCinetica taula_;
  RegistreRun registre_;
  double iniciRun_ = 0;                 // clock reading when the box was filled, seconds
  Stopwatch crono_;
  Pantalla pantalla_;

  LayoutSizes mides_;
  float cajaTop_ = 600;                 // top of the box picture in the window, twips

  std::string Reaccio_ = "AB";
  Tipus tipus_ = Tipus::AB;                           // the type of Reaccio_
  std::array<float, 4> radis_{140, 140, 140, 140};    // the species' radii for the next run, twips
  float RadiUnitat_ = 140, RadiRef_ = 140, FactorDiam_ = 1.0f;
  std::string EtiquetaA_, EtiquetaB_, EtiquetaB2_, EtiquetaC_, EtiquetaD_;
  std::string TextPropietats_;
  int NombrePredet_ = 81, PartPerCostat_ = 9, NombreParticules_ = 81;
  float ConstantK_ = 1, KAnterior_ = 1, EscalaKActual_ = 1;
  double KItem_ = 1;                    // ConstantK_ in double precision: the item's decimal value
  std::string TabsKActual_;
  std::array<float, 4> Percent_{};      // PercentA .. PercentD
  bool CompoValidada_ = false;
  float TempsAra_ = 0;
  double Temperatura_ = kTemperaturaInicial;   // K
  bool Marcant_ = false;
  bool runEnMarxa_ = false;
  int particulesInicials_ = 0;          // particles when the box was filled
  bool pertorbat_ = false;              // volume or temperature changed during the run
  int comptesEscrits_ = 0;              // grows each time the count boxes are written
  int comptesVistos_ = 0;               // the engine's count changes the boxes show
};

}  // namespace sarvel
