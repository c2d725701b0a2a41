// The main window's live graph: beside the layout or in a window of its own, fed with the run's
// record, and saved as a picture.
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "sarvel/reactions/quotient.h"
#include "sarvel/reactions/temperature.h"
#include "sarvel/shell/main_window.h"
#include "sarvel/shell/main_window_helpers.h"
#include "shells/qt_text.h"

namespace sarvel::shell {

using shells::Tq;

using ginys::Mostra;
using ginys::Q;

// The live graph: beside the layout where the window leaves room for it on the right, otherwise in
// a window of its own that "Gràfica en directe" opens. Whether it is shown is remembered for each
// of the two places: beside the layout it is shown unless the user hid it; its own window opens
// only when the user opened it last time.
void FinestraSarvel::CreaGrafica() {
  grafica_ = new GraficaDirecte(centre_);
  grafica_->setObjectName(QStringLiteral("Grafica"));
  // Q against K on the graph's right axis: how far the run is from equilibrium.
  grafica_->FixaEquilibri(true);
  grafica_->hide();
}

bool FinestraSarvel::GraficaAlCostat() const { return grafica_->parentWidget() == centre_; }

bool FinestraSarvel::GraficaMostrada() const {
  return GraficaAlCostat() ? QSettings().value(QStringLiteral("grafica/alCostat"), true).toBool()
                           : QSettings().value(QStringLiteral("grafica/finestra"), false).toBool();
}

void FinestraSarvel::ColocaGrafica() {
  const int dreta = PxV(15360 * sim_->Escala()) + 8;
  const int lloc = centre_->width() - dreta - 8;
  // The class view always has the graph beside the box.
  const bool hiCap = lloc >= kAmpleGraficaMin || classe_;
  if (hiCap && !GraficaAlCostat()) {
    grafica_->setParent(centre_);
    if (frmGrafica_) frmGrafica_->hide();
  } else if (!hiCap && GraficaAlCostat()) {
    grafica_->hide();
    grafica_->setParent(FinestraGrafica());
    FinestraGrafica()->layout()->addWidget(grafica_);
  }
  if (classe_) {
    Mostra(grafica_, true);
  } else if (hiCap) {
    // At least 3/4 as tall as wide, and up to half the window where the column leaves it free.
    const int alt = std::max(lloc * 3 / 4 + 40, centre_->height() / 2);
    grafica_->setGeometry(dreta, 8, lloc, std::min(centre_->height() - 16, alt));
    grafica_->FixaEscala(centre_->height() / 1050.0);
    Mostra(grafica_, GraficaMostrada());
    ColocaBarra();
  } else {
    grafica_->show();
    if (GraficaMostrada() && isVisible()) FinestraGrafica()->show();
    barraAlCostat_ = false;
    Mostra(barra_, false);
  }
  ItemDe(sarvel::Accio::FinGrafica)->setChecked(GraficaMostrada() && (hiCap || FinestraGrafica()->isVisible()));
}

QWidget* FinestraSarvel::FinestraGrafica() {
  if (!frmGrafica_) {
    auto* finestra = new QWidget(this, Qt::Window);
    finestra->setWindowTitle(Tq("Gràfica en directe"));
    auto* capa = new QVBoxLayout(finestra);
    capa->setContentsMargins(0, 0, 0, 0);
    finestra->resize(600, 450);
    finestra->installEventFilter(this);
    frmGrafica_ = finestra;
  }
  return frmGrafica_;
}

// The graph's own window closed by the window system: closed at the next start too.
bool FinestraSarvel::eventFilter(QObject* objecte, QEvent* event) {
  if (objecte == frmGrafica_ && event->type() == QEvent::Close) {
    QSettings().setValue(QStringLiteral("grafica/finestra"), false);
    ItemDe(sarvel::Accio::FinGrafica)->setChecked(false);
  }
  return QMainWindow::eventFilter(objecte, event);
}

void FinestraSarvel::MostraGrafica(bool mostrada) {
  if (GraficaAlCostat()) {
    QSettings().setValue(QStringLiteral("grafica/alCostat"), mostrada);
    Mostra(grafica_, mostrada);
    return;
  }
  QSettings().setValue(QStringLiteral("grafica/finestra"), mostrada);
  if (mostrada) {
    FinestraGrafica()->show();
    FinestraGrafica()->raise();
  } else {
    FinestraGrafica()->hide();
  }
}

// New rows of the run's record go to the graph, their counts and their rates; a new run starts it
// again; a change of the constant between two rows is marked.
void FinestraSarvel::SegueixGrafica() {
  const RegistreRun& r = sim_->Registre();
  const auto& files = r.Files();
  if (files.size() < filesGrafica_ || r.Etiquetes() != etiquetesGrafica_) {
    etiquetesGrafica_ = r.Etiquetes();
    std::vector<QString> formules;
    for (const std::string& e : etiquetesGrafica_) formules.push_back(QString::fromStdString(e));
    grafica_->Inicia(formules, GraficaDirecte::ColorsEspecies(static_cast<int>(formules.size())));
    filesGrafica_ = 0;
    marquesGrafica_ = 0;
    inicisGrafica_ = 0;
    quantitatMarcada_.clear();
  }
  const auto& marques = r.Marques();
  for (; filesGrafica_ < files.size(); ++filesGrafica_) {
    const FilaRegistre& f = files[filesGrafica_];
    if (filesGrafica_ > 0) {
      const FilaRegistre& abans = files[filesGrafica_ - 1];
      auto marca = [&](const QString& etiqueta) {
        grafica_->Marca(f.Temps(), etiqueta);
        quantitatMarcada_.clear();
      };
      if (abans.temperatura != f.temperatura && f.temperatura) {
        marca(QStringLiteral("T = ") + Q(TextTemperatura(*f.temperatura)) + QStringLiteral(" K"));
      }
      if (abans.k != f.k && abans.temperatura == f.temperatura) marca(QStringLiteral("K = ") + Q(NombreCatala(f.k)));
      if (abans.v != f.v) marca(QStringLiteral("V = ") + Q(NombreCatala(f.v)));
    }
    // Particles added or removed up to this row; those of one species and sign close together
    // make one marker with their sum.
    for (; marquesGrafica_ < marques.size() && marques[marquesGrafica_].t < f.Temps() + RegistreRun::kPas;
         ++marquesGrafica_) {
      const MarcaRegistre& m = marques[marquesGrafica_];
      const QString quantitat = QStringLiteral("%1%2").arg(m.n > 0 ? '+' : '-').arg(m.especie);
      if (quantitat == quantitatMarcada_ && m.t - tempsMarcat_ < GraficaDirecte::kFusioMarques) {
        sumaMarcada_ += m.n;
      } else {
        sumaMarcada_ = m.n;
      }
      quantitatMarcada_ = quantitat;
      tempsMarcat_ = m.t;
      const auto e = static_cast<std::size_t>(m.especie);
      const QString formula = e < r.Etiquetes().size() ? QString::fromStdString(r.Etiquetes()[e]) : QString();
      grafica_->Marca(m.t, QStringLiteral("%1%2 %3")
                               .arg(sumaMarcada_ > 0 ? QStringLiteral("+") : QStringLiteral("−"))
                               .arg(std::abs(sumaMarcada_))
                               .arg(GraficaDirecte::Subindexs(formula)),
                      quantitat);
    }
    grafica_->Afegeix(f.Temps(), f.n, f.q, f.k);
    grafica_->AfegeixVelocitats(f.Temps(), f.velocitats.directa, f.velocitats.inversa);
  }
  // The start of data taking: the kinetic table's time 0 on the run's time axis.
  for (const auto& inicis = r.InicisDades(); inicisGrafica_ < inicis.size(); ++inicisGrafica_) {
    grafica_->Marca(inicis[inicisGrafica_], Tq("Inici de dades"));
  }
}

// "Desar la gràfica…": the whole run of what the graph shows (the counts or the rates) as a PNG
// picture of the size chosen with the file type (1920 × 1080 first) or as an SVG drawing, titled
// with the reaction, the constants the run had (the first and every change, or the last with
// "(final)" where they do not fit the title's line) and the date.
void FinestraSarvel::DesaGrafica() {
  const QString carpeta = exportacions_.Carpeta();
  QDir().mkpath(carpeta);
  const QSize mides[] = {{1920, 1080}, {3840, 2160}, {1280, 720}, {1920, 1080}};
  QStringList tipus;
  for (int k = 0; k < 3; ++k) {
    tipus << Tq("Imatge PNG de %1 × %2 (*.png)", QString::number(mides[k].width()), QString::number(mides[k].height()));
  }
  tipus << Tq("Dibuix SVG (*.svg)");
  const FitxerTriat triat = triaFitxer_(carpeta + QStringLiteral("/Grafica.png"), tipus);
  QString fitxer = triat.fitxer;
  if (fitxer.isEmpty()) return;
  if (QFileInfo(fitxer).suffix().isEmpty()) fitxer += triat.tipus == 3 ? QStringLiteral(".svg") : QStringLiteral(".png");
  const QSize mida = mides[std::clamp(triat.tipus, 0, 3)];
  const QString extensio = QFileInfo(fitxer).suffix().toLower();
  if (extensio != QLatin1String("png") && extensio != QLatin1String("svg")) {
    if (avis_) avis_(fitxer, CausaExtensio(fitxer, {QStringLiteral("png"), QStringLiteral("svg")}));
    return;
  }
  if (!grafica_->Desa(fitxer, mida, TitolGrafica()) && avis_) avis_(fitxer, CausaFitxer(CausaEscriptura(fitxer)));
}

QString FinestraSarvel::TitolGrafica() const {
  const Simulation& s = *sim_;
  const EntradaCataleg* e = BuscaReaccio(s.Reaccio());
  auto f = [&](int k) { return GraficaDirecte::Subindexs(QString::fromStdString(s.Etiqueta(static_cast<Especie>(k)))); };
  QString equacio;
  switch (s.TipusActual()) {
    case Tipus::AB: equacio = QStringLiteral("A ⇌ B"); break;
    case Tipus::A2B: equacio = QStringLiteral("%1 ⇌ 2 %2").arg(f(0), f(1)); break;
    case Tipus::ABC: equacio = QStringLiteral("%1 + %2 ⇌ %3").arg(f(0), f(1), f(2)); break;
    case Tipus::AB2C: equacio = QStringLiteral("%1 + %2 ⇌ 2 %3").arg(f(0), f(1), f(2)); break;
    case Tipus::ABCD: equacio = QStringLiteral("%1 + %2 ⇌ %3 + %4").arg(f(0), f(1), f(2), f(3)); break;
    case Tipus::Cap: break;
  }
  if (e == nullptr && s.TipusActual() != Tipus::AB) equacio.clear();
  // The constants the graph's run had, from its record (what the graph draws), in order; and the
  // present one where it changed after the last row.
  const RegistreRun& r = s.Registre();
  std::vector<GraficaDirecte::ConstantRun> constants;
  auto afegeix = [&constants](const GraficaDirecte::ConstantRun& c) {
    if (constants.empty() || !(constants.back() == c)) constants.push_back(c);
  };
  for (const FilaRegistre& f : r.Files()) afegeix({f.k, f.temperatura});
  const bool ambTemperatura = r.Files().empty() ? s.TemperaturaDisponible() : r.AmbTemperatura();
  afegeix({s.Motor().Regla().ConstantK, ambTemperatura ? std::optional<double>(s.Temperatura()) : std::nullopt});
  const QString data = QLocale(QLocale::Catalan).toString(QDate::currentDate(), QStringLiteral("d/M/yyyy"));
  return GraficaDirecte::TitolDesat(equacio, constants, data);
}
}  // namespace sarvel::shell
