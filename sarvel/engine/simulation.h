#pragma once
// The whole state of the simulation window, without the window: the particle store and its
// circles, the current reaction and its conditions, the composition, the kinetic table and the
// stopwatch, and what the window shows of them (texts, visibility, menu states).
//
// Every operation is named after the action it carries out in the window; the shell calls them
// from its handlers and then mirrors the public state on screen. The clock and the random source
// come from outside so that tests and the headless driver can fix them.
#include <array>
#include <string>
#include <string_view>

#include "common/clock.h"
#include "common/random_source.h"
#include "common/screen_profile.h"
#include "sarvel/engine/box_geometry.h"
#include "sarvel/engine/circle.h"
#include "sarvel/engine/contact_grid.h"
#include "sarvel/engine/particle_store.h"
#include "sarvel/engine/speed_table.h"
#include "sarvel/engine/velocity.h"
#include "sarvel/kinetics/stopwatch.h"
#include "sarvel/reactions/catalogue.h"
#include "sarvel/reactions/equilibrium_constant.h"

namespace sarvel {

inline constexpr const char* kCRLF = "\r\n";

// How the collision check looks for partners. Both give the same outcome; the direct scan tests
// every candidate in full and is kept to check the pruned one against it. The pruned search
// looks only at the particles in the cells around the particle during a tick (the grid follows
// every move and event of the tick), and elsewhere rejects candidates on one axis first.
enum class Cerca { Podada, Directa };

// A disc of the molecule legend below the box (twips in the window).
struct DiscLlegenda {
  float Left = 0, Top = 0, Diametre = 0;
  Rgb BackColor{};
  Rgb BorderColor = ColBlauVora;
  bool Visible = false;
};

// A picture area of the legend: the molecule's picture beside its disc.
struct ImatgeLlegenda {
  std::string imatge;        // path relative to the working directory
  float Left = 0, Top = 0;   // twips in the window
  bool Visible = false;
};

// What the window shows of the model: texts, visibility and menu states. The shell copies these
// onto its widgets after each handler.
struct Pantalla {
  // Count boxes txt0 .. txt4.
  std::array<std::string, 5> txt;
  std::array<bool, 5> txtVisible{};

  std::string lblDS0, lblDS1, lblDS2;
  bool lblDS0Visible = false;
  std::string lblPropietats;                 // caption of the property-note label
  bool lblPropietatsVisible = false;
  float lblPropietatsTop = 7730;             // twips; 7350 for the long note of the hydrogen halides
  bool lblTipusVisible = false;              // the seven explanatory labels of the demonstration
  bool cajaVisible = false;
  bool picRIVisible = false;
  std::string picRI;                         // path of the reaction picture
  bool hScrollKVisible = false;
  int hScrollK = 20;

  // Composition frame.
  bool frmCompoIniVisible = false;
  bool frmCompoIniEnabled = true;
  bool lblmolarEnabled = true;
  bool cmdValidarVisible = false;
  std::array<std::string, 4> lblEspecie{"A:", "B:", "C:", "D:"};   // lblA .. lblD
  std::array<std::string, 4> txtEspecie;                             // txtA .. txtD
  std::array<bool, 4> especieVisible{true, true, true, false};       // lblX and txtX shown

  // Kinetic table and stopwatch panel.
  bool txtDadesVisible = false;
  bool picCronoVisible = false;

  // Speed bar.
  bool vScrollVelVisible = false;
  int vScrollVel = 50;                       // 1 .. 100 ms

  // Menus.
  bool mnuAccions = false, mnuEines = false, mnuReaccions = true, mnuCondicions = false, mnuCine = false;
  bool arxiuExcel = false;
  bool cineDadesCrono = true;
  bool cineIntervals = true;                 // the five interval items
  bool cineNoDades = true, cineEsborrar = true;
  std::array<bool, 3> kMarcat{false, true, false};
  std::array<std::string, 3> kCaption{"0.01", "1", "100"};
  bool einesNPPre = true, einesNPA = false, einesNPD = false;   // check marks
  bool einesNPAEnabled = true, einesNPDEnabled = true;
  bool einesDiamPre = true, einesDiam15 = false;               // check marks
  bool einesVel = false;                                       // check mark
  bool accionsMarcar = false;                                  // check mark
  std::string accionsCongelar = "Congelar imatge";

  // The legend: discs CercleAux(1..5) and the picture areas of slots A, B, C, D.
  std::array<DiscLlegenda, 5> cercleAux{};
  std::array<ImatgeLlegenda, 4> picIo{};

  // Timers.
  bool tmrRellotge = true;                   // the simulation timer runs
  int intervalRellotge = 50;                 // ms
};

class Simulation {
 public:
  Simulation(const common::Clock& clock, common::RandomSource& rnd,
             common::ScreenProfile profile = {});

