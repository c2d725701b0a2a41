#pragma once
// The launcher window "Orvaleta": the title "Equilibri químic" that starts the simulation, a
// decorative gas, two information pictures and the exit that deletes the particle-number file.
//
// It is laid out at a scale (common/layout_scale.h): on the screens 800, 1024 and 1280 pixels wide
// the screen profile's, with the picture variants of that profile at their natural size; on any
// other screen the largest at which the layout fits the window, with the pictures scaled to it and
// the water covering the window. The window lays itself out again whenever its size asks for
// another scale; the gas goes on moving (or stays frozen) through it.
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>

#include "common/clock.h"
#include "common/layout_scale.h"
#include "common/random_source.h"
#include "common/screen_profile.h"
#include "lumbra/gas_box.h"

class QFrame;
class QLabel;
class QPushButton;

namespace lumbra::shell {

class GasWidget;
class Superficie;

class FinestraLlancador : public QMainWindow {
  Q_OBJECT
 public:
  // Starts the simulation; false with the system's description of the failure.
  using Arrencada = std::function<bool(QString& error)>;

  // The layout's extent at scale 1, in twips: the gas box's right edge (14600) and the
  // recommendations picture's bottom (9200), each with the 400-twip margin the gas box keeps
  // from the menu bar. The menu bar comes on top of it.
  static constexpr double kAmpleDisseny = 15000;
  static constexpr double kAltDisseny = 9600;

  // Laid out first for `profile` (the screen measured at start); the window's own size decides
  // from the first time it is shown.
  FinestraLlancador(common::ScreenProfile profile, const common::Clock& clock, common::RandomSource& rnd);

  void MostraMaximitzada();
  void FixaArrencada(Arrencada a) { arrencada_ = std::move(a); }
  // How a failed start is told (a message box; tests replace it).
  void FixaAvis(std::function<void(const QString&)> avis) { avis_ = std::move(avis); }
  // What "Tornar a mesurar" runs; the item is enabled only when there is one.
  void FixaRemesura(std::function<void()> remesura);

  // The commands, as the menu items and clicks run them.
  void IniciaModel();        // start the simulation
  void Surt();               // delete the particle-number file and end
  void MostraRecomanacions();
  void MostraSobre();

  const GasBox& Gas() const { return gas_; }
  QTimer& Rellotge() { return tmrRellotge_; }
  // What each firing of the gas timer runs: one tick of the gas and a repaint of its box.
  void TmrRellotge();
  QAction* Accio(const QString& nom) const;

  // The layout in effect.
  const common::LayoutFit& Encaix() const { return encaix_; }
  // The layout for a window of `mida` (menu bar included): the common rule with this window's
  // extent and its menu bar, measured at the font of the scale it leads to.
  common::LayoutFit EncaixPer(QSize mida) const;

  // The default start: "Arxius_models/Sarvel" beside the launcher, as a new process, no shell.
  static bool ArrencaSarvel(QString& error);

  // The picture file for a screen profile, relative to the folder that holds the data folder:
  // the narrow and wide variants end in 800 and 1152.
  static QString NomImatge(const QString& nom, common::ScreenProfile perfil);
  // The variant to scale for a picture drawn at `escala` (device pixels per design pixel): the
  // smallest one drawn at least that large, so it is only ever reduced; above the largest
  // (1,125), the largest. `escalaVariant` receives the scale that variant was drawn at.
  static QString NomImatgePerEscala(const QString& nom, double escala, double* escalaVariant = nullptr);

 protected:
  bool eventFilter(QObject* objecte, QEvent* event) override;
  // Closing the window some other way ends the launcher as "Sortir" does.
  void closeEvent(QCloseEvent* event) override;
  // A size that asks for another scale lays the window out again.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Disposa(const common::LayoutFit& encaix);
  void ConfiguraGas(double escala);
  void TreuVores();
  void FixaVora(QLabel* l, bool vora);
  QPixmap Imatge(const QString& nom) const;
  void PosaImatge(QLabel* pic);
  QLabel* Etiqueta(const QString& text, bool cursiva, bool negra);

  common::LayoutFit encaix_;
  bool dispost_ = false;
  int vora_ = 1;             // width of the borders, pixels: the scale rounded, at least 1
  GasBox gas_;
  GasWidget* caja_ = nullptr;
  QFrame* voraCaja_ = nullptr;
  Superficie* superficie_ = nullptr;
  QLabel* lblSubtitol_ = nullptr;
  QLabel* lblTitol_ = nullptr;
  QLabel* lblFi_ = nullptr;
  std::array<QFrame*, 3> barres_{};
  QLabel* picSobre_ = nullptr;
  QLabel* picRecom_ = nullptr;
  bool sobrePendent_ = false;   // the picture is still to be scaled for the layout in effect
  bool recomPendent_ = false;
  QPushButton* cmdSobre_ = nullptr;
  QPushButton* cmdRecom_ = nullptr;
  QMenu* mnuOpcions_ = nullptr;
  // The menus' style off the profile screens; a child of the window, so it outlives the menus.
  QStyle* estilMenus_ = nullptr;
  QAction* remesuraAccio_ = nullptr;
  QTimer tmrRellotge_;
  Arrencada arrencada_;
  std::function<void(const QString&)> avis_;
  std::function<void()> remesura_;
};

}  // namespace lumbra::shell
