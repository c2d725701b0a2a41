// The main window's class view and its row of disturbance buttons.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "sarvel/shell/caja_widget.h"
#include "sarvel/shell/main_window.h"
#include "sarvel/shell/main_window_helpers.h"

namespace sarvel::shell {

using ginys::Mostra;

void FinestraSarvel::CreaBarra() {
  const Accions& a = accions_;
  barra_ = new BarraPertorbacions(centre_);
  // Captions and tooltips come from the model with the items' state (Simulation::Estat).
  for (QAction* item : a.pertAfegir) barra_->Afegeix(item, QString(), QString());
  for (QAction* item : a.pertTreure) barra_->Afegeix(item, QString(), QString());
  for (QAction* item : {a.pertComprimir, a.pertExpandir, a.pertVolumInicial, a.pertEscalfar, a.pertRefredar}) {
    barra_->Afegeix(item, QString(), QString());
  }
  // The model and the catalyst, a group of their own after the disturbances.
  barra_->NouGrup();
  for (QAction* item : {a.condiModelClassic, a.condiModelDinamic, a.condiCatalitzador}) {
    barra_->Afegeix(item, QString(), QString());
  }
  barra_->hide();
}

// Beside the layout, under the docked graph, where the window leaves room for the buttons below it:
// all of them, or else the disturbances without the model's group.
void FinestraSarvel::ColocaBarra() {
  if (classe_) return;
  const QRect g = grafica_->geometry();
  const int pixels = std::max(12, PxV(200 * sim_->Mides().EscalaPantalla));
  const int lloc = centre_->height() - 8 - (g.bottom() + 8);
  int alt = barra_->Disposa(g.width(), pixels);
  if (alt > lloc) alt = barra_->Disposa(g.width(), pixels, barra_->Grups() - 1);
  barraAlCostat_ = GraficaAlCostat() && alt > 0 && alt <= lloc;
  barra_->move(g.left(), g.bottom() + 8);
  Mostra(barra_, barraAlCostat_ && sim_->RunEnMarxa());
}

int FinestraSarvel::PixelsTextClasse() const {
  const double u = std::min(centre_->width() / 1920.0, centre_->height() / 1050.0);
  return std::max(10, static_cast<int>(std::lround(26 * u)));
}

void FinestraSarvel::FixaVistaClasse(bool classe) {
  accions_.finClasse->setChecked(classe);
  accions_.surtClasse->setEnabled(classe);
  if (classe == classe_) return;
  classe_ = classe;
  // Laid out again from the design places: every control back where, and as large as, it was.
  const double vista = vista_;
  vista_ = 0;
  AplicaVista(vista);
  ColocaGrafica();
  if (classe_) {
    DisposicioClasse();
  } else {
    caja_->FixaVista(vista_, Gruix());
    grafica_->FixaEscala(centre_->height() / 1050.0);
    ColocaGrafica();
    Sincronitza();
  }
}

// The class view's layout, in pixels of the window: the box on the left as large as it fits; on
// the right the reaction's picture, the graph, the counts with their legend discs and the
// quotient's line; the disturbance buttons along the bottom. Text is 26 px high at 1920 × 1080
// and in proportion at every other size.
void FinestraSarvel::DisposicioClasse() {
  const Simulation& s = *sim_;
  const Pantalla& p = s.EstatPantalla();
  const int W = centre_->width(), H = centre_->height();
  if (W <= 0 || H <= 0) return;
  const int px = PixelsTextClasse();
  const int m = std::max(4, px / 2);

  // What the class view leaves out.
  for (QWidget* w : std::initializer_list<QWidget*>{lblPropietats_, lblDS1_, lblDS2_, txtDades_, picCrono_, vScrollVel_,
                                                    lblVelocitat_, lblRapid_, lblLent_}) {
    w->hide();
  }
  for (QLabel* l : lblTipus_) l->hide();
  for (QLabel* l : picIo_) l->hide();

  // The buttons along the bottom.
  const bool run = s.RunEnMarxa();
  const int altBarra = run ? barra_->Disposa(W - 2 * m, px) : 0;
  barra_->move(m, H - m - altBarra);
  Mostra(barra_, run);
  const int baix = H - (run ? altBarra + 2 * m : m);

  // The box on the left, with the demonstration's bar for the constant under it.
  const int ampleEsquerra = W * 52 / 100;
  int altCaixa = baix - m;
  const bool barraK = sim_->Demo().BarraVisible();
  if (barraK) altCaixa -= 3 * px + 2 * m;
  // The box picture's size at view 1, pixels.
  const BoxGeometry& g = s.Motor().Caixa();
  const double ample1 = common::TwipsToPxF(g.CajaWidth, 1.0), alt1 = common::TwipsToPxF(g.CajaHeight, 1.0);
  if (ample1 > 0 && alt1 > 0) {
    const double v = std::min((ampleEsquerra - 2 * m) / ample1, altCaixa / alt1);
    caja_->FixaVista(v, (EsPerfil() ? 1.0 : s.Mides().EscalaPantalla) * v);
    caja_->move(m, m);
  }
  if (barraK) {
    QFont f = lblDS0_->font();
    f.setPixelSize(px);
    lblDS0_->setFont(f);
    lblDS0_->setGeometry(m, caja_->geometry().bottom() + m, ampleEsquerra - 2 * m, px * 3 / 2);
    hScrollK_->setGeometry(m, lblDS0_->geometry().bottom() + m / 2, ampleEsquerra - 2 * m, px * 3 / 2);
  }

  // The right column.
  const int x0 = ampleEsquerra + m;
  const int ample = W - x0 - m;
  int y = m;
  if (picRI_->isVisibleTo(centre_)) {
    picRI_->move(x0 + (ample - picRI_->width()) / 2, y);
    y += picRI_->height() + m;
  }
  const int especies = s.EspeciesActuals();
  const bool comptes = p.txtVisible[0] && s.TipusActual() != Tipus::AB;
  const int files = comptes ? (especies + 2) / 2 + 1 : 0;   // the total, then two species a row
  const int altComptes = files * (px * 2 + m / 2);
  // The quotient's label, laid out for its width first: four lines of room at least (the quotient
  // with its direction, the rates, the concentrations, one to spare), more where it needs them.
  QFont gran = txt_[0]->font();
  gran.setPixelSize(px);
  if (lblQK_->font() != gran || lblQK_->width() != ample) {
    lblQK_->setFont(gran);
    lblQK_->resize(ample, lblQK_->height());
    if (lblQK_->isVisibleTo(centre_)) EscriuQK();
  }
  const int altQK = std::max(px * 4, lblQK_->heightForWidth(ample));
  const int altGrafica = std::max(4 * px, baix - y - altComptes - altQK - 2 * m);
  grafica_->setGeometry(x0, y, ample, altGrafica);
  // The graph's text as large as the rest (its scale 1 is 16 px text).
  grafica_->FixaEscala(px / 16.0);
  y += altGrafica + m;

  // The composition comes back while it is being typed: in place of the counts.
  if (sim_->Compo().EstatMarc().visible && !run) {
    frmCompoIni_->move(x0, y);
    frmCompoIni_->raise();
  } else {
    frmCompoIni_->hide();
  }
  if (comptes) {
    const int altFila = px * 2;
    txt_[0]->setFont(gran);
    txt_[0]->setGeometry(x0, y, ample / 2 - m, altFila);
    y += altFila + m / 2;
    for (int k = 0; k < especies; ++k) {
      const int col = k % 2, fila = k / 2;
      const int xc = x0 + col * (ample / 2);
      const int yc = y + fila * (altFila + m / 2);
      QWidget* disc = cercleAux_[static_cast<std::size_t>(k)];
      const int d = std::min(altFila, std::max(px, disc->width()));
      disc->setGeometry(xc, yc + (altFila - d) / 2, d, d);
      QLineEdit* t = txt_[static_cast<std::size_t>(k + 1)];
      t->setFont(gran);
      t->setGeometry(xc + d + m / 2, yc, ample / 2 - d - m - m / 2, altFila);
    }
    y += ((especies + 1) / 2) * (altFila + m / 2);
  }
  lblQK_->setGeometry(x0, y, ample, std::max(altQK, baix - y));
}
}  // namespace sarvel::shell
