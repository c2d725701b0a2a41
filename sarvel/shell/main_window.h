#pragma once
// The main window "Equilibri químic en fase gasosa": the box with its particles, the count boxes,
// the explanatory texts, the composition frame, the kinetic table and the menus. Every handler
// calls the model's operation of the same name and then mirrors the model on the widgets.
#include <QAction>
#include <QStringList>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "common/clock.h"
#include "common/random_source.h"
#include "common/layout_scale.h"
#include "common/screen_profile.h"
#include "sarvel/engine/pace.h"
#include "sarvel/session/simulation.h"
#include "sarvel/session/situation.h"
#include "sarvel/shell/count_box.h"
#include "sarvel/shell/disturbance_bar.h"
#include "sarvel/shell/exports.h"
#include "sarvel/shell/live_graph.h"
#include "sarvel/shell/twips.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace sarvel::shell {

class CajaWidget;

class FinestraSarvel : public QMainWindow {
  Q_OBJECT
 public:
  // `nombrePredet` is the preset particle number; `clock` and `rnd` may be given by tests.
  FinestraSarvel(common::ScreenProfile profile, int nombrePredet, std::unique_ptr<common::Clock> clock = nullptr,
                 std::unique_ptr<common::RandomSource> rnd = nullptr);
  ~FinestraSarvel() override;

  Simulation& Model() { return *sim_; }
  // For the tests: a menu item, or a menu, by its object name ("N2O4", "CompoIni", "K100",
  // "mnuArxiu", ...); null where there is none.
  QAction* Accio(const QString& nom) const;
  QMenu* Menu(const QString& nom) const;
  QLineEdit* CaixaComposicio(Especie e) const { return txtEspecie_[e]; }
  QPushButton* Validar() const { return cmdValidar_; }
  QTimer& Rellotge() { return tmrRellotge_; }
  QTimer& Crono() { return crono_; }
  Exportacions& Exporta() { return exportacions_; }
  QWidget* FinestraAjuda() const { return frmAjuda_; }
  // How a failed export or document is told to the user, with the file concerned and why (a
  // message box; tests replace it).
  using Avis = std::function<void(const QString& fitxer, const QString& causa)>;
  void FixaAvis(Avis avis) { avis_ = std::move(avis); }
  // Where a file is saved: a save dialog; tests give the answer (empty: cancelled).
  // The file a save dialog chooses, and which of its file types (0 the first).
  struct FitxerTriat {
    QString fitxer;
    int tipus = 0;
  };
  using TriaFitxer = std::function<FitxerTriat(const QString& proposat, const QStringList& tipus)>;
  void FixaTriaFitxer(TriaFitxer tria) { triaFitxer_ = std::move(tria); }
  // A chooser that always takes the first file type.
  void FixaTriaFitxer(std::function<QString(const QString& proposat)> tria) {
    triaFitxer_ = [tria = std::move(tria)](const QString& proposat, const QStringList&) {
      return FitxerTriat{tria(proposat), 0};
    };
  }

  // Shows the window maximized on its screen (also where no window manager maximizes it).
  void MostraMaximitzada();

  // The class view (F11; F11 or Esc leaves it): the box, the counts with their legend, the
  // quotient's line, the live graph and a row of disturbance buttons fill the window, large
  // enough to be read at the back of a classroom; the explanatory texts leave. Off, the window
  // is laid out as always. The choice lasts as long as the program runs.
  void FixaVistaClasse(bool classe);
  bool VistaClasse() const { return classe_; }
  BarraPertorbacions* Barra() const { return barra_; }
  // The text height (pixels) of the class view at the present size.
  int PixelsTextClasse() const;

