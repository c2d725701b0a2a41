// The main window's mirror of the model: after every handler the widgets, the menus and the
// timers are set to what the model says.
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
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
#include "sarvel/shell/main_window_action_state.h"
#include "sarvel/shell/main_window_helpers.h"

namespace sarvel::shell {

using ginys::Mostra;
using ginys::Q;
using ginys::Text;

namespace {

// The explanatory texts of the demonstration, by label element (3 and 4 stay empty).
const char* const kTextsTipus[7] = {
    "La constant d'equilibri, Kc, és igual al quocient de les concentra"
    "cions dels productes i els reactius en l'equilibri, a una temperatura "
    "determinada. El valor de la constant d'equilibri varia amb la temperatura.",
    "Partint d'una situació d'equilibri, si Kc disminueix, l'equilibri"
    " es desplaça cap a l'esquerra, augmentant la concentració dels reactius"
    " i disminuint la dels productes.",
    "Si Kc augmenta, l'equilibri es desplaça cap a la dreta, augmentant"
    " la concentració dels productes i disminuint la dels reactius.",
    "",
    "",
    "Quan en una reacció química els productes reaccionen per formar de "
    "nou els reactius, la reacció transcorre en sentit directe i invers "
    "alhora, fins que es fan iguals les velocitats en ambdós sentits. "
    "S'ha arribat a l'equilibri químic.",
    "Les reaccions que es poden produir en els dos sentits s'anomenen "
    "reaccions reversibles.",
};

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
// Two tables, applied by one loop each: the menus the model turns on and off as a whole, and every
// item whose state follows the model. Each entry reads its state from the model in one step, so
// that the model can give it whole (EstatAccio) without the window computing it.

using Accions = FinestraSarvel::Accions;
using Menus = FinestraSarvel::Menus;
constexpr int kPas = FinestraSarvel::kPasQuantitat;

struct EntradaMenu {
  QMenu* Menus::*menu;
  bool (*enabled)(const Simulation& s);
};

constexpr EntradaMenu kEstatsMenus[] = {
    {&Menus::accions, [](const Simulation& s) { return s.pantalla().mnuAccions; }},
    {&Menus::eines, [](const Simulation& s) { return s.pantalla().mnuEines; }},
    {&Menus::reaccions, [](const Simulation& s) { return s.pantalla().mnuReaccions; }},
    {&Menus::condicions, [](const Simulation& s) { return s.pantalla().mnuCondicions; }},
    {&Menus::cine, [](const Simulation& s) { return s.pantalla().mnuCine; }},
    // The disturbances act on a run only.
    {&Menus::pertorbacions, [](const Simulation& s) { return s.RunEnMarxa(); }},
};

struct EntradaAccio {
  QAction* (*accio)(const Accions& a);
  EstatAccio (*estat)(const Simulation& s);
};

// An item of Accions, and one of its arrays' items.
template <QAction* Accions::*M>
QAction* Item(const Accions& a) {
  return a.*M;
}
template <auto M, std::size_t K>
QAction* ItemDe(const Accions& a) {
  return (a.*M)[K];
}

std::string Utf8(const QString& t) { return t.toStdString(); }

QString Formula(const Simulation& s, Especie e) { return GraficaDirecte::Subindexs(Q(s.Etiqueta(e))); }

// The species' items: captioned for the reaction ("+10 NO₂", "−10 N₂O₄", fewer when fewer are
// left), shown only for its species, enabled where they can act.
EstatAccio EstatAfegir(const Simulation& s, int k) {
  const auto e = static_cast<Especie>(k);
  const bool te = k < s.EspeciesActuals();
  const QString formula = Formula(s, e);
  const QString text = QStringLiteral("+%1 %2").arg(kPas).arg(formula);
  return {.enabled = te && s.PotAfegir(e, kPas),
          .visible = te,
          .text = Utf8(text),
          .boto = EstatAccio::Boto{Utf8(text), Utf8(QStringLiteral("Afegeix %1 partícules de %2").arg(kPas).arg(formula))}};
}

EstatAccio EstatTreure(const Simulation& s, int k) {
  const auto e = static_cast<Especie>(k);
  const bool te = k < s.EspeciesActuals();
  const QString formula = Formula(s, e);
  const int treure = std::min(kPas, s.Motor().Nombre(e));
  return {.enabled = te && treure > 0 && s.PotTreure(e, treure),
          .visible = te,
          .text = Utf8(QStringLiteral("−%1 %2").arg(treure > 0 ? treure : kPas).arg(formula)),
          .boto = EstatAccio::Boto{Utf8(QStringLiteral("−%1 %2").arg(kPas).arg(formula)),
                                   Utf8(QStringLiteral("Treu %1 partícules de %2").arg(kPas).arg(formula))}};
}

template <std::size_t K>
constexpr EntradaAccio Afegir() {
  return {ItemDe<&Accions::pertAfegir, K>, [](const Simulation& s) { return EstatAfegir(s, K); }};
}
template <std::size_t K>
constexpr EntradaAccio Treure() {
  return {ItemDe<&Accions::pertTreure, K>, [](const Simulation& s) { return EstatTreure(s, K); }};
}
template <std::size_t K>
constexpr EntradaAccio Interval() {
  return {ItemDe<&Accions::cineDades, K>, [](const Simulation& s) { return EstatAccio{.enabled = s.pantalla().cineIntervals}; }};
}
// The constant's items, captioned with its value for the reaction.
template <std::size_t K>
constexpr EntradaAccio ConstantK() {
  return {ItemDe<&Accions::k, K>, [](const Simulation& s) {
            return EstatAccio{.checked = s.pantalla().kMarcat[K], .text = s.pantalla().kCaption[K]};
          }};
}

// The temperature's items for the reactions that have one; heating and cooling are shown only
// for the ten real reactions.
bool TemperaturaReal(const Simulation& s) { return EntalpiaReaccio(s.Reaccio()).has_value(); }

constexpr EntradaAccio kEstatsAccions[] = {
    {Item<&Accions::arxiuExcel>, [](const Simulation& s) { return EstatAccio{.enabled = s.pantalla().arxiuExcel}; }},
    {Item<&Accions::cineDadesCrono>, [](const Simulation& s) { return EstatAccio{.enabled = s.pantalla().cineDadesCrono}; }},
    Interval<0>(),
    Interval<1>(),
    Interval<2>(),
    Interval<3>(),
    Interval<4>(),
    ConstantK<0>(),
    ConstantK<1>(),
    ConstantK<2>(),
    {Item<&Accions::einesNPPre>, [](const Simulation& s) { return EstatAccio{.checked = s.pantalla().einesNPPre}; }},
    {Item<&Accions::einesNPA>,
     [](const Simulation& s) { return EstatAccio{.enabled = s.pantalla().einesNPAEnabled, .checked = s.pantalla().einesNPA}; }},
    {Item<&Accions::einesNPD>,
     [](const Simulation& s) { return EstatAccio{.enabled = s.pantalla().einesNPDEnabled, .checked = s.pantalla().einesNPD}; }},
    {Item<&Accions::einesDiamPre>, [](const Simulation& s) { return EstatAccio{.checked = s.pantalla().einesDiamPre}; }},
    {Item<&Accions::einesDiam15>, [](const Simulation& s) { return EstatAccio{.checked = s.pantalla().einesDiam15}; }},
    {Item<&Accions::einesVel>, [](const Simulation& s) { return EstatAccio{.checked = s.pantalla().einesVel}; }},
    {Item<&Accions::accionsCongelar>, [](const Simulation& s) { return EstatAccio{.text = s.pantalla().accionsCongelar}; }},
    // A step is taken only while the picture is frozen.
    {Item<&Accions::accionsPas>, [](const Simulation& s) { return EstatAccio{.enabled = !s.pantalla().tmrRellotge}; }},
    {Item<&Accions::accionsMarcar>, [](const Simulation& s) { return EstatAccio{.checked = s.pantalla().accionsMarcar}; }},
    Afegir<0>(),
    Treure<0>(),
    Afegir<1>(),
    Treure<1>(),
    Afegir<2>(),
    Treure<2>(),
    Afegir<3>(),
    Treure<3>(),
    {Item<&Accions::pertComprimir>,
     [](const Simulation& s) { return EstatAccio{.enabled = s.RunEnMarxa() && s.Volum() > kVolumMinim}; }},
    {Item<&Accions::pertExpandir>,
     [](const Simulation& s) { return EstatAccio{.enabled = s.RunEnMarxa() && s.Volum() < kVolumMaxim}; }},
    {Item<&Accions::pertVolumInicial>, [](const Simulation& s) { return EstatAccio{.enabled = s.RunEnMarxa() && s.Volum() != 1}; }},
    {Item<&Accions::pertVolumAra>, [](const Simulation& s) { return EstatAccio{.text = "Ara: V = " + NombreCatala(s.Volum())}; }},
    {Item<&Accions::pertTemperatura>, [](const Simulation& s) { return EstatAccio{.enabled = s.TemperaturaDisponible()}; }},
    {Item<&Accions::pertEscalfar>,
     [](const Simulation& s) {
       return EstatAccio{.enabled = s.TemperaturaDisponible() && s.Temperatura() < kTemperaturaMaxima,
                         .visible = TemperaturaReal(s)};
     }},
    {Item<&Accions::pertRefredar>,
     [](const Simulation& s) {
       return EstatAccio{.enabled = s.TemperaturaDisponible() && s.Temperatura() > kTemperaturaMinima,
                         .visible = TemperaturaReal(s)};
     }},
    {Item<&Accions::pertTempInicial>,
     [](const Simulation& s) {
       return EstatAccio{.enabled = s.TemperaturaDisponible() && s.Temperatura() != kTemperaturaInicial};
     }},
    {Item<&Accions::pertTempAra>,
     [](const Simulation& s) {
       const double k = s.Temperatura();
       return EstatAccio{.text = "Ara: " + TextTemperatura(k) + " K (" + TextTemperatura(k - 273.15) + " °C)"};
     }},
};

void AplicaEstat(QAction* a, const EstatAccio& estat) {
  if (estat.visible) a->setVisible(*estat.visible);
  if (estat.enabled) a->setEnabled(*estat.enabled);
  if (estat.checked) a->setChecked(*estat.checked);
  if (estat.text) a->setText(Q(*estat.text));
}

}  // namespace

// ---- The mirror of the model -----------------------------------------------------------------

void FinestraSarvel::Sincronitza() {
  const Simulation& s = *sim_;
  const Pantalla& p = s.pantalla();

  if (s.caixaDibuixada() != caixaDibuixada_) {
    caixaDibuixada_ = s.caixaDibuixada();
    caja_->PreparaCaixa();
  }
  Mostra(caja_, p.cajaVisible);
  caja_->update();

  for (std::size_t k = 0; k < 5; ++k) {
    Text(txt_[k], Q(p.txt[k]));
    Mostra(txt_[k], p.txtVisible[k]);
  }

  Text(lblDS0_, Q(p.lblDS0));
  const int ampleDS0 = std::max(PxV(llocs_.at(lblDS0_).width), lblDS0_->sizeHint().width());
  if (lblDS0_->width() != ampleDS0) lblDS0_->resize(ampleDS0, lblDS0_->height());
  Mostra(lblDS0_, p.lblDS0Visible);
  Text(lblDS1_, Q(p.lblDS1));
  Text(lblDS2_, Q(p.lblDS2));
  for (QLabel* l : {lblDS1_, lblDS2_}) {
    const QSize mida(std::max(PxV(llocs_.at(l).width), l->sizeHint().width()),
                     std::max(PxV(llocs_.at(l).height), l->sizeHint().height()));
    if (l->size() != mida) l->resize(mida);
  }
  MostraQK();
  Text(lblPropietats_, Q(p.lblPropietats));
  {
    // The note keeps its place, but starts right of the speed bar while the bar is shown over it.
    const Lloc& l = llocs_.at(lblPropietats_);
    QRect r(PxV(l.left), PxV(p.lblPropietatsTop), PxV(l.width), lblPropietats_->height());
    const QRect barra = vScrollVel_->geometry();
    if (p.vScrollVelVisible && r.intersects(barra)) r.setLeft(barra.right() + 6);
    // Below the quotient's line where that line reaches down into the note.
    if (lblQK_->isVisibleTo(centre_) && r.intersects(lblQK_->geometry())) r.moveTop(lblQK_->geometry().bottom() + 4);
    if (lblPropietats_->geometry() != r) lblPropietats_->setGeometry(r);
  }
  AjustaAlcada(lblPropietats_);
  Mostra(lblPropietats_, p.lblPropietatsVisible);
  for (std::size_t k = 0; k < 7; ++k) {
    Text(lblTipus_[k], QString::fromUtf8(kTextsTipus[k]));
    AjustaAlcada(lblTipus_[k]);
    Mostra(lblTipus_[k], p.lblTipusVisible);
  }

  // The reaction picture; a missing or unreadable file leaves the area empty.
  // At the three screen profiles it keeps its natural size; a window laid out at any other
  // scale draws it at that scale.
  const QString ruta = Q(p.picRI);
  if (ruta != picRICarregada_) {
    picRICarregada_ = ruta;
    const double escalaRI = (EsPerfil() ? 1.0 : s.mides().EscalaPantalla) * vista_;
    const QPixmap imatge = Imatge(ruta, escalaRI, Nitida(), devicePixelRatioF());
    picRI_->setPixmap(imatge);
    picRI_->resize(imatge.isNull() ? QSize(0, 0) : imatge.deviceIndependentSize().toSize());
  }
  const int ampleForm = centre_->width() > 0 ? centre_->width() : width();
  picRI_->move((ampleForm - picRI_->width()) / 2 - PxV(1600 * s.mides().EscalaPantalla), PxV(100 * s.mides().EscalaPantalla));
  Mostra(picRI_, p.picRIVisible);

  // The legend; a missing picture leaves its area empty.
  for (std::size_t k = 0; k < cercleAux_.size(); ++k) {
    const DiscLlegenda& d = p.cercleAux[k];
    auto* disc = static_cast<DiscLlegendaWidget*>(cercleAux_[k]);
    disc->Fixa(d);
    // As large as the box draws the species' particles.
    const int diametre = std::max(1, static_cast<int>(std::lround(
                                         DiametreDibuixat(PxV(d.Diametre), EscalaRelativa1920(EscalaVisible())))));
    disc->setGeometry(PxV(d.Left), PxV(d.Top), diametre, diametre);
    Mostra(disc, d.Visible);
  }
  for (std::size_t k = 0; k < picIo_.size(); ++k) {
    const ImatgeLlegenda& im = p.picIo[k];
    const QString ruta = Q(im.imatge);
    if (ruta != picIoCarregada_[k]) {
      picIoCarregada_[k] = ruta;
      // The pictures follow the layout's scale like the discs beside them.
      const QPixmap imatge = Imatge(ruta, s.mides().EscalaPantalla * vista_, Nitida(), devicePixelRatioF());
      picIo_[k]->setPixmap(imatge);
      picIo_[k]->resize(imatge.isNull() ? QSize(0, 0) : imatge.deviceIndependentSize().toSize());
    }
    picIo_[k]->move(PxV(im.Left), PxV(im.Top));
    Mostra(picIo_[k], im.Visible && !picIo_[k]->pixmap().isNull());
  }

  if (hScrollK_->value() != p.hScrollK) {
    const QSignalBlocker b(hScrollK_);
    hScrollK_->setValue(p.hScrollK);
  }
  Mostra(hScrollK_, p.hScrollKVisible);
  if (vScrollVel_->value() != p.vScrollVel) {
    const QSignalBlocker b(vScrollVel_);
    vScrollVel_->setValue(p.vScrollVel);
  }
  Mostra(vScrollVel_, p.vScrollVelVisible);
  Mostra(lblVelocitat_, p.vScrollVelVisible);
  Mostra(lblRapid_, p.vScrollVelVisible);
  Mostra(lblLent_, p.vScrollVelVisible);

  Mostra(frmCompoIni_, p.frmCompoIniVisible);
  frmCompoIni_->setEnabled(p.frmCompoIniEnabled);
  lblmolar_->setEnabled(p.lblmolarEnabled);
  for (std::size_t k = 0; k < 4; ++k) {
    lblEspecie_[k]->setText(Q(p.lblEspecie[k]));
    Text(txtEspecie_[k], Q(p.txtEspecie[k]));
    Mostra(lblEspecie_[k], p.especieVisible[k]);
    Mostra(txtEspecie_[k], p.especieVisible[k]);
  }
  Mostra(cmdValidar_, p.cmdValidarVisible);

  if (s.textDadesMostrat() != textDadesMostrat_) MostraDades();
  Mostra(txtDades_, p.txtDadesVisible);

  Mostra(picCrono_, p.picCronoVisible);
  Text(lblTempus_, Q(s.crono().lblTempus));
  Text(lblMinuts_, Q(s.crono().lblMinuts));
  Text(lblSegons_, Q(s.crono().lblSegons));
  Text(lblCent_, Q(s.crono().lblCent));
  if (s.crono().enMarxa && !crono_.isActive()) crono_.start();
  if (!s.crono().enMarxa && crono_.isActive()) crono_.stop();

  SincronitzaMenus();

  // The simulation timer: it wakes a little before each period is due (periods are fractions of
  // a millisecond); the pace decides how many ticks are due.
  if (intervalDemanat_ != p.intervalRellotge) {
    intervalDemanat_ = p.intervalRellotge;
    tmrRellotge_.setInterval(static_cast<int>(PeriodeRellotgeMs(intervalDemanat_)));
    IniciaRitme();
  }
  if (p.tmrRellotge && !tmrRellotge_.isActive()) {
    tmrRellotge_.start();
    IniciaRitme();
  }
  if (!p.tmrRellotge && tmrRellotge_.isActive()) tmrRellotge_.stop();
  SegueixGrafica();
  grafica_->Congela(!p.tmrRellotge);
  if (classe_) DisposicioClasse();
}

void FinestraSarvel::SincronitzaMenus() {
  const Simulation& s = *sim_;
  // Qt greys a menu's own item on its parent bar or menu together with the menu.
  for (const EntradaMenu& e : kEstatsMenus) (menus_.*e.menu)->setEnabled(e.enabled(s));
  for (const EntradaAccio& e : kEstatsAccions) {
    QAction* a = e.accio(accions_);
    const EstatAccio estat = e.estat(s);
    AplicaEstat(a, estat);
    if (estat.boto) barra_->CanviaText(a, Q(estat.boto->text), Q(estat.boto->consell));
  }
  // The buttons follow their items.
  barra_->Sincronitza();
  Mostra(barra_, s.RunEnMarxa() && (classe_ || barraAlCostat_));
}

// The table shown in txtDades: rows are appended to what is already shown; a table that does
// not continue what is shown (a fresh start, an erase) replaces it.
void FinestraSarvel::MostraDades() {
  const std::string& text = sim_->TextDades();
  textDadesMostrat_ = sim_->textDadesMostrat();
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
}  // namespace

// The quotient's line: under the count boxes during a run, under the constant's bar in the
// demonstration.
void FinestraSarvel::MostraQK() {
  const Pantalla& p = sim_->pantalla();
  const bool demostracio = p.hScrollKVisible;
  int caixes = 0;
  for (bool v : p.txtVisible) caixes += v ? 1 : 0;
  const bool visible = sim_->TipusActual() != Tipus::Cap && (demostracio || caixes > 0);
  // Under it, what a pupil can compute with: the concentrations and the relative pressure.
  QString text = visible ? Q(sim_->TextQK()) : QString();
  // The direction wraps as a whole: "← sentit invers", never "← sentit" and "invers".
  text.replace(QStringLiteral("→ sentit "), QStringLiteral("→\u00a0sentit\u00a0"))
      .replace(QStringLiteral("← sentit "), QStringLiteral("←\u00a0sentit\u00a0"));
  const std::string concentracions = sim_->TextConcentracions();
  if (visible && !concentracions.empty()) {
    // Each "name = value" stays on one line when the label wraps.
    text += QLatin1Char('\n') + FormulesEntreClaudators(Q(concentracions))
                                     .replace(QStringLiteral(" = "), QStringLiteral("\u00a0=\u00a0"))
                                     .replace(QStringLiteral("P/P₀"), QStringLiteral("P/\u2060P₀"));
  }
  Text(lblQK_, text);
  if (classe_) {
    Mostra(lblQK_, visible);
    return;
  }
  Lloc& l = llocs_.at(lblQK_);
  const double s = sim_->mides().EscalaPantalla;
  const double left = (demostracio ? 2700 : 12400) * s;
  const double top = (demostracio ? 9300 : 5600 + 400 * caixes + 20) * s;
  const double ample = (demostracio ? 4300 : 2700) * s;
  if (l.left != left || l.top != top || l.width != ample) {
    l.left = left;
    l.top = top;
    l.width = ample;
    Aplica(lblQK_);
  }
  AjustaAlcada(lblQK_);
  Mostra(lblQK_, visible);
}
}  // namespace sarvel::shell
