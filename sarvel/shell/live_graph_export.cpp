// The live graph as a picture: as shown, or the whole run drawn afresh at a size of its own and
// saved as PNG or SVG.
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QSvgGenerator>
#include <QToolButton>
#include <algorithm>
#include <string>

#include "common/safe_file.h"
#include "sarvel/shell/live_graph.h"

namespace sarvel::shell {
namespace {

constexpr double kEscalaImatge = 1.5;   // the scale of a 1920 × 1080 picture
// An SVG drawing's pixel, as a screen's: the width and height it declares are those of the picture
// (1920 × 1080 px is 508 × 285,75 mm), so viewers draw it at the size of a PNG of the same pixels.
constexpr int kPuntsPerPolzadaSvg = 96;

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
    generador.setTitle(titol.isEmpty() ? QStringLiteral("Gràfica en directe") : titol);
    QPainter pintor(&generador);
    copia.QWidget::render(&pintor);
    pintor.end();
  }
  std::string error;
  return common::WriteFileReplacing(QFile::encodeName(fitxer).toStdString(),
                                    std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), error);
}

}  // namespace sarvel::shell
