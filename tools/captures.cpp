// Build-time pictures of the program itself for the teaching documents and the help: Sarvel's
// main window is made on the offscreen platform at 1920 × 1080, with a clock that moves only when
// told and a seeded random source, and driven through its menu items and its timer's handler as a
// user and the timer would drive it. The same build always draws the same pictures.
//   captures DATA_FOLDER
// Writes into DATA_FOLDER:
//   VistaClasse.png   the class view during N2O4 ⇌ 2 NO2 from 100 % N2O4 at 225 particles,
//                     3 s after "+10 NO₂", with the kinetic data taken every 0,5 s (1920 × 1080)
//   GraficaDirecte.png  the live graph of the same run after "+10 NO₂" at 10 s and "V × ½" at 15 s,
//                     as "Desar la gràfica…" saves it (1920 × 1080)
//   LiniaQK.png       the quotient's label of the class view at equilibrium (the quotient's line,
//                     the rates and the concentrations), cut to its text
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <cstdio>
#include <memory>

#include "common/clock.h"
#include "common/random_source.h"
#include "sarvel/session/situation.h"
#include "sarvel/shell/live_graph.h"
#include "sarvel/shell/main_window.h"

namespace {

using sarvel::shell::FinestraSarvel;
using sarvel::shell::GraficaDirecte;

constexpr std::uint64_t kLlavor = 7;
constexpr double kPas = 0.05;   // s of the window's clock between two calls of the timer's handler

class Captura {
 public:
  Captura() {
    auto rellotge = std::make_unique<common::ManualClock>(3600);
    clock_ = rellotge.get();
    w_ = std::make_unique<FinestraSarvel>(common::ScreenProfile{}, 81, std::move(rellotge),
                                          std::make_unique<common::RandomSource>(kLlavor));
    w_->resize(1920, 1080);
    w_->show();
  }

  FinestraSarvel& Finestra() { return *w_; }

  // The simulation timer's handler for `segons` of the window's clock.
  void Corre(double segons) {
    for (double t = 0; t < segons - 1e-9; t += kPas) {
      clock_->Advance(kPas);
      temps_ += kPas;
      w_->TickRellotge();
    }
    QCoreApplication::processEvents();
  }
  // Runs until `segons` after the run started; false where that is past already.
  bool CorreFins(double segons) {
    if (temps_ > segons + 1e-9) return false;
    Corre(segons - temps_);
    return true;
  }
  // A menu item as the user chooses it; false (and said) where there is none or it is grey.
  bool Tria(const char* nom) {
    QAction* a = w_->Accio(QLatin1String(nom));
    if (a == nullptr || !a->isEnabled()) {
      std::fprintf(stderr, "captures: the item %s is not there or is grey\n", nom);
      return false;
    }
    a->trigger();
    QCoreApplication::processEvents();
    return true;
  }
  GraficaDirecte* Grafica() const { return w_->findChild<GraficaDirecte*>(QStringLiteral("Grafica")); }
  QLabel* LiniaQK() const { return w_->findChild<QLabel*>(QStringLiteral("lblQK")); }
  // Everything shown brought up to date before a picture is taken.
  void AlDia() {
    if (GraficaDirecte* g = Grafica()) g->Actualitza();
    QCoreApplication::processEvents();
  }

 private:
  common::ManualClock* clock_ = nullptr;
  double temps_ = 0;   // s of the window's clock since the run started
  std::unique_ptr<FinestraSarvel> w_;
};

bool Desa(const QImage& imatge, const QString& fitxer) {
  if (imatge.isNull() || !imatge.save(fitxer, "PNG")) {
    std::fprintf(stderr, "captures: cannot write %s\n", qPrintable(fitxer));
    return false;
  }
  return true;
}

// `imatge` without the plain margin around what is drawn on it (the colour of its last corner),
// keeping `vora` pixels of it.
QImage Retalla(const QImage& imatge, int vora) {
  const QRgb fons = imatge.pixel(imatge.width() - 1, imatge.height() - 1);
  QRect dibuix;
  for (int y = 0; y < imatge.height(); ++y) {
    for (int x = 0; x < imatge.width(); ++x) {
      if (imatge.pixel(x, y) != fons) dibuix |= QRect(x, y, 1, 1);
    }
  }
  if (dibuix.isNull()) return imatge;
  return imatge.copy(dibuix.adjusted(-vora, -vora, vora, vora).intersected(imatge.rect()));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: captures DATA_FOLDER\n");
    return 2;
  }
  const QString carpeta = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  // The window finds its pictures as the programs do, from the folder that holds the data folder.
  QDir::setCurrent(QFileInfo(carpeta).absolutePath());

  Captura c;
  FinestraSarvel& w = c.Finestra();
  sarvel::Situacio situacio;
  situacio.reaccio = "N2O4";
  situacio.percent = {100, 0};
  situacio.particules = 225;
  situacio.llavor = kLlavor;
  if (!w.ObreSituacio(situacio)) {
    std::fprintf(stderr, "captures: the run N2O4 at 225 particles cannot start\n");
    return 1;
  }
  w.FixaVistaClasse(true);
  bool ok = c.Tria("CineDades05");
  c.CorreFins(10);
  ok &= c.Tria("PertAfegirB");   // "+10 NO₂"
  c.CorreFins(13);
  c.AlDia();
  ok &= Desa(w.grab().toImage(), carpeta + QStringLiteral("/VistaClasse.png"));

  // The quotient's line once the box is back at equilibrium (at most a minute more).
  QLabel* qk = c.LiniaQK();
  if (qk == nullptr) {
    std::fprintf(stderr, "captures: the window has no quotient's line\n");
    return 1;
  }
  // The label spaces its parts with non-breaking spaces.
  auto equilibri = [qk] { return qk->text().simplified().contains(QStringLiteral("= equilibri")); };
  for (int k = 0; k < 120 && !equilibri(); ++k) c.Corre(0.5);
  if (!equilibri()) {
    std::fprintf(stderr, "captures: the quotient's line never says \"= equilibri\": %s\n", qPrintable(qk->text()));
    return 1;
  }
  c.AlDia();
  ok &= Desa(Retalla(qk->grab().toImage(), 8), carpeta + QStringLiteral("/LiniaQK.png"));

  // The live graph after a second disturbance, the volume halved at 15 s, and its new equilibrium.
  if (!c.CorreFins(15)) {
    std::fprintf(stderr, "captures: the quotient's line came to equilibrium after 15 s\n");
    return 1;
  }
  ok &= c.Tria("PertComprimir");
  c.Corre(12);
  c.AlDia();
  GraficaDirecte* g = c.Grafica();
  if (g == nullptr) {
    std::fprintf(stderr, "captures: the window has no live graph\n");
    return 1;
  }
  const QString grafica = carpeta + QStringLiteral("/GraficaDirecte.png");
  if (!g->Desa(grafica, QSize(1920, 1080), QStringLiteral("N₂O₄ ⇌ 2 NO₂ — K = 40 — 225 partícules"))) {
    std::fprintf(stderr, "captures: cannot write %s\n", qPrintable(grafica));
    ok = false;
  }
  return ok ? 0 : 1;
}
