// The main window's class view and its row of disturbance buttons.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

#include "sarvel/shell/caja_widget.h"
#include "sarvel/shell/main_window.h"
#include "sarvel/shell/main_window_helpers.h"
#include "shells/qt_text.h"

namespace sarvel::shell {

using shells::Tq;

using ginys::Mostra;
using ginys::Q;
using ginys::Text;

void FinestraSarvel::CreaBarra() {
  barra_ = new BarraPertorbacions(centre_);
  using sarvel::Accio;
  auto afegeix = [this](std::span<const Accio> items) {
    for (Accio a : items) barra_->Afegeix(ItemDe(a), QString(), QString());
  };
  // Captions and tooltips come from the model with the items' state (Simulation::Estat).
  afegeix(sarvel::kBotonsPertorbacio);
  // The model and the catalyst, a group of their own after the disturbances.
  barra_->NouGrup();
  afegeix(sarvel::kBotonsModel);
  // The pace: freeze and one step, then the named paces, each group whole on a row.
  barra_->NouGrup();
  constexpr Accio kPausa[] = {Accio::AccionsCongelar, Accio::AccionsPas};
  afegeix(kPausa);
  barra_->NouGrup(Tq("Ritme:"));
  for (const PasRitme& pas : kPassosRitme) afegeix(std::span<const Accio>(&pas.accio, 1));
  barra_->hide();
}

// Beside the layout, under the docked graph, where the window leaves room for the buttons below it:
// all of them, or else the first groups that fit (the disturbances first, the pace last).
void FinestraSarvel::ColocaBarra() {
  if (classe_) return;
  const QRect g = grafica_->geometry();
  const int pixels = std::max(12, PxV(200 * sim_->Escala()));
  const int lloc = centre_->height() - 8 - (g.bottom() + 8);
  int alt = barra_->Disposa(g.width(), pixels);
  for (int grups = barra_->Grups() - 1; alt > lloc && grups >= 1; --grups) alt = barra_->Disposa(g.width(), pixels, grups);
  barraAlCostat_ = GraficaAlCostat() && alt > 0 && alt <= lloc;
  barra_->move(g.left(), g.bottom() + 8);
  Mostra(barra_, barraAlCostat_ && sim_->RunEnMarxa());
}

int FinestraSarvel::PixelsTextClasse() const {
  const double u = std::min(centre_->width() / 1920.0, centre_->height() / 1050.0);
  return std::max(10, static_cast<int>(std::lround(kTextClasse1920 * u)));
}

void FinestraSarvel::FixaVistaClasse(bool classe) {
  ItemDe(sarvel::Accio::FinClasse)->setChecked(classe);
  surtClasse_->setEnabled(classe);
  if (classe == classe_) return;
  classe_ = classe;
  // Laid out again from the design places: every control back where, and as large as, it was.
  const double vista = vista_;
  vista_ = 0;
  // The class view writes the volume and the temperature in boxes of their own, and draws the
  // particles no smaller than its own floor (DisposicioClasse).
  caja_->FixaRotolVisible(!classe_);
  if (!classe_) caja_->FixaTerra(0);
  AplicaVista(vista);
  ColocaGrafica();
  if (classe_) {
    DisposicioClasse();
  } else {
    for (CaixaComptes* l : lectures_) l->hide();
    caja_->FixaVista(vista_, Gruix());
    grafica_->FixaEscala(centre_->height() / 1050.0);
    ColocaGrafica();
    Sincronitza();
  }
}

// The class view's layout, in pixels of the window, text kTextClasse1920 px high at 1920 × 1080
// and in proportion at every other size:
// - on the left, the reaction's equation at the counts' size, the box as large as the column
//   leaves it, and under it the quotient's lines (or, in the demonstration, the constant's bar);
// - on the right, the graph, as large as the rest leaves it, and under it the counts with their
//   legend discs beside the conditions a class reads (T, V and K) in boxes as large as theirs;
// - along the bottom, the buttons: the disturbances, the model, the pace.
void FinestraSarvel::DisposicioClasse() {
  const Simulation& s = *sim_;
  const Pantalla& p = s.EstatPantalla();
  const int W = centre_->width(), H = centre_->height();
  if (W <= 0 || H <= 0) return;
  const int px = PixelsTextClasse();
  const int m = std::max(4, px / 2);
  const double u = std::min(W / 1920.0, H / 1050.0);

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

  QFont gran = txt_[0]->font();
  gran.setPixelSize(px);
  const int altFila = px * 2;

  // The left column: the equation, the box, the quotient's lines.
  const int ampleEsquerra = W * kColumnaEsquerra / 100;
  const int ampleText = ampleEsquerra - 2 * m;
  int y = m;
  if (picRI_->isVisibleTo(centre_)) {
    // The pictures' formulas are about 2/5 of their height: as large as the counts' text.
    CarregaImatgeReaccio(2.5 * px / kAltImatgeReaccio);
    picRI_->move(m + (ampleText - picRI_->width()) / 2, y);
    y += picRI_->height() + m / 2;
  }
  const bool barraK = sim_->Demo().BarraVisible();
  if (lblQK_->font() != gran || lblQK_->width() != ampleText) {
    lblQK_->setFont(gran);
    lblQK_->resize(ampleText, lblQK_->height());
    if (lblQK_->isVisibleTo(centre_)) EscriuQK();
  }
  // The quotient's lines: three at least during a run (the quotient with its direction, the rates,
  // the concentrations), more where they need them; in the demonstration, the constant's bar and
  // the quotient's line under it.
  const int altBarraK = barraK ? 3 * px + m : 0;
  const int altQK = std::max(barraK ? px * 2 : px * 4, lblQK_->heightForWidth(ampleText));
  const int altCaixa = std::max(4 * px, baix - y - altBarraK - altQK - m);
  // Every particle at least kDiametreMinimClasse1920 px across at 1920 × 1080, in proportion
  // elsewhere, however small the box: a class sees the hydrogen molecules too.
  caja_->FixaTerra(kDiametreMinimClasse1920 / kDiametreMinim1920 * u);
  // The box picture's size at view 1, pixels.
  const QuadreCaixa quadre = QuadreDeCaixa(s.Motor().Caixa(), s.Escala(), s.Motor().Regla().tipus == Tipus::AB);
  const double ample1 = common::TwipsToPxF(quadre.Width, 1.0), alt1 = common::TwipsToPxF(quadre.Height, 1.0);
  if (ample1 > 0 && alt1 > 0) {
    const double v = std::min(ampleText / ample1, altCaixa / alt1);
    caja_->FixaVista(v, (EsPerfil() ? 1.0 : s.Escala()) * v);
    caja_->move(m + std::max(0, (ampleText - caja_->width()) / 2), y);
  }
  const int sotaCaixa = caja_->geometry().bottom() + m;
  if (barraK) {
    QFont f = lblDS0_->font();
    f.setPixelSize(px);
    lblDS0_->setFont(f);
    lblDS0_->setGeometry(m, sotaCaixa, ampleText, px * 3 / 2);
    hScrollK_->setGeometry(m, lblDS0_->geometry().bottom() + m / 2, ampleText, px * 3 / 2);
  }
  lblQK_->setGeometry(m, sotaCaixa + altBarraK, ampleText, std::max(altQK, baix - sotaCaixa - altBarraK));

  // The right column: the graph, then the counts beside the conditions.
  const int x0 = ampleEsquerra + m;
  const int ample = W - x0 - m;
  const int especies = s.EspeciesActuals();
  const bool comptes = p.comptesVisibles[0] && s.TipusActual() != Tipus::AB;
  const Simulation::Lectures lectures = s.TextLectures();
  const std::array<const std::string*, 3> textos{&lectures.temperatura, &lectures.volum, &lectures.constant};
  // The conditions beside the counts: the temperature on a row of its own, the volume and the
  // constant side by side under it; each box as wide as its text needs.
  const QFontMetrics fm(gran);
  std::array<int, 3> amples{};
  for (std::size_t k = 0; k < textos.size(); ++k) {
    amples[k] = textos[k]->empty() ? 0 : fm.horizontalAdvance(Q(*textos[k])) + px;
  }
  const bool ambT = amples[0] > 0, ambVK = amples[1] > 0 && amples[2] > 0;
  int ampleLectures = comptes ? std::max(amples[0], ambVK ? amples[1] + m + amples[2] : 0) : 0;
  ampleLectures = std::min(ampleLectures, ample / 2);
  const int filesLectures = comptes ? (ambT ? 1 : 0) + (ambVK ? 1 : 0) : 0;
  // The total on a row of its own, then two species a row.
  const int filesComptes = comptes ? 1 + (especies + 1) / 2 : 0;
  const int files = std::max(filesComptes, filesLectures);
  const int altComptes = files > 0 ? files * altFila + (files - 1) * (m / 2) : 0;
  const int altGrafica = std::max(4 * px, baix - m - altComptes - (files > 0 ? m : 0));
  grafica_->setGeometry(x0, m, ample, altGrafica);
  // The graph's numbers and titles a little smaller than the rest (its scale 1 is 16 px text), so
  // its plots take most of its place.
  grafica_->FixaEscala(px * kLletraGraficaClasse / 16.0);
  y = m + altGrafica + m;

  const int xLectures = x0 + ample - ampleLectures;
  const int altVK = ambT ? altFila + m / 2 : 0;
  const int ampleV = ambVK ? std::max(amples[1], ampleLectures - m - amples[2]) : 0;
  const std::array<QRect, 3> llocs{QRect(xLectures, y, ampleLectures, altFila),
                                   QRect(xLectures, y + altVK, ampleV, altFila),
                                   QRect(xLectures + ampleV + m, y + altVK, ampleLectures - ampleV - m, altFila)};
  for (std::size_t k = 0; k < lectures_.size(); ++k) {
    CaixaComptes* l = lectures_[k];
    const bool mostra = comptes && amples[k] > 0 && (k == 0 || ambVK);
    if (mostra) {
      l->setFont(gran);
      Text(l, Q(*textos[k]));
      l->setGeometry(llocs[k]);
    }
    Mostra(l, mostra);
  }
  const int ampleComptes = ample - (ampleLectures > 0 ? ampleLectures + m : 0);

  // The composition comes back while it is being typed: in place of the counts.
  if (sim_->Compo().EstatMarc().visible && !run) {
    frmCompoIni_->move(x0, y);
    frmCompoIni_->raise();
  } else {
    frmCompoIni_->hide();
  }
  // Without counts (the demonstration) the legend's discs have nothing to stand beside.
  if (!comptes) {
    for (QWidget* disc : cercleAux_) disc->hide();
  }
  if (comptes) {
    txt_[0]->setFont(gran);
    txt_[0]->setGeometry(x0, y, ampleComptes, altFila);
    const int yEspecies = y + altFila + m / 2;
    const int ampleCel = (ampleComptes + m) / 2;
    for (int k = 0; k < especies; ++k) {
      const int col = k % 2, fila = k / 2;
      const int xc = x0 + col * ampleCel;
      const int yc = yEspecies + fila * (altFila + m / 2);
      QWidget* disc = cercleAux_[static_cast<std::size_t>(k)];
      const int d = std::min(altFila, std::max(px, disc->width()));
      disc->setGeometry(xc, yc + (altFila - d) / 2, d, d);
      CaixaComptes* t = txt_[static_cast<std::size_t>(k + 1)];
      t->setFont(gran);
      t->setGeometry(xc + d + m / 2, yc, ampleCel - m - d - m / 2, altFila);
    }
  }
}
}  // namespace sarvel::shell
