// The main window's layout: the design places (twips) and font sizes (points) of its controls,
// the scaling step of the wide and narrow screen profiles, and the view that fits the layout to
// the window's size.
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "sarvel/reactions/catalogue.h"
#include "sarvel/shell/caja_widget.h"
#include "sarvel/shell/main_window.h"
#include "shells/qt_text.h"

namespace sarvel::shell {

using shells::Tq;

namespace {

void Font(QWidget* w, double punts, bool negreta = false) {
  QFont f = w->font();
  f.setPointSizeF(punts);
  f.setBold(negreta);
  w->setFont(f);
}

// The kinetic table's tab stop in `f`, px: the widest cell the table can hold (the head "Temps",
// any species' formula, a count up to 500 and a time of a long run, " 1234.56" s: a stopwatch's
// hundredths past the thousandth second) and two blanks more. A cell followed by its TAB then
// always ends before the next stop, so every column starts at the same x on every line, however
// long the run.
qreal TabulacioTaula(const QFont& f) {
  const QFontMetricsF m(f);
  qreal ample = 0;
  for (const QString& cella : {Tq("Temps"), QStringLiteral(" 1234.56"), QStringLiteral(" 500")}) {
    ample = std::max(ample, m.horizontalAdvance(cella));
  }
  for (const EntradaCataleg& e : kCataleg) {
    for (std::string_view etiqueta : e.etiquetes) {
      ample = std::max(ample, m.horizontalAdvance(QString::fromUtf8(etiqueta.data(), qsizetype(etiqueta.size()))));
    }
  }
  return ample + 2 * m.horizontalAdvance(QLatin1Char(' '));
}

}  // namespace

bool FinestraSarvel::EsPerfil() const {
  const float s = sim_->Escala();
  return s == 1.0f || s == 1.125f || s == 0.78125f;
}

// The help window's place, scaled like the layout and kept on the screen (a layout fitted to the
// screen's height leaves less room below the window's design place than the profiles do).
QRect FinestraSarvel::LlocAjuda() const {
  const double s = sim_->Escala();
  QRect r(PxV(10250 * s), PxV(460 * s), PxV(5100 * s), PxV(10580 * s));
  if (!EsPerfil() || vista_ != 1) {
    if (const QScreen* pantalla = screen()) r = r.intersected(pantalla->availableGeometry());
  }
  return r;
}

void FinestraSarvel::AplicaVista(double vista) {
  if (std::fabs(vista - vista_) < 1e-6) return;
  vista_ = vista;
  QFont f = font();
  f.setPointSizeF(fontFinestra_ * vista_);
  setFont(f);
  // The menu bar follows the layout, as its drop-down lists do (AplicaEscalaInterficie).
  menuBar()->setFont(f);
  for (auto& [w, l] : llocs_) Aplica(w);
  AjustaMolar();
  caja_->FixaVista(vista_, Gruix());
  picRICarregada_.clear();
  picIoCarregada_ = {};
  if (frmAjuda_) frmAjuda_->setGeometry(LlocAjuda());
  Sincronitza();
}

void FinestraSarvel::Posa(QWidget* w, double left, double top, double width, double height) {
  Lloc& l = llocs_[w];
  l.left = left;
  l.top = top;
  l.width = width;
  l.height = height;
  Aplica(w);
}

void FinestraSarvel::PosaFont(QWidget* w, double punts, bool negreta) {
  llocs_[w].font = punts;
  QFont f = w->font();
  f.setBold(negreta);
  w->setFont(f);
  Aplica(w);
}

// A wrapped text that needs more lines than its label's design height grows the label downwards
// rather than losing its last lines.
void FinestraSarvel::AjustaAlcada(QLabel* l) {
  const int alcada = std::max(PxV(llocs_.at(l).height), l->heightForWidth(l->width()));
  if (l->height() != alcada) l->resize(l->width(), alcada);
}

void FinestraSarvel::Aplica(QWidget* w) {
  const Lloc& l = llocs_.at(w);
  w->setGeometry(QRect(PxV(l.left), PxV(l.top), PxV(l.width), PxV(l.height)));
  if (l.font > 0) Font(w, l.font * vista_, w->font().bold());
  // The kinetic table's columns follow its font.
  if (w == txtDades_) txtDades_->setTabStopDistance(TabulacioTaula(txtDades_->font()));
}

// The scaling step for the wide and narrow screen profiles: every place, size and font size of
// the laid-out controls times s, once per load, with three fixed corrections.
void FinestraSarvel::Escala(float s) {
  fontFinestra_ *= s;
  QFont f = font();
  f.setPointSizeF(fontFinestra_);
  setFont(f);
  f.setPointSizeF(std::min(fontFinestra_, 18.0));
  menuBar()->setFont(f);
  if (s < 1) {
    Lloc& p = llocs_.at(lblPropietats_);
    p.left = 9800;
    p.width = 5400;
  }
  for (auto& [w, l] : llocs_) {
    l.left *= s;
    l.top *= s;
    l.width *= s;
    l.height *= s;
    l.font *= s;
  }
  if (s != 1) {
    llocs_.at(txtDades_).height = 3300 * s;
    llocs_.at(picCrono_).left = 12200 * s;
  }
  for (auto& [w, l] : llocs_) Aplica(w);
}

// "% molar (nombres enters)" needs a little more than the label's design width: the label grows to
// its text and the frame around it widens as much, into the free space on its right, so the text
// is never cut.
void FinestraSarvel::AjustaMolar() {
  const int ample = lblmolar_->sizeHint().width();
  if (lblmolar_->width() < ample) lblmolar_->resize(ample, lblmolar_->height());
  const int dreta = lblmolar_->geometry().right() + 1 + lblmolar_->x();
  if (frmCompoIni_->width() < dreta) frmCompoIni_->resize(dreta, frmCompoIni_->height());
}

// The places of the free-standing controls for the default screen profile, in twips.
void FinestraSarvel::Disposicio() {
  Posa(lblDS0_, 2700, 9000, 2000, 240);
  PosaFont(lblDS0_, 12, true);
  // Caja's design place (left 840, top 600): the two title labels keep the place they get here,
  // and the scaling step scales it like any other design place.
  constexpr double kCajaLeft = 840, kCajaTop = 600;
  Posa(lblDS1_, kCajaLeft + 100, kCajaTop + 8100, 2000, 240);
  Posa(lblDS2_, kCajaLeft + 100, kCajaTop + 8400, 2000, 240);
  for (QLabel* l : {lblDS1_, lblDS2_}) PosaFont(l, 12);
  Posa(frmCompoIni_, 9950, 4600, 2100, 3000);
  Posa(lblPropietats_, 10400, 7730, 4800, 3400);
  PosaFont(lblPropietats_, 13);
  lblPropietats_->lower();
  Posa(lblVelocitat_, 8500, 9300, 1000, 600);
  PosaFont(lblVelocitat_, 10);
  const double tipus[7][4] = {{9300, 4500, 5200, 2400}, {9300, 7000, 5500, 1500}, {9300, 8600, 5200, 900},
                              {9300, 5800, 5200, 400},  {9300, 6500, 5500, 3500}, {9300, 1600, 5500, 1900},
                              {9300, 3500, 5500, 1200}};
  for (int k = 0; k < 7; ++k) {
    const auto* r = tipus[k];
    Posa(lblTipus_[static_cast<std::size_t>(k)], r[0], r[1], r[2], r[3]);
    PosaFont(lblTipus_[static_cast<std::size_t>(k)], 13);
  }
  for (int k = 0; k < 5; ++k) {
    Posa(txt_[static_cast<std::size_t>(k)], 12400, 5600 + 400 * k, 2600, 380);
    PosaFont(txt_[static_cast<std::size_t>(k)], 10);
  }
  Posa(txtDades_, 10200, 480, 4900, 4000);
  PosaFont(txtDades_, 8);
  Posa(vScrollVel_, 9600, 7800, 375, 2000);
  // Two lines of room always, so the note below keeps one place whatever the numbers.
  Posa(lblQK_, 12400, 5600, 2700, 520);
  PosaFont(lblQK_, 10);
  Posa(lblRapid_, 9338, 7540, 900, 240);
  Posa(lblLent_, 9338, 9820, 900, 240);
  for (QLabel* l : {lblRapid_, lblLent_}) PosaFont(l, 8);
  Posa(hScrollK_, 3500, 8500, 3500, 400);
  Posa(picCrono_, 12100, 4000, 3000, 1500);
}
}  // namespace sarvel::shell
