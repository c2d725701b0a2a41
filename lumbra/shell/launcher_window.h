#pragma once
// The launcher window "Orvaleta": the title "Equilibri químic" that starts the simulation, a
// decorative gas, two information pictures and the exit that deletes the particle-number file.
#include <QMainWindow>
#include <QTimer>
#include <functional>

#include "common/clock.h"
#include "common/random_source.h"
#include "common/screen_profile.h"
#include "lumbra/gas_box.h"

class QLabel;
class QPushButton;

namespace lumbra::shell {

class GasWidget;

class FinestraLlancador : public QMainWindow {
  Q_OBJECT
 public:
  // Starts the simulation; false with the system's description of the failure.
  using Arrencada = std::function<bool(QString& error)>;

  FinestraLlancador(common::ScreenProfile profile, const common::Clock& clock, common::RandomSource& rnd);

  void MostraMaximitzada();
  void FixaArrencada(Arrencada a) { arrencada_ = std::move(a); }
  // How a failed start is told (a message box; tests replace it).
  void FixaAvis(std::function<void(const QString&)> avis) { avis_ = std::move(avis); }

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

  // The default start: "Arxius_models/Sarvel" beside the launcher, as a new process, no shell.
  static bool ArrencaSarvel(QString& error);

  // The picture file for a screen profile, relative to the folder that holds the data folder:
  // the narrow and wide variants end in 800 and 1152.
  static QString NomImatge(const QString& nom, common::ScreenProfile perfil);

 protected:
  bool eventFilter(QObject* objecte, QEvent* event) override;
  // Closing the window some other way ends the launcher as "Sortir" does.
  void closeEvent(QCloseEvent* event) override;

 private:
  void TreuVores();
  QLabel* Etiqueta(const QString& text, double punts, bool cursiva, bool negra);

  common::ScreenProfile perfil_;
  GasBox gas_;
  GasWidget* caja_ = nullptr;
  QWidget* superficie_ = nullptr;
  QLabel* lblSubtitol_ = nullptr;
  QLabel* lblTitol_ = nullptr;
  QLabel* lblFi_ = nullptr;
  QLabel* picSobre_ = nullptr;
  QLabel* picRecom_ = nullptr;
  QPushButton* cmdSobre_ = nullptr;
  QPushButton* cmdRecom_ = nullptr;
  QTimer tmrRellotge_;
  Arrencada arrencada_;
  std::function<void(const QString&)> avis_;
};

}  // namespace lumbra::shell
