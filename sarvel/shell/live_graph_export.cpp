// The live graph as a picture: as shown, or the whole run drawn afresh at a size of its own and
// saved as PNG or SVG.
#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QSvgGenerator>
#include <QToolButton>
#include <algorithm>
#include <string>

#include "common/safe_file.h"
#include "sarvel/reactions/quotient.h"
#include "sarvel/reactions/temperature.h"
#include "sarvel/shell/live_graph.h"
#include "sarvel/shell/live_graph_style.h"
#include "shells/qt_text.h"

namespace sarvel::shell {

using shells::Tq;

namespace {

constexpr double kEscalaImatge = 1.5;   // the scale of a 1920 × 1080 picture
// An SVG drawing's pixel, as a screen's: the width and height it declares are those of the picture
// (1920 × 1080 px is 508 × 285,75 mm), so viewers draw it at the size of a PNG of the same pixels.
constexpr int kPuntsPerPolzadaSvg = 96;

QString Text(const std::string& s) { return QString::fromStdString(s); }

QString TextConstant(double k) { return QStringLiteral("K = ") + Text(NombreCatala(k)); }
// "K = 40 a 298,15 K": a constant, or a run of them, at a temperature (K).
QString ATemperatura(const QString& constant, double t) {
  // TRANSLATORS: a saved graph's title: %1 the equilibrium constant ("K = 40", "K = 40 → 942"), %2 the temperature.
  return Tq("%1 a %2 K", constant, Text(TextTemperatura(t)));
}

// Whether `titol` fits the line across the top of a picture: its width in the title's font against
// the picture's width less its margins, both at scale 1 (px; a picture scales them alike), with a
// twentieth to spare for the rounding of the font's pixel size at other scales.
bool TitolHiCap(const QString& titol) {
  QFont lletra;
  lletra.setPixelSize(static_cast<int>(grafica::kLletraTitol));
  lletra.setBold(true);
  const double ample = 1920 / kEscalaImatge - 2 * GraficaDirecte::kMarge;
  return QFontMetricsF(lletra).horizontalAdvance(titol) <= 0.95 * ample;
}

}  // namespace

QImage GraficaDirecte::Imatge() {
  Actualitza();
  if (!isVisible() && !testAttribute(Qt::WA_Resized)) resize(sizeHint());
  Disposa();
  QImage imatge(size(), QImage::Format_RGB32);
  imatge.fill(Qt::white);
  QWidget::render(&imatge);   // the widget with its buttons, not the scene alone
  return imatge;
}

double GraficaDirecte::EscalaExportacio(QSize mida) {
  return kEscalaImatge * std::min(mida.width() / 1920.0, mida.height() / 1080.0);
}

QString GraficaDirecte::TitolDesat(const QString& equacio, const std::vector<ConstantRun>& constants,
                                   const QString& data) {
  const QString abans = equacio.isEmpty() ? QString() : equacio + QStringLiteral(" — ");
  const QString despres = QStringLiteral(" — ") + data;
  if (constants.empty()) return abans + data;
  const bool unaTemperatura = std::all_of(constants.begin(), constants.end(), [&](const ConstantRun& c) {
    return c.temperatura == constants.front().temperatura;
  });
  QString historia;
  for (const ConstantRun& c : constants) {
    QString constant = historia.isEmpty() ? TextConstant(c.k) : Text(NombreCatala(c.k));
    if (!unaTemperatura && c.temperatura) constant = ATemperatura(constant, *c.temperatura);
    historia += historia.isEmpty() ? constant : QStringLiteral(" → ") + constant;
  }
  if (unaTemperatura && constants.front().temperatura) historia = ATemperatura(historia, *constants.front().temperatura);
  const QString titol = abans + historia + despres;
  if (constants.size() == 1 || TitolHiCap(titol)) return titol;
  const ConstantRun& darrera = constants.back();
  QString darrer = TextConstant(darrera.k);
  if (darrera.temperatura) darrer = ATemperatura(darrer, *darrera.temperatura);
  // TRANSLATORS: a saved graph's title: %1 the constant the run ended with ("K = 942 a 348,15 K").
  return abans + Tq("%1 (final)", darrer) + despres;
}

bool GraficaDirecte::Desa(const QString& fitxer, QSize mida, const QString& titol) {
  return DesaA(fitxer, mida, titol, EscalaExportacio(mida));
}

bool GraficaDirecte::Desa(const QString& fitxer) {
  if (!isVisible() && !testAttribute(Qt::WA_Resized)) resize(sizeHint());
  return DesaA(fitxer, size(), QString(), escala_);
}

bool GraficaDirecte::DesaA(const QString& fitxer, QSize mida, const QString& titol, double escala) {
  const bool png = fitxer.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
  const bool svg = fitxer.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
  if ((!png && !svg) || mida.isEmpty()) return false;

  // A graph of its own, never shown, drawn at the picture's size: the whole run of what is shown
  // (the counts or the rates), no buttons.
  GraficaDirecte copia;
  copia.dibuix_ = true;
  copia.botons_->hide();
  copia.colorFons_ = Qt::white;   // a page or a slide
  copia.resize(mida);
  copia.titol_ = titol;
  copia.equilibri_ = equilibri_;
  copia.finestra_ = 0;
  copia.FixaEscala(escala);
  copia.Inicia(formules_, colors_);
  copia.FixaMagnitud(magnitud_);
  for (size_t i = 0; i < series_.size(); ++i) copia.series_[i].dades.FixaPunts(series_[i].dades.Punts());
  for (size_t i = 0; i < velocitats_.size(); ++i) copia.velocitats_[i].dades.FixaPunts(velocitats_[i].dades.Punts());
  copia.quocient_.dades.FixaPunts(quocient_.dades.Punts());
  copia.constant_.dades.FixaPunts(constant_.dades.Punts());
  copia.kUltima_ = kUltima_;
  copia.marques_ = marques_;
  copia.tUltim_ = tUltim_;
  copia.tenimPunts_ = tenimPunts_;
  copia.maxComptes_ = maxComptes_;
  copia.tVelocitats_ = tVelocitats_;
  copia.maxVelocitat_ = maxVelocitat_;
  copia.brut_ = true;
  copia.Actualitza();
  copia.MemoritzaElements();

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (png) {
    QImage imatge(mida, QImage::Format_RGB32);
    imatge.fill(Qt::white);
    copia.QWidget::render(&imatge);
    if (!imatge.save(&buffer, "PNG")) return false;
  } else {
    // A drawing that scales without blurring, for documents and slides.
    QSvgGenerator generador;
    generador.setOutputDevice(&buffer);
    generador.setSize(mida);
    generador.setResolution(kPuntsPerPolzadaSvg);
    generador.setViewBox(QRect(QPoint(0, 0), mida));
    generador.setTitle(titol.isEmpty() ? Tq("Gràfica en directe") : titol);
    QPainter pintor(&generador);
    copia.QWidget::render(&pintor);
    pintor.end();
  }
  std::string error;
  return common::WriteFileReplacing(QFile::encodeName(fitxer).toStdString(),
                                    std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), error);
}

}  // namespace sarvel::shell
