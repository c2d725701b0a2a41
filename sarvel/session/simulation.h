#pragma once
// The simulation without the window: the reaction chosen and its run, composed of the features
// the program has, each owning its state and what its menu items show:
//
//   Composicio          the composition frame (composition_frame.h)
//   ConstantEquilibri   the constant's items (constant_choice.h)
//   Demostracio         the demonstration's texts and its constant's bar (demonstration.h)
//   DadesCinetiques     the kinetic table and the stopwatch (kinetic_data.h)
//   Eines               particle number, diameter, speed bar, marking (tools.h)
//   Pertorbacions       disturbances during a run (disturbances.h)
//
// The simulation itself owns the run: the particle engine, the reaction, the run's record, the
// counts and the legend, the run states and the menu bar. It is the only part of the model that
// knows every feature, and it carries out what one feature's choice means for the others (a new
// particle number starts the run again; taking data locks the tools).
//
// The operations are named for what they do, one name each. A prepared run (a Situacio) starts
// with one call, Inicia, whichever front end asks for it. After every operation a front end reads
// `Estat(accio)` for each item and `EstatPantalla()` for the rest. The clock and the random source
// come from outside so that tests and the headless driver can fix them.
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
#include "sarvel/kinetics/reaction_rates.h"
#include "sarvel/kinetics/run_record.h"
#include "sarvel/kinetics/stopwatch.h"
#include "sarvel/reactions/catalogue.h"
#include "sarvel/reactions/equilibrium_constant.h"
#include "sarvel/reactions/quotient.h"
#include "sarvel/reactions/temperature.h"
#include "sarvel/session/actions.h"
#include "sarvel/session/composition_frame.h"
#include "sarvel/session/constant_choice.h"
#include "sarvel/session/demonstration.h"
#include "sarvel/session/disturbances.h"
#include "sarvel/session/kinetic_data.h"
#include "sarvel/session/screen_state.h"
#include "sarvel/session/situation.h"
#include "sarvel/session/tools.h"

namespace sarvel {

class Simulation {
 public:
  Simulation(const common::Clock& clock, common::RandomSource& rnd, common::ScreenProfile profile = {});

  // ---- The features --------------------------------------------------------------------------
  const Composicio& Compo() const { return compo_; }
  const ConstantEquilibri& Constant() const { return constant_; }
  const Demostracio& Demo() const { return demo_; }
  const DadesCinetiques& Dades() const { return dades_; }
  const Eines& Utilitats() const { return eines_; }
  const Pertorbacions& Pertorbacio() const { return pertorbacions_; }
  // What menu item `a` shows now.
  EstatAccio Estat(Accio a) const;
  // Every item's state at once, the run's part worked out once for all of them.
  std::array<EstatAccio, kNombreAccions> Estats() const;
  // Carries out item `a`, one the model carries out (kAccions: Qui::Model, not a menu): the same
  // operation as its method below, with the item's parameter. What the user is to be told: empty,
  // or why nothing changed (Pertorba).
  std::string Executa(Accio a);

  // ---- Start-up and run states -----------------------------------------------------------------
  // The model's part of the main window's load: sizes, speed bar, then the initial situation.
  // `nombrePredet` is the preset particle number (a square from 64 to 225).
  void CarregaFinestra(int nombrePredet);
  // "Tornar a situació inicial": the demonstration, every choice as at the start.
  void TornaAlInici();
  // The screen as every change of state leaves it before the new state shows its own parts.
  void RestableixPantalla();
  // "Congelar imatge" / "Descongelar Imatge".
  void CommutaCongelat();
  // "Avançar un pas": while the picture is frozen, exactly one tick; otherwise nothing.
  void AvancaUnPas();