  // Opens straight into a prepared run (a lesson file or the command line's options); its seed,
  // if it has one, seeds the run's random source, so the same lesson gives the same run wherever
  // it is opened. False, and nothing changed, when it cannot be applied.
  bool ObreSituacio(const Situacio& s);
  // "Obrir una situació…" on a file (its name as the system spells it, in the path's form): a file
  // that cannot be read or is not a situation is told (the message names the file and the true
  // cause) and changes nothing.
  bool ObreFitxerSituacio(const QString& fitxer);
  bool ObreFitxerSituacio(const std::filesystem::path& fitxer);
  // Where a file is opened from: an open dialog; tests give the answer (empty: cancelled).
  void FixaTriaObrir(std::function<QString(const QString& carpeta)> tria) { triaObrir_ = std::move(tria); }
  // How a message about a situation file is told (a message box; tests replace it).
  void FixaMissatge(std::function<void(const QString& text)> missatge) { missatge_ = std::move(missatge); }
  // How a yes-or-no question is asked (a message box; tests replace it): true for yes.
  void FixaPregunta(std::function<bool(const QString& text)> pregunta) { pregunta_ = std::move(pregunta); }
  // The save dialog's title for the file proposed: "Desar el registre" (.csv), "Desar la
  // situació" (.sarvel), "Desar la gràfica" (the pictures).
  static QString TitolDesar(const QString& proposat);
  // Whether the run's kinetic table holds data no export has taken out of the program yet.
  bool DadesSenseExportar() const;

  // The extent the window's layout must fit at scale 1 (twips), with its menu bar (pixels).
  static common::LayoutExtent Extensio(int menuBarPx);
  // The scale of the layout as shown: the model's scale times the view (see AplicaVista).
  double EscalaVisible() const { return sim_->Escala() * vista_; }

  // Mirrors the model on the widgets.
  void Sincronitza();

  // The handlers of the simulation timer and the stopwatch's timer; the pace is read from the
  // window's clock, so a test drives them with its own clock.
  void TickRellotge();
  void TickCrono();
  // Ticks run by the simulation timer since the window was made.
  long long TicksExecutats() const { return ticksTotals_; }
  // Whether a tick can change anything: particles to move, a run to record, a sample of the data
  // taking or a stopwatch's lap to write. Without any (an empty box) the simulation timer stays
  // stopped, as when frozen; each handler looks again.
  bool TickNecessari() const;

  // Whether `missatge`, a native event of type `tipus` as the window system hands it over, says
  // that the window `finestra` has been destroyed (an X11 DestroyNotify for it).
  static bool FinestraDestruida(const QByteArray& tipus, const void* missatge, WId finestra);

