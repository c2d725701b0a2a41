// The main window's mirror of the model: after every handler the widgets, the menus and the
// timers are set to what the model says.
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>
#include <cmath>

#include "sarvel/engine/timer_period.h"
#include "sarvel/reactions/quotient.h"
#include "sarvel/reactions/temperature.h"
#include "sarvel/shell/caja_widget.h"
#include "sarvel/shell/data_folder.h"
#include "sarvel/shell/interface_scale.h"
#include "sarvel/shell/main_window.h"
#include "sarvel/shell/main_window_helpers.h"
#include "sarvel/shell/note_place.h"

namespace sarvel::shell {

using ginys::Mostra;
using ginys::Q;
using ginys::Text;

namespace {

// The legend's places, twips of the layout at scale 1: entry k's disc at kLeftDisc[k] on one line
// below the box, the molecule's picture a layout unit's tenfold right of the disc and above its
// top. The demonstration's two entries stand higher, the second further right.
constexpr std::array<float, 4> kLeftDisc = {2000, 3500, 5000, 6500};
constexpr float kTopDisc = 9500;

struct LlocLlegenda {
  float discLeft, discTop, imatgeLeft, imatgeTop;   // twips at the layout's scale
};

LlocLlegenda LlocDeLlegenda(std::size_t k, float diametre, float escala, bool demostracio) {
  const float marge = Marge(escala);
  LlocLlegenda l{kLeftDisc[k] * escala, kTopDisc * escala, 0, 0};
  l.imatgeLeft = l.discLeft + diametre + 10 * marge;
  l.imatgeTop = l.discTop - 10 * marge;
  if (demostracio) {
    const float amunt = 180 * marge;
    const float dreta = k == 1 ? 120 * marge : 0;
    l.discLeft += dreta;
    l.discTop -= amunt;
    l.imatgeLeft += dreta;
    l.imatgeTop -= amunt;
  }
  return l;
}


// The table's CR LF line ends as the text box's own.
QString PerMostrar(const std::string& text) {
  QString t = QString::fromStdString(text);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t;
}

// A picture of the data folder at `escala` times its natural size. `nitida`: reduced from the
// drawing three times larger (x3/) where there is one, so that it stays sharp; otherwise the
// picture itself, smoothly resized when the scale is not 1. A missing picture is a null pixmap.
QPixmap Imatge(const QString& ruta, double escala, bool nitida, qreal dpr) {
  QPixmap natural;
  if (ruta.isEmpty() || !natural.load(RutaDades(ruta))) return {};
  if (!nitida) {
    if (escala == 1) return natural;
    return natural.scaled(natural.size() * escala, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  const QFileInfo fitxer(ruta);
  QPixmap font;
  if (!font.load(RutaDades(fitxer.path() + QStringLiteral("/x3/") + fitxer.completeBaseName() + QStringLiteral(".png")))) {
    font = natural;
  }
  QPixmap imatge = font.scaled(natural.size() * (escala * dpr), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  imatge.setDevicePixelRatio(dpr);
  return imatge;
}


// ---- The menus' states ------------------------------------------------------------------------
// The menus and items whose state the model decides: kAccions's rows with kEstatModel.

void AplicaEstat(QAction* a, const EstatAccio& estat) {
  a->setVisible(estat.visible);
  a->setEnabled(estat.enabled);
  if (a->isCheckable()) a->setChecked(estat.checked);
  if (!estat.text.empty()) a->setText(Q(estat.text));
  if (!estat.ajuda.empty()) a->setToolTip(Q(estat.ajuda));
}

}  // namespace

// ---- The mirror of the model -----------------------------------------------------------------

void FinestraSarvel::Sincronitza() {
  const Simulation& s = *sim_;
  const Pantalla& p = s.EstatPantalla();

  if (s.CaixaDibuixada() != caixaDibuixada_) {
    caixaDibuixada_ = s.CaixaDibuixada();
    caja_->PreparaCaixa();
  }
  Mostra(caja_, p.caixaVisible);
  caja_->Segueix();

  for (std::size_t k = 0; k < 5; ++k) {
    Text(txt_[k], TextComptes(k));
    Mostra(txt_[k], p.comptesVisibles[k]);
  }

  const Demostracio& demo = s.Demo();
  Text(lblDS0_, Q(demo.TextBarra()));
  const int ampleDS0 = std::max(PxV(llocs_.at(lblDS0_).width), lblDS0_->sizeHint().width());
  if (lblDS0_->width() != ampleDS0) lblDS0_->resize(ampleDS0, lblDS0_->height());
  Mostra(lblDS0_, demo.TextBarraVisible());
  Text(lblDS1_, Q(p.descripcio1));
  Text(lblDS2_, Q(p.descripcio2));
  // The class view hides them; back in the usual view they show again.
  for (QLabel* l : {lblDS1_, lblDS2_}) Mostra(l, !classe_);
  for (QLabel* l : {lblDS1_, lblDS2_}) {
    const QSize mida(std::max(PxV(llocs_.at(l).width), l->sizeHint().width()),
                     std::max(PxV(llocs_.at(l).height), l->sizeHint().height()));
    if (l->size() != mida) l->resize(mida);
  }
  MostraQK();
  Text(lblPropietats_, Q(p.nota));
  ColocaNota();
  Mostra(lblPropietats_, p.notaVisible);
  for (std::size_t k = 0; k < 7; ++k) {
    Text(lblTipus_[k], Q(common::Tx(kTextsTipus[k])));
    AjustaAlcada(lblTipus_[k]);
    Mostra(lblTipus_[k], demo.TextsVisibles());
  }

  // The reaction picture; a missing or unreadable file leaves the area empty.
  // At the three screen profiles it keeps its natural size; a window laid out at any other
  // scale draws it at that scale.
  if (!classe_) CarregaImatgeReaccio();
  const int ampleForm = centre_->width() > 0 ? centre_->width() : width();
  picRI_->move((ampleForm - picRI_->width()) / 2 - PxV(1600 * s.Escala()), PxV(100 * s.Escala()));
  Mostra(picRI_, p.imatgeReaccioVisible);

  // The legend; a missing picture leaves its area empty.
  const bool demostracio = s.TipusActual() == Tipus::AB;
  for (std::size_t k = 0; k < cercleAux_.size(); ++k) {
    const EntradaLlegenda& d = p.llegenda[k];
    const LlocLlegenda lloc = LlocDeLlegenda(k, d.Diametre, s.Escala(), demostracio && k < 2);
    auto* disc = static_cast<DiscLlegendaWidget*>(cercleAux_[k]);
    disc->Fixa(d);
    // As large as the box draws the species' particles.
    const int diametre = std::max(1, static_cast<int>(std::lround(
                                         DiametreDibuixat(PxV(d.Diametre), EscalaRelativa1920(EscalaVisible())))));
    disc->setGeometry(PxV(lloc.discLeft), PxV(lloc.discTop), diametre, diametre);
    Mostra(disc, d.Visible);
    picIo_[k]->move(PxV(lloc.imatgeLeft), PxV(lloc.imatgeTop));
  }
  for (std::size_t k = 0; k < picIo_.size(); ++k) {
    const EntradaLlegenda& im = p.llegenda[k];
    const QString ruta = Q(im.imatge);
    if (ruta != picIoCarregada_[k]) {
      picIoCarregada_[k] = ruta;
      // The pictures follow the layout's scale like the discs beside them.
      const QPixmap imatge = Imatge(ruta, s.Escala() * vista_, Nitida(), devicePixelRatioF());
      picIo_[k]->setPixmap(imatge);
      picIo_[k]->resize(imatge.isNull() ? QSize(0, 0) : imatge.deviceIndependentSize().toSize());
    }
    Mostra(picIo_[k], im.Visible && !picIo_[k]->pixmap().isNull());
  }

  if (hScrollK_->value() != demo.Barra()) {
    const QSignalBlocker b(hScrollK_);
    hScrollK_->setValue(demo.Barra());
  }
  Mostra(hScrollK_, demo.BarraVisible());
  const Eines& eines = s.Utilitats();
  if (vScrollVel_->value() != eines.Velocitat()) {
    const QSignalBlocker b(vScrollVel_);
    vScrollVel_->setValue(eines.Velocitat());
  }
  for (QWidget* w : std::initializer_list<QWidget*>{vScrollVel_, lblVelocitat_, lblRapid_, lblLent_}) {
    Mostra(w, eines.BarraVisible());
  }

  const Composicio::Marc& marc = s.Compo().EstatMarc();
  Mostra(frmCompoIni_, marc.visible);
  frmCompoIni_->setEnabled(marc.enabled);
  lblmolar_->setEnabled(marc.molarEnabled);
  for (std::size_t k = 0; k < 4; ++k) {
    lblEspecie_[k]->setText(Q(marc.etiquetes[k]));
    Text(txtEspecie_[k], Q(marc.textos[k]));
    Mostra(lblEspecie_[k], marc.especieVisible[k]);
    Mostra(txtEspecie_[k], marc.especieVisible[k]);
  }
  Mostra(cmdValidar_, marc.validarVisible);

  if (s.TextDadesMostrat() != textDadesMostrat_) MostraDades();
  Mostra(txtDades_, s.Dades().TaulaVisible());

  Mostra(picCrono_, s.Dades().CronoVisible());
  Text(lblTempus_, Q(s.Crono().lblTempus));
  Text(lblMinuts_, Q(s.Crono().lblMinuts));
  Text(lblSegons_, Q(s.Crono().lblSegons));
  Text(lblCent_, Q(s.Crono().lblCent));
  if (s.Crono().enMarxa && !crono_.isActive()) crono_.start();
  if (!s.Crono().enMarxa && crono_.isActive()) crono_.stop();

  SincronitzaMenus();

  // The simulation timer: it wakes a little before each period is due (periods are fractions of
  // a millisecond); the pace decides how many ticks are due.
  if (intervalDemanat_ != p.intervalRellotge) {
    intervalDemanat_ = p.intervalRellotge;
    tmrRellotge_.setInterval(static_cast<int>(PeriodeRellotgeMs(intervalDemanat_)));
    IniciaRitme();
  }
  const bool rellotge = p.tmrRellotge && TickNecessari();
  if (rellotge && !tmrRellotge_.isActive()) {
    tmrRellotge_.start();
    IniciaRitme();
  }
  if (!rellotge && tmrRellotge_.isActive()) tmrRellotge_.stop();
  SegueixGrafica();
  grafica_->Congela(!p.tmrRellotge);
  if (classe_) DisposicioClasse();
}

void FinestraSarvel::CarregaImatgeReaccio(double escala) {
  const QString ruta = Q(sim_->EstatPantalla().imatgeReaccio);
  if (escala <= 0) escala = (EsPerfil() ? 1.0 : sim_->Escala()) * vista_;
  const QString clau = ruta + QLatin1Char('@') + QString::number(escala);
  if (clau == picRICarregada_) return;
  picRICarregada_ = clau;
  const QPixmap imatge = Imatge(ruta, escala, Nitida() || escala != 1, devicePixelRatioF());
  picRI_->setPixmap(imatge);
  picRI_->resize(imatge.isNull() ? QSize(0, 0) : imatge.deviceIndependentSize().toSize());
}

void FinestraSarvel::ColocaNota() {
  const Simulation& s = *sim_;
  const Lloc& l = llocs_.at(lblPropietats_);
  QRect r(PxV(l.left), PxV(TopNota(s.EstatPantalla().nota) * s.Escala()), PxV(l.width), lblPropietats_->height());
  // The note keeps its place, but starts right of the speed bar while the bar is shown over it.
  const QRect barra = vScrollVel_->geometry();
  const bool ambBarra = s.Utilitats().BarraVisible();
  if (ambBarra && r.intersects(barra)) r.setLeft(barra.right() + 6);
  // Below the quotient's label where that label reaches down into the note.
  const bool sotaQK = lblQK_->isVisibleTo(centre_) && r.intersects(lblQK_->geometry());
  if (sotaQK) r.moveTop(lblQK_->geometry().bottom() + 4);
  QFont lletra = lblPropietats_->font();
  lletra.setPointSizeF(l.font * vista_);
  if (!classe_ && (sotaQK || isVisible())) {
    // Its text stays above the window's bottom: pushed down, wider where it is clear of the
    // composition frame (under it, from its left edge); then, wherever it is, in a smaller font,
    // down to the quotient's.
    const int baix = centre_->height() - 4;
    auto cap = [&] {
      if (lblPropietats_->font() != lletra) lblPropietats_->setFont(lletra);
      return r.top() + lblPropietats_->heightForWidth(r.width()) <= baix;
    };
    const QRect marc = frmCompoIni_->geometry();
    if (!cap() && marc.left() < r.left() && marc.bottom() < r.top()) {
      r.setLeft(marc.left());
      if (ambBarra && r.intersects(barra)) r.setLeft(barra.right() + 6);
    }
    const double minima = llocs_.at(lblQK_).font * vista_;
    while (!cap() && lletra.pointSizeF() - 0.5 >= minima) lletra.setPointSizeF(lletra.pointSizeF() - 0.5);
  }
  if (lblPropietats_->font() != lletra) lblPropietats_->setFont(lletra);
  if (lblPropietats_->geometry() != r) lblPropietats_->setGeometry(r);
  AjustaAlcada(lblPropietats_);
}

void FinestraSarvel::SincronitzaMenus() {
  const Simulation& s = *sim_;
  const std::array<EstatAccio, kNombreAccions> estats = s.Estats();
  for (const EntradaAccio& e : kAccions) {
    if (!(e.opcions & kEstatModel)) continue;
    const std::size_t i = static_cast<std::size_t>(e.accio);
    const EstatAccio& estat = estats[i];
    // Qt greys a menu's own item on the menu bar together with the menu; a submenu is greyed by
    // its item on its parent menu.
    if (e.tipus == TipusAccio::Menu && e.pare == kBarraMenus) {
      menus_[i]->setEnabled(estat.enabled);
      continue;
    }
    AplicaEstat(items_[i], estat);
    if (!estat.boto.empty()) barra_->CanviaText(items_[i], Q(estat.boto), Q(estat.ajuda));
  }
  // The buttons follow their items.
  barra_->Sincronitza();
  Mostra(barra_, s.RunEnMarxa() && (classe_ || barraAlCostat_));
}

// The table shown in txtDades: rows are appended to what is already shown; a table that does
// not continue what is shown (a fresh start, an erase) replaces it.
void FinestraSarvel::MostraDades() {
  const std::string& text = sim_->TextDades();
  textDadesMostrat_ = sim_->TextDadesMostrat();
  if (text.size() >= dadesMostrades_ && text.compare(0, dadesMostrades_, mostrat_) == 0) {
    if (text.size() == dadesMostrades_) return;
    QTextCursor c(txtDades_->document());
    c.movePosition(QTextCursor::End);
    c.insertText(PerMostrar(text.substr(dadesMostrades_)));
  } else {
    txtDades_->setPlainText(PerMostrar(text));
  }
  mostrat_ = text;
  dadesMostrades_ = text.size();
  txtDades_->moveCursor(QTextCursor::End);
  txtDades_->ensureCursorVisible();
}

namespace {
// "[NO2] = 6,48": the formulas in square brackets with their subscripts.
QString FormulesEntreClaudators(const QString& text) {
  QString out;
  int obert = -1;
  for (int k = 0; k < text.size(); ++k) {
    if (text[k] == QLatin1Char('[')) obert = k;
    if (text[k] == QLatin1Char(']') && obert >= 0) {
      out += QLatin1Char('[') + GraficaDirecte::Subindexs(text.mid(obert + 1, k - obert - 1)) + QLatin1Char(']');
      obert = -1;
    } else if (obert < 0) {
      out += text[k];
    }
  }
  return out;
}

// What separates the pieces of a line of the model's readouts ("Q = 36,5   K = 40").
const QString kSeparacio = QStringLiteral("   ");

// A piece that never wraps inside: "← sentit invers", "v directa = 12,3 s⁻¹".
QString Sencera(QString tros) { return tros.replace(QLatin1Char(' '), QChar(0x00a0)); }

// The room a text needs on one line, with a pixel to spare for rounding.
bool Cap(const QFontMetricsF& fm, const QString& text, int ample) { return fm.horizontalAdvance(text) + 1 <= ample; }
}  // namespace

// The quotient's line: under the count boxes during a run, under the constant's bar in the
// demonstration.
void FinestraSarvel::MostraQK() {
  const Pantalla& p = sim_->EstatPantalla();
  const bool demostracio = sim_->Demo().BarraVisible();
  int caixes = 0;
  for (bool v : p.comptesVisibles) caixes += v ? 1 : 0;
  const bool visible = sim_->TipusActual() != Tipus::Cap && (demostracio || caixes > 0);
  if (!classe_) {
    Lloc& l = llocs_.at(lblQK_);
    const double s = sim_->Escala();
    const double left = (demostracio ? 2700 : 12400) * s;
    const double top = (demostracio ? 9300 : 5600 + 400 * caixes + 20) * s;
    const double ample = (demostracio ? 4300 : 2700) * s;
    if (l.left != left || l.top != top || l.width != ample) {
      l.left = left;
      l.top = top;
      l.width = ample;
      Aplica(lblQK_);
    }
  }
  if (visible && alRitmeQK_ && lblQK_->isVisibleTo(centre_)) {
    SegueixQK(false);
  } else if (visible) {
    EscriuQK();
  } else {
    Text(lblQK_, QString());
    clauQK_ = ClauQKActual();
  }
  if (!classe_) AjustaAlcada(lblQK_);
  Mostra(lblQK_, visible);
}

QString FinestraSarvel::TextComptes(std::size_t k) const {
  // The formulas as everything else writes them, the count as it is: "N₂O₄:  57".
  const QString text = Q(sim_->EstatPantalla().comptes[k]);
  const qsizetype dosPunts = text.indexOf(QLatin1Char(':'));
  if (dosPunts < 0) return text;
  return GraficaDirecte::Subindexs(text.left(dosPunts)) + text.mid(dosPunts);
}

FinestraSarvel::ClauQK FinestraSarvel::ClauQKActual() const {
  const MotorParticules& m = sim_->Motor();
  return ClauQK{sim_->ComptesEspecies(), m.EventsDirectes(), m.EventsInversos(), m.ParticulesVives(), sim_->RunEnMarxa()};
}

void FinestraSarvel::EscriuQK() {
  Text(lblQK_, TextEtiquetaQK());
  clauQK_ = ClauQKActual();
  qkEscrit_ = clock_->Now();
}

void FinestraSarvel::SegueixQK(bool ara) {
  if (!lblQK_->isVisibleTo(centre_)) return;
  const double t = clock_->Now();
  // A clock set back (a test's) counts as due.
  const bool degut = t - qkEscrit_ >= kPeriodeQK || t < qkEscrit_;
  if (ara || (degut && (sim_->RunEnMarxa() || ClauQKActual() != clauQK_))) {
    EscriuQK();
    if (classe_) return;
    // The concentrations may take another line as their values grow: the note follows.
    const int alcada = lblQK_->height();
    AjustaAlcada(lblQK_);
    if (lblQK_->height() != alcada) ColocaNota();
  }
}

QString FinestraSarvel::TextEtiquetaQK() const {
  const QFontMetricsF fm(lblQK_->font());
  const int ample = lblQK_->width();
  auto trossos = [](const std::string& text) { return Q(text).split(kSeparacio, Qt::SkipEmptyParts); };
  // "Q = 36,5   K = 40" and its direction, the direction whole.
  auto linia = [&](const std::string& text) {
    const QStringList p = trossos(text);
    return std::pair(p.mid(0, 2).join(kSeparacio), p.size() > 2 ? Sencera(p.mid(2).join(kSeparacio)) : QString());
  };
  const auto [quocient, sentit] = linia(sim_->TextQK());
  // The direction stays on the quotient's line only where the widest of the three fits there,
  // and the quotient's two values on one line where the widest of them fits.
  bool unaLinia = true, quocientSencer = Cap(fm, quocient, ample);
  const double k = sim_->Motor().Regla().ConstantK;
  for (const Sentit s : {Sentit::Directe, Sentit::Invers, Sentit::Equilibri}) {
    const auto [q, d] = linia(sarvel::TextQK(sim_->QuocientMostrat(), k, s));
    unaLinia = unaLinia && Cap(fm, q + kSeparacio + d, ample);
    quocientSencer = quocientSencer && Cap(fm, q, ample);
  }
  QString text = quocientSencer ? quocient : trossos(sim_->TextQK()).mid(0, 2).join(QLatin1Char('\n'));
  if (unaLinia) {
    if (!sentit.isEmpty()) text += kSeparacio + sentit;
  } else {
    // The direction's line stays, empty, where there is none, so the lines below keep their place.
    text += QLatin1Char('\n') + sentit;
  }

  // The rates: on one line where they would fit with four-digit values, so the label does not
  // change its layout as they grow.
  const QStringList velocitats = trossos(sim_->TextVelocitats());
  if (!velocitats.isEmpty()) {
    QStringList senceres;
    for (const QString& v : velocitats) senceres << Sencera(v);
    static const QRegularExpression kNombre(QStringLiteral("[0-9—][0-9,]*"));
    const QString amplia = senceres.join(kSeparacio).replace(kNombre, QStringLiteral("8888,8"));
    text += QLatin1Char('\n') + senceres.join(Cap(fm, amplia, ample) ? kSeparacio : QStringLiteral("\n"));
  }

  // Under them, what a pupil can compute with: the concentrations and the relative pressure, each
  // "name = value" on one line.
  const std::string concentracions = sim_->TextConcentracions();
  if (!concentracions.empty()) {
    text += QLatin1Char('\n') + FormulesEntreClaudators(Q(concentracions))
                                     .replace(QStringLiteral(" = "), QStringLiteral("\u00a0=\u00a0"))
                                     .replace(QStringLiteral("P/P₀"), QStringLiteral("P/\u2060P₀"));
  }
  return text;
}
}  // namespace sarvel::shell