  // ---- A prepared run ----------------------------------------------------------------------
  // Starts the run `s` defines, wherever the simulation stands, as from the reactions menu: the
  // reaction, its constant item, the particle number, the diameter, the model and the catalyst,
  // the composition validated, then the speed bar, the volume and the temperature. Empty when the
  // run started; otherwise why not (ValidaSituacio), and nothing has changed. The seed is not the
  // simulation's to apply: whoever makes the random source seeds it with `s.llavor`.
  std::string Inicia(const Situacio& s);

  // ---- Reactions and their runs ------------------------------------------------------------
  // The click of a reaction item. False (and nothing changes) for a code that is not offered.
  bool SeleccionaReaccio(std::string_view codi);
  // The species' radii of the reaction at the present diameter, then a new run.
  void AplicaRadis();
  // The screen and the constant's items for the chosen reaction.
  void PreparaCondicions();
  // The demonstration: two species of one colour each, the constant on a bar.
  void IniciDemostracio();
  // Empties the box and prepares the box of the next run.
  void NetejaParticules();
  // Populates the box for the present reaction from the composition.
  void IniciReaccio();
  // The legend below the box for the present reaction.
  void DibuixaLlegenda();
  // One firing of the simulation timer: a kinetic sample when one is due, then a tick.
  void Tick();
  // Collision check and reaction event for one slot.
  void ComprovaXoc(int slot);
  // A run whose box was filled with particles at its start (the demonstration included); it
  // stays one when every particle has been taken out, until the next run is prepared.
  bool RunEnMarxa() const { return runEnMarxa_; }

  // ---- Composition -------------------------------------------------------------------------
  // "Composició inicial": the frame opens for the reaction; a validated composition starts again.
  void ObreComposicio();
  // The user (or the program) sets the text of box `e`.
  void CanviaPercentatge(Especie e, std::string text);
  // "Validar dades": the run starts from the composition and the frame locks.
  void ValidaComposicio();
  // "......Tornar a Tipus de reacció": back to the reactions menu with an empty box.
  void TornaATipus();

  // ---- Equilibrium constant ----------------------------------------------------------------
  // The demonstration's bar moved to `valor` (1 .. 40).
  void MouBarraK(int valor);
  // An item of "Constant d'equilibri" clicked: the constant changes during the run, with a note
  // in the kinetic table, and the composition frame shows the present percentages.
  void TriaConstant(ItemK item);

  // ---- Kinetic data and the stopwatch ------------------------------------------------------
  // "Cada 0,5 segons" … "10 segons".
  void PrenDadesCada(float segons);
  // "Amb el cronòmetre".
  void PrenDadesAmbCrono();
  // "......Aturar presa de dades".
  void AturaDades();
  // "......Esborrar dades".
  void EsborraTaula();
  // The stopwatch panel's start button, its timer and its close button.
  void ClickIniciCrono() { dades_.IniciCrono(); }
  void TickCrono() { dades_.TickCrono(); }
  void ClickTancarCrono() { dades_.TancaCrono(); }

  // ---- Tools -------------------------------------------------------------------------------
  // "Nombre de partícules" → "Predeterminat", "Augmentar", "Disminuir": a new run.
  void NombrePredeterminat();
  void MesParticules();
  void MenysParticules();
  // "Diàmetre" → "Predeterminat", "1,5:1", "Afinar" (+) / (−): a new run.
  void DiametrePredeterminat();
  void Diametre15();
  void AfinaDiametreMes();
  void AfinaDiametreMenys();
  // "Velocitat del procés": the speed bar shown or hidden.
  void CommutaVelocitat() { eines_.CommutaVelocitat(); }
  // "Cronòmetre": the stopwatch panel shown.
  void MostraCrono() { dades_.MostraCrono(); }
  // The speed bar moved: the simulation timer's interval (ms, 1 .. 100).
  void MouBarraVelocitat(int valor) { FixaIntervalRellotge(valor); }
  // The program sets the simulation timer's interval (ms); the speed bar's thumb moves to it,
  // without running the bar's change handler, so the bar shows the pace in effect.
  void FixaIntervalRellotge(int valor);
  // "Marcar/Desmarcar partícules", and a mouse button pressed on the box picture at (x, y),
  // twips in the picture: while marking, the particle there is marked or unmarked.
  void CommutaMarcar() { eines_.CommutaMarcar(); }
  void MarcaA(float x, float y);
  // "Ritme": the pace of step `pas` (one of kPassosRitme's items), as the speed bar would set it,
  // also while data are taken: the table goes on at the run's time.
  void TriaRitme(Accio pas);