  // s: the shortest time between two writings of the quotient's lines and of the count boxes
  // while the timer or the stopwatch ticks: eight a second, a pace a class can read (and laying
  // the text out again costs more than the ticks).
  static constexpr double kPeriodeQK = 0.125;
  // The class view: its text height at 1920 × 1080 (px), the left column's share of the width (%),
  // and the smallest particle it draws at 1920 × 1080 (px).
  static constexpr int kTextClasse1920 = 31;
  static constexpr int kColumnaEsquerra = 40;
  // The live graph's numbers and titles in the class view, against its text.
  static constexpr double kLletraGraficaClasse = 0.8;
  static constexpr double kDiametreMinimClasse1920 = 12;
  // The reactions' pictures' height at their natural size, px.
  static constexpr int kAltImatgeReaccio = 30;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // The window destroyed by another program (e.g. `xdotool windowclose`), with no request to close
  // it first: it is closed as if the user had closed it, so the program ends.
  bool nativeEvent(const QByteArray& tipus, void* missatge, qintptr* resultat) override;
  // The layout follows the window's size: the largest scale at which it fits.
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* objecte, QEvent* event) override;

 private:
  void CreaControls();
  // The items of kAccions with their captions, keys and handlers; then the menus, with every item
  // in its place (main_window_actions.cpp).
  void CreaAccions();
  void CreaMenus();
  // What an item the window carries out itself does (kAccions: Qui::Frontal).
  void FesFrontal(sarvel::Accio accio);
  // The item of a row of kAccions; a menu's is its own item on its parent.
  QAction* ItemDe(sarvel::Accio accio) const { return items_[static_cast<std::size_t>(accio)]; }
  // The menus' and items' states from the model (main_window_sync.cpp).
  void SincronitzaMenus();
  void Disposicio();
  void Escala(float s);
  // A control's place (twips) and font size (points), kept so that the scaling step works on the
  // design values rather than on rounded pixels.
  void Posa(QWidget* w, double left, double top, double width, double height);
  void PosaFont(QWidget* w, double punts, bool negreta = false);
  void Aplica(QWidget* w);
  void AjustaAlcada(QLabel* l);
  void AjustaMolar();
  // Shows the layout `vista` times the size the model was laid out at: every place, size, font,
  // picture and the box picture; the model is not touched, so a run goes on undisturbed.
  void AplicaVista(double vista);
  int PxV(double twips) const { return common::TwipsToPx(twips, vista_); }
  // The three screen profiles keep their pictures as laid out; any other scale draws them sharp.
  bool EsPerfil() const;
  QRect LlocAjuda() const;
  bool Nitida() const { return !(EsPerfil() && vista_ == 1); }
  // Line widths: as laid out (in pixels) at the three profiles, times the layout's scale elsewhere.
  double Gruix() const { return (EsPerfil() ? 1.0 : sim_->Escala()) * vista_; }
  void CreaCrono();
  void IniciaRitme();
  void MostraDades();
  void Ajuda();
  void ObreDocument(const QString& nom);
  void Estadistiques();
  // The quotient's label: its place, then its text.
  void MostraQK();
  // The reaction's note (lblPropietats) under the count boxes, below the quotient's label.
  void ColocaNota();
  // The label's text for its present width and font: the quotient's line with the direction (on
  // the same line only where the widest of the three directions fits there, so the label keeps one
  // layout whichever is shown), the rates, the concentrations.
  QString TextEtiquetaQK() const;
  // Writes the label's text now.
  void EscriuQK();
  // Writes it again from the timer: at once where `ara` (a sample of the table), else once
  // kPeriodeQK has passed since it was last written and something it shows has changed (a run's
  // rates change with every tick).
  void SegueixQK(bool ara);
  // An item the model carries out, and what the model says of it shown.
  void Executa(sarvel::Accio accio);
  void DesaRegistre();
  void CreaGrafica();
  void ColocaGrafica();
  QWidget* FinestraGrafica();
  bool GraficaAlCostat() const;
  bool GraficaMostrada() const;
  void MostraGrafica(bool mostrada);
  void SegueixGrafica();
  void DesaGrafica();
  void DesaSituacio();
  // "N₂O₄ ⇌ 2 NO₂ — K = 40 a 298,15 K → 942 a 348,15 K — 17/12/2026": the title of a saved graph,
  // with every constant the run had in order (GraficaDirecte::TitolDesat).
  QString TitolGrafica() const;
  void CreaBarra();
  // The disturbance buttons under the live graph beside the layout, where there is room.
  void ColocaBarra();
  void DisposicioClasse();
  void ObreSituacioTriada();

  std::unique_ptr<common::Clock> clock_;
  std::unique_ptr<common::RandomSource> rnd_;
  std::unique_ptr<Simulation> sim_;

  CajaWidget* caja_ = nullptr;
  QWidget* centre_ = nullptr;
  std::array<CaixaComptes*, 5> txt_{};
  QLabel* lblDS0_ = nullptr;
  QLabel* lblDS1_ = nullptr;
  QLabel* lblDS2_ = nullptr;
  QLabel* lblPropietats_ = nullptr;
  QLabel* lblVelocitat_ = nullptr;
  QLabel* lblRapid_ = nullptr;
  QLabel* lblLent_ = nullptr;
  std::array<QLabel*, 7> lblTipus_{};
  QLabel* picRI_ = nullptr;
  QLabel* lblQK_ = nullptr;
  // The class view's readouts of the temperature, the volume and the constant (Simulation::TextLectures).
  std::array<CaixaComptes*, 3> lectures_{};
  // The live graph and, where it has no room beside the layout, its own window.
  static constexpr int kAmpleGraficaMin = 250;   // pixels: what a 1366 × 768 laptop leaves
  GraficaDirecte* grafica_ = nullptr;
  QPointer<QWidget> frmGrafica_;
  std::size_t filesGrafica_ = 0;                 // rows of the run's record already on the graph
  std::size_t marquesGrafica_ = 0;               // its additions and removals already marked
  std::size_t inicisGrafica_ = 0;                // its starts of data taking already marked
  QString quantitatMarcada_;                     // the last of them marked: species and sign,
  double tempsMarcat_ = 0;                       // run time (s)
  int sumaMarcada_ = 0;                          // and the particles its marker counts
  std::vector<std::string> etiquetesGrafica_;
  QScrollBar* hScrollK_ = nullptr;
  QScrollBar* vScrollVel_ = nullptr;
  QGroupBox* frmCompoIni_ = nullptr;
  QLabel* lblmolar_ = nullptr;
  std::array<QLabel*, 4> lblEspecie_{};
  std::array<QLineEdit*, 4> txtEspecie_{};
  QPushButton* cmdValidar_ = nullptr;
  QPlainTextEdit* txtDades_ = nullptr;
  std::size_t dadesMostrades_ = 0;     // characters of the table shown in txtDades
  std::string mostrat_;                // the table as shown

  // The stopwatch panel.
  QWidget* picCrono_ = nullptr;
  QLabel* lblTempus_ = nullptr;
  QLabel* lblMinuts_ = nullptr;
  QLabel* lblSegons_ = nullptr;
  QLabel* lblCent_ = nullptr;
  QTimer crono_;

  Exportacions exportacions_;
  QPointer<QWidget> frmAjuda_;
  Avis avis_;
  std::function<QString(const QString& carpeta)> triaObrir_;
  bool classe_ = false;
  BarraPertorbacions* barra_ = nullptr;
  bool barraAlCostat_ = false;   // the usual view leaves room for the buttons under the graph
  std::function<void(const QString& text)> missatge_;
  TriaFitxer triaFitxer_;

  struct Lloc {
    double left = 0, top = 0, width = 0, height = 0;
    double font = 0;   // points; 0 = the inherited font
  };
  std::map<QWidget*, Lloc> llocs_;
  double fontFinestra_ = 12;
  double vista_ = 1;   // the view: the shown layout's scale over the model's

  // The legend below the box.
  std::array<QWidget*, 4> cercleAux_{};
  std::array<QLabel*, 4> picIo_{};
  std::array<QString, 4> picIoCarregada_{};

  // One for each row of kAccions, named as the row ("ArxiuText", "K100", "mnuEines"), by which the
  // disturbance bar names its buttons and the tests find them; the menus' rows have their menu too.
  std::array<QAction*, kNombreAccions> items_{};
  std::array<QMenu*, kNombreAccions> menus_{};
  // "Tipus de reaccions:": one for each reaction offered, in the catalogue's order, named by its code.
  std::vector<QAction*> reaccions_;
  // Esc, held by the window alone: it leaves the class view.
  QAction* surtClasse_ = nullptr;

  QTimer tmrRellotge_;
  QString picRICarregada_;
  // The reaction's picture for the model's present one, at `escala` times its natural size (0:
  // the layout's), loaded only when either changed.
  void CarregaImatgeReaccio(double escala = 0);
  // Count box `k`'s text, the formulas with their subscripts.
  QString TextComptes(std::size_t k) const;
  // "Sortir": asks first while the kinetic data have not been exported.
  void Surt();
  std::function<bool(const QString&)> pregunta_;
  std::string taulaExportada_;   // the table as an export last took it out
  double comptesEscritsA_ = 0;   // the window's clock when the count boxes were last written, s
  int comptesEscrits_ = -1;      // the model's count writes the boxes show (Simulation::ComptesEscrits)
  int caixaDibuixada_ = -1;
  int textDadesMostrat_ = -1;
  int comptesMostrats_ = -1;

  // The pace of the simulation timer, at the period of the interval the model asks for
  // (`intervalDemanat_`, ms); it starts again whenever the timer starts or the interval changes.
  Ritme ritme_;
  int intervalDemanat_ = 0;
  long long ticksTotals_ = 0;

  // What the quotient's text was last written for: the counts, the engine's reaction events (the
  // demonstration's change the counts without a count change of the engine's), the live particles
  // and whether a run is recorded, whose rates change with every tick.
  struct ClauQK {
    std::array<int, 4> comptes{-1, -1, -1, -1};
    long long directes = -1, inversos = -1;
    int particules = -1;
    bool run = false;
    bool operator==(const ClauQK&) const = default;
  };
  ClauQK ClauQKActual() const;
  ClauQK clauQK_;
  double qkEscrit_ = -1e9;
  bool alRitmeQK_ = false;   // mirroring for the stopwatch's timer: the label only when due

  // Smoothness figures, printed once a second with SARVEL_STATS=1.
  bool estadistiques_ = false;
  QTimer rellotgeEstadistiques_;
  int ticks_ = 0;
};

}  // namespace sarvel::shell