  // ---- Start-up ----------------------------------------------------------------------------
  // The model's part of the main window's load: sizes, speed bar, then the initial situation.
  // `nombrePredet` is the preset particle number (a square from 64 to 225).
  void CarregaFinestra(int nombrePredet);

  // ---- Run states --------------------------------------------------------------------------
  void AccionsInici();           // "Tornar a situació inicial"
  void RestableixPantalla();     // the common screen reset of every state change
  void AccionsCongelar();        // "Congelar imatge" / "Descongelar Imatge"

  // ---- Reactions ---------------------------------------------------------------------------
  // The click of a reaction item. False (and nothing changes) for a code that is not offered.
  bool SeleccionaReaccio(std::string_view codi);
  void AplicaRadis();
  void PreparaCondicions();
  void IniciDemostracio();

  // ---- Particles ---------------------------------------------------------------------------
  void NetejaParticules();       // removes the circles and prepares the box of the next run
  void IniciReaccio();           // populates the store for the current reaction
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

  // ---- Look-ups for the shell and the tests ------------------------------------------------
  Tipus TipusActual() const;
  Grup GrupActual() const { return Grup_Reaccio(TipusActual()); }
  // The circle that shows slot i, or nullptr for a slot outside every block.
  const Circle* CercleDeSlot(int slot) const;
  // The reaction quotient from the current counts.
  float Quocient() const;
  float RadiDe(Especie e) const;

  // ---- State (read by the shell; written only through the operations above) ----------------
  ParticleStore store;
  CircleArray AtomA, AtomB, AtomC, AtomD;
  BoxGeometry caixa;
  LayoutSizes mides;
  float cajaTop = 600;                 // top of the box picture in the window, twips
  int caixaDibuixada = 0;              // grows each time the box is prepared: the shell redraws it

  std::string Reaccio = "AB";
  float RadiA = 140, RadiB = 140, RadiC = 140, RadiD = 140;
  float RadiUnitat = 140, RadiRef = 140, FactorDiam = 1.0f, FactorVel = 70;
  SpeedTable TaulaVel{};

  std::string EtiquetaA, EtiquetaB, EtiquetaB2, EtiquetaC, EtiquetaD;
  std::string TextPropietats;

  int NombrePredet = 81, PartPerCostat = 9, NombreParticules = 81;

  float ConstantK = 1, KAnterior = 1, EscalaKActual = 1;
  std::string TabsKActual;

  std::array<float, 4> Percent{};      // PercentA .. PercentD
  bool CompoValidada = false;

  std::string TextDades;
  int textDadesMostrat = 0;            // grows each time the table is shown again in txtDades
  float TempsAra = 0, TempsDarrera = 0, IntervalDades = 0, TempsOrigen = 0;
  int NumDades = 0;
  float TempsCronoAcum = 0;
  Stopwatch crono;

  bool Marcant = false;
  Pantalla pantalla;
  int comptesEscrits = 0;              // grows each time the count boxes are written

  // Test and benchmark hook: how ComprovaXoc looks for partners.
  Cerca cerca = Cerca::Podada;

 private:
  // Slot layout of the two- and three-species groups.
  int IniciBloc(Especie e) const;
  int& Compte(Especie e);
  CircleArray& Cercles(Especie e);
  Circle& CercleDe(int slot);
  float* LeftDe(Especie e);
  float* TopDe(Especie e);
  float& Radi(Especie e);

  // First candidate j in [from, to) in contact with slot i (live only, when asked), or -1.
  int PrimerContacte(int i, int from, int to, bool nomesVius) const;
  bool EnContacte(int i, int j) const;

  void Crea(Especie e, int creats, float left, float top, float x, float y, float z);
  void CreaDesDe(Especie e, int creats, int font, float offset);
  void Elimina(Especie e, int slot, int eliminats);
  void CanviaEspecie(int slot, Circle& cercle, Especie nova);
  void EscriuComptes();
  void DonaVelocitat(int slot);
  void Posa(int slot, float r);

  void RadisDeReaccio();
  void AfegeixFila(float temps);
  std::string Fila(std::string_view temps) const;
  void MostraDades();

  // The grid of live slots, kept up to date while a tick runs.
  void PreparaGraella();
  void ActualitzaGraella(int slot);

  const common::Clock& clock_;
  common::RandomSource& rnd_;
  // The type of the code last looked up: the tick asks for it for every slot.
  mutable std::string tipusCodi_ = "AB";
  mutable Tipus tipus_ = Tipus::AB;
  ContactGrid graella_;
  bool graellaActiva_ = false;
  int graellaCaixa_ = -1;      // the box the grid was laid out for
  float graellaCel_ = 0;       // its cell side, twips
};

}  // namespace sarvel