  // ---- The model ---------------------------------------------------------------------------
  // "Model clàssic" / "Model dinàmic" under "Condicions de reacció": how contacts decide the
  // reaction events (MotorParticules's Model). A new choice starts the run again from its
  // composition. The demonstration is always classic.
  void TriaModel(Model model);
  Model ModelTriat() const { return model_; }
  // "Catalitzador": lowers both barriers of the dynamic model alike, during a run too, with a
  // note in the kinetic table. It stays through new runs until switched off.
  void CommutaCatalitzador();
  bool AmbCatalitzador() const { return catalitzador_; }
  // The model of the present run.
  Model ModelRun() const { return motor_.Definicio().model; }

  // ---- Disturbances during a run -----------------------------------------------------------
  // The box at relative volume `v` (kept within 0.25 .. 4 of the run's starting box): edges times
  // ∛v, the particles moved with it, and the rule compares Q_c = Q_n · v^(−Δn) with the constant.
  // The kinetic table gets a note "V = 0,5". Every new run starts at 1.
  void CanviVolum(double v);
  double Volum() const { return motor_.Volum(); }
  // What adding or removing particles gave.
  // PassaLimit: with them the reaction could take the box past MotorParticules::kParticulesMaximes
  // (MotorParticules::DinsLimit); SenseLloc: no free place was found for one of them.
  enum class Quantitat { Fet, SenseLloc, NoNhiHa, NoEsDeLaReaccio, PassaLimit };
  // `n` particles of species `e` added (n > 0) at free random places or removed (n < 0) at random.
  // Done: a note "+10 NO2" or "-10 NO2" in the kinetic table and a mark in the run's record.
  // Otherwise nothing changes.
  Quantitat CanviQuantitat(Especie e, int n);
  // Whether n more particles of `e` keep the most particles the reaction could reach within the
  // box's limit, and whether n of them are left (a full box can still refuse a place:
  // CanviQuantitat says so).
  bool PotAfegir(Especie e, int n) const;
  bool PotTreure(Especie e, int n) const;
  // What an item of "Pertorbacions" does (PertAfegirA … PertTempInicial): Pertorbacions::kPas
  // particles of a species more, as many as are left up to kPas fewer, the volume halved,
  // doubled or back to 1, 50 K warmer, cooler or back to 298.15 K. What the user is to be told:
  // empty, or why nothing changed ("No hi ha lloc a la caixa per a 10 partícules més de NO₂.").
  std::string Pertorba(Accio a);
  // The box at `kelvin` (kept within 200 K .. 1000 K): the constant becomes K(T) by van 't Hoff
  // from the checked item's value at 298.15 K, the speeds scale by √(T / 298.15 K), and the
  // kinetic table gets a note "T = 350 K". Every new run starts at 298.15 K. Only the ten real
  // reactions.
  void CanviTemperatura(double kelvin);
  bool TemperaturaDisponible() const;
  double Temperatura() const { return pertorbacions_.Temperatura(); }
  // The volume or the temperature has been changed since the run started.
  bool Pertorbat() const { return pertorbacions_.Pertorbat(); }

  // ---- What a front end reads --------------------------------------------------------------
  const Pantalla& EstatPantalla() const { return pantalla_; }
  const MotorParticules& Motor() const { return motor_; }
  const TaulaCinetica& Taula() const { return dades_.Taula(); }
  const Stopwatch& Crono() const { return dades_.Crono(); }
  const std::string& TextDades() const { return dades_.Taula().TextDades(); }
  int TextDadesMostrat() const { return dades_.Taula().Mostrat(); }
  // The model's scale: every length of the model is twips of the design layout times it (1, or
  // the screen profile's factor the session was made with).
  float Escala() const { return escala_; }
  float RadiBase() const { return sarvel::RadiBase(escala_); }
  int CaixaDibuixada() const { return motor_.CaixaPreparada(); }
  int ComptesEscrits() const { return comptesEscrits_; }

  const std::string& Reaccio() const { return Reaccio_; }
  Tipus TipusActual() const { return tipus_; }
  Grup GrupActual() const { return motor_.GrupActual(); }
  // The species of the present reaction and their labels as in the kinetic table's head.
  int EspeciesActuals() const { return NombreEspecies(TipusActual()); }
  std::string Etiqueta(Especie e) const;
  float RadiDe(Especie e) const { return radis_[static_cast<std::size_t>(e)]; }
  float RadiUnitat() const { return eines_.RadiUnitat(); }
  float RadiRef() const { return RadiRef_; }
  float FactorDiam() const { return eines_.FactorDiam(); }
  int NombrePredet() const { return eines_.NombrePredet(); }
  int PartPerCostat() const { return eines_.PartPerCostat(); }
  int NombreParticules() const { return eines_.NombreParticules(); }
  float ConstantK() const { return constant_.ValorMostrat(); }
  float KAnterior() const { return constant_.Anterior(); }
  float EscalaKActual() const { return constant_.Escala(); }
  const std::string& TabsKActual() const { return constant_.Tabs(); }
  const std::array<float, 4>& Percent() const { return compo_.Percent(); }
  bool CompoValidada() const { return compo_.Validada(); }
  const std::string& TextPropietats() const { return TextPropietats_; }
  float TempsAra() const { return TempsAra_; }
  bool Marcant() const { return eines_.Marcant(); }
  // The reaction quotient from the current counts.
  float Quocient() const { return motor_.Quocient(); }
  // The run's record: a row every 0.1 s of run time since the box was last filled.
  const RegistreRun& Registre() const { return registre_; }
  // Run time: seconds since the box was last filled, what the record's rows are taken at.
  double TempsRun() const { return clock_.Now() - iniciRun_; }
  // The counts of the present reaction's species, the others 0.
  std::array<int, 4> ComptesEspecies() const;
  // The quotient of concentrations the rule compares with the constant, Q_n · V^(−Δn), as the
  // window shows it: none while a species of its denominator is absent.
  std::optional<double> QuocientMostrat() const;
  // Where the present counts lead against the constant in effect: in the classic model SentitDe;
  // in the dynamic model from the events of the rates' window (further back, up to 10 s, where it
  // holds fewer than 20), "= equilibri" while the forward and backward units differ by no more
  // than twice the square root of their sum (their noise); while those are too few, "= equilibri"
  // while the counts lie within two standard deviations of the extent the equilibrium's canonical
  // distribution gives (ExtensioEquilibri), an arrow towards it otherwise.
  std::optional<Sentit> SentitActual() const;
  // The readout of the quotient, the constant in effect and the direction, e.g.
  // "Q = 36,5   K = 40   → sentit directe".
  std::string TextQK() const;
  // The forward and backward reaction events per second of run time over the rates' window
  // (VelocitatsReaccio), while a run goes; none in its first half second.
  std::optional<VelocitatsReaccio::Velocitats> Velocitats() const;
  // "v directa = 12,3 s⁻¹   v inversa = 12,1 s⁻¹": what the window shows under the quotient's
  // line while a run goes ("— s⁻¹" for both in its first half second; empty with no run).
  std::string TextVelocitats() const;
  // Each species' concentration in the model's unit, c = n · 81 / (N · V): at 81 particles and
  // V = 1 its count (0 for the species the reaction does not have).
  std::array<double, 4> Concentracions() const;
  // P / P₀ = (particles now / particles at the start of the run) · (T / 298.15 K) / V; nothing
  // before a run has particles.
  std::optional<double> PressioRelativa() const;
  // "[N2O4] = 56   [NO2] = 50   P/P₀ = 1": what the window shows under the counts during a run
  // of a reaction (empty otherwise).
  std::string TextConcentracions() const;
  // The conditions a class reads in large type beside the counts while a run goes: "T = 348,15 K
  // (75 °C)" (empty for the generic reactions, which have no temperature), "V = 0,5" and the
  // constant in effect, "K = 40" (as the quotient's line writes it). All empty with no run.
  struct Lectures {
    std::string temperatura, volum, constant;
  };
  Lectures TextLectures() const;
  // The kinetic table as the exports hand it over: the table itself, with a column of the
  // relative volume and, for the real reactions, one of the temperature, when the run's volume
  // or temperature has been changed.
  const std::string& TextExportacio() const;

  // ---- Test and benchmark hook: the engine itself ------------------------------------------
  MotorParticules& MotorPerProves() { return motor_; }

 private:
  // The menu bar's menus, as the run states leave them.
  struct Menus {
    bool accions = false, eines = false, reaccions = true, condicions = false, cine = false;
  };

  void FixaReaccio(std::string_view codi);
  // The constant chosen (the checked item's or the bar's K_c at 298.15 K), into the engine at the
  // present temperature.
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
  // Taking data starts (or a running table goes on), and the table resumes as it was taken
  // before the composition frame opened again.
  void IniciaPresaDades();
  void ReprenPresaDades();
  // The table emptied; the tools can be used again.
  void EsborraDades();
  // A new run with the tools' particle number and diameter.
  void ReiniciaRun();
  // The tools at particle number `n` (a square from 64 to 225) and at the preset diameter or 1.5
  // times it, each change starting the run again as its item does; nothing when they are there.
  void FixaNombreParticules(int n);
  void FixaDiametre(bool diametre15);
  // A note in the kinetic table, in the column of the "K = " notes.
  void Nota(const std::string& text);
  // The kinetic table's rows from now on are taken at the present volume and temperature.
  void SegueixCondicions();
  // What the disturbances' items depend on in the run.
  Pertorbacions::Run EstatRun() const;
  // Item `a`'s state, the disturbances' items from `run` (EstatRun()).
  EstatAccio Estat(Accio a, const Pertorbacions::Run& run) const;

  const common::Clock& clock_;
  MotorParticules motor_;
  RegistreRun registre_;
  VelocitatsReaccio velocitats_;        // the rates over the window, from the run's ticks
  Model model_ = Model::Classic;
  bool catalitzador_ = false;
  double iniciRun_ = 0;                 // clock reading when the box was filled, seconds
  Pantalla pantalla_;
  Menus menus_;
  std::string_view congelarText_ = common::Tn("Congelar imatge");   // the freeze item's caption, in Catalan

  Composicio compo_;
  ConstantEquilibri constant_;
  Demostracio demo_;
  DadesCinetiques dades_;
  Eines eines_;
  Pertorbacions pertorbacions_;

  float escala_ = 1;                    // the model's scale

  std::string Reaccio_ = "AB";
  Tipus tipus_ = Tipus::AB;                           // the type of Reaccio_
  std::array<float, 4> radis_{140, 140, 140, 140};    // the species' radii for the next run, twips
  float RadiRef_ = 140;
  std::string EtiquetaA_, EtiquetaB_, EtiquetaB2_, EtiquetaC_, EtiquetaD_;
  std::string TextPropietats_;
  float TempsAra_ = 0;
  bool runEnMarxa_ = false;
  int particulesInicials_ = 0;          // particles when the box was filled
  int comptesEscrits_ = 0;              // grows each time the count boxes are written
  int comptesVistos_ = 0;               // the engine's count changes the boxes show
};

}  // namespace sarvel
