// The main window: its construction, its events and its timers. The menus are made in
// main_window_actions.cpp, the layout in main_window_layout.cpp, the mirror of the model in
// main_window_sync.cpp, the class view in main_window_class_view.cpp, the live graph in
// main_window_graph.cpp and the files it reads and writes in main_window_files.cpp.
#include "sarvel/shell/main_window.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "sarvel/engine/timer_period.h"
#include "sarvel/shell/caja_widget.h"
#include "sarvel/shell/interface_scale.h"
#include "sarvel/shell/main_window_helpers.h"
#include "sarvel/shell/safe_text_edit.h"
#include "shells/qt_text.h"

namespace sarvel::shell {

using shells::Tq;

using ginys::Q;
using ginys::Text;

namespace {

const QColor kFons(220, 255, 255);

void Fons(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, c);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

}  // namespace

FinestraSarvel::FinestraSarvel(common::ScreenProfile profile, int nombrePredet, std::unique_ptr<common::Clock> clock,
                               std::unique_ptr<common::RandomSource> rnd)
    : clock_(clock ? std::move(clock) : std::make_unique<common::SystemClock>()),
      rnd_(rnd ? std::move(rnd) : std::make_unique<common::RandomSource>()),
      sim_(std::make_unique<Simulation>(*clock_, *rnd_, profile)) {
  setWindowTitle(Tq("Equilibri químic en fase gasosa"));
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(12);
  setFont(f);

  centre_ = new QWidget(this);
  Fons(centre_, kFons);
  setCentralWidget(centre_);
  CreaControls();
  CreaGrafica();
  CreaCrono();
  CreaAccions();
  CreaMenus();
  CreaBarra();
  Disposicio();
  if (profile.PantallaEscalada) Escala(profile.EscalaPantalla);
  AjustaMolar();

  // A failure is told with the file concerned on a second line, so it can be opened by hand.
  triaFitxer_ = [this](const QString& proposat, const QStringList& tipus) {
    QString triat;
    const QString fitxer =
        QFileDialog::getSaveFileName(this, TitolDesar(proposat), proposat, tipus.join(QStringLiteral(";;")), &triat);
    return FitxerTriat{fitxer, std::max(0, static_cast<int>(tipus.indexOf(triat)))};
  };
  triaObrir_ = [this](const QString& carpeta) {
    return QFileDialog::getOpenFileName(this, Tq("Obrir una situació"), carpeta, Tq("Situació de Sarvel (*.sarvel)"));
  };
  missatge_ = [this](const QString& text) { QMessageBox::warning(this, QStringLiteral("Sarvel"), text, QMessageBox::Ok); };
  pregunta_ = [this](const QString& text) {
    return QMessageBox::question(this, QStringLiteral("Sarvel"), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
  avis_ = [this](const QString& fitxer, const QString& causa) {
    QMessageBox::warning(this, QStringLiteral("Sarvel"), TextFallada(fitxer, causa), QMessageBox::Ok);
  };
  exportacions_.FixaAvis([this](const QString& fitxer, const QString& causa) {
    if (avis_) avis_(fitxer, causa);
  });

  tmrRellotge_.setTimerType(Qt::PreciseTimer);
  connect(&tmrRellotge_, &QTimer::timeout, this, &FinestraSarvel::TickRellotge);

  estadistiques_ = qEnvironmentVariable("SARVEL_STATS") == QLatin1String("1");
  if (estadistiques_) {
    connect(&rellotgeEstadistiques_, &QTimer::timeout, this, &FinestraSarvel::Estadistiques);
    rellotgeEstadistiques_.start(1000);
  }

  sim_->CarregaFinestra(nombrePredet);
  caja_->FixaVista(vista_, Gruix());
  Sincronitza();
}

common::LayoutExtent FinestraSarvel::Extensio(int menuBarPx) {
  // The layout reaches 15360 twips across (the 1024-pixel screen it was made for) and 10400 down
  // (the legend's pictures below the box, with a little room under them).
  return {15360, 10400, 0, menuBarPx};
}

void FinestraSarvel::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Menus, dialogs and tooltips follow the layout's scale; the menu bar then takes its new height,
  // so the layout is fitted again under it.
  common::LayoutFit ajust = common::FitLayout(width(), height(), Extensio(menuBar()->sizeHint().height()));
  AplicaEscalaInterficie(EscalaRelativa1920(ajust.scale));
  ajust = common::FitLayout(width(), height(), Extensio(menuBar()->sizeHint().height()));
  AplicaVista(ajust.scale / sim_->Escala());
  ColocaGrafica();
  if (classe_) DisposicioClasse();
}

// The help window is a window of its own, not a child: it goes with the main window.
FinestraSarvel::~FinestraSarvel() { delete frmAjuda_.data(); }

void FinestraSarvel::MostraMaximitzada() {
  if (QScreen* s = screen()) setGeometry(s->availableGeometry());
  showMaximized();
}

// ---- Controls --------------------------------------------------------------------------------

void FinestraSarvel::CreaControls() {
  caja_ = new CajaWidget(*sim_, centre_);
  caja_->FixaClic([this](double x, double y) {
    sim_->MarcaA(static_cast<float>(common::PxToTwips(x)), static_cast<float>(common::PxToTwips(y)));
    caja_->Segueix();
  });

  for (int k = 0; k < 5; ++k) {
    auto* t = new CaixaComptes(centre_);
    t->setObjectName(QStringLiteral("txt%1").arg(k));
    txt_[static_cast<std::size_t>(k)] = t;
  }

  // The class view's readouts, boxes like the counts'.
  constexpr const char* kNomsLectures[] = {"txtLecturaT", "txtLecturaV", "txtLecturaK"};
  for (std::size_t k = 0; k < lectures_.size(); ++k) {
    auto* l = new CaixaComptes(centre_);
    l->setObjectName(QLatin1String(kNomsLectures[k]));
    l->hide();
    lectures_[k] = l;
  }

  // The labels share the window's background; they are left transparent so that a label that
  // overlaps another (the design places some closer than their texts need) hides none of its text.
  auto etiqueta = [&](const QString& nom) {
    auto* l = new QLabel(centre_);
    l->setObjectName(nom);
    return l;
  };
  lblDS0_ = etiqueta(QStringLiteral("lblDS0"));
  Fons(lblDS0_, kFons);
  {
    QPalette pal = lblDS0_->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 192));
    lblDS0_->setPalette(pal);
  }
  lblDS1_ = etiqueta(QStringLiteral("lblDS1"));
  lblDS2_ = etiqueta(QStringLiteral("lblDS2"));
  lblPropietats_ = etiqueta(QStringLiteral("lblPropietats"));
  lblPropietats_->setWordWrap(true);
  lblPropietats_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  lblVelocitat_ = etiqueta(QStringLiteral("lblVelocitat"));
  lblVelocitat_->setText(Tq("Velocitat del procés"));
  lblVelocitat_->setWordWrap(true);
  // The ends of the speed bar: the top is the shortest interval.
  lblRapid_ = etiqueta(QStringLiteral("lblRapid"));
  lblRapid_->setText(Tq("ràpid"));
  lblLent_ = etiqueta(QStringLiteral("lblLent"));
  lblLent_->setText(Tq("lent"));
  for (QLabel* l : {lblRapid_, lblLent_}) l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  for (int k = 0; k < 7; ++k) {
    QLabel* l = etiqueta(QStringLiteral("lblTipus%1").arg(k));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lblTipus_[static_cast<std::size_t>(k)] = l;
  }

  picRI_ = new QLabel(centre_);
  picRI_->setObjectName(QStringLiteral("picRI"));

  // The quotient of the present counts against the constant in effect, and where it leads.
  lblQK_ = etiqueta(QStringLiteral("lblQK"));
  lblQK_->setWordWrap(true);
  lblQK_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  {
    QPalette pal = lblQK_->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblQK_->setPalette(pal);
  }

  for (std::size_t k = 0; k < cercleAux_.size(); ++k) {
    cercleAux_[k] = new DiscLlegendaWidget(centre_);
    cercleAux_[k]->setObjectName(QStringLiteral("CercleAux%1").arg(k + 1));
    cercleAux_[k]->hide();
  }
  const int nomsPicIo[4] = {1, 2, 4, 5};
  for (std::size_t k = 0; k < picIo_.size(); ++k) {
    picIo_[k] = new QLabel(centre_);
    picIo_[k]->setObjectName(QStringLiteral("picIo%1").arg(nomsPicIo[k]));
    Fons(picIo_[k], QColor(255, 255, 192));
    picIo_[k]->hide();
  }

  hScrollK_ = new QScrollBar(Qt::Horizontal, centre_);
  hScrollK_->setObjectName(QStringLiteral("HScrollK"));
  hScrollK_->setRange(0, 40);
  hScrollK_->setSingleStep(1);
  hScrollK_->setPageStep(1);
  connect(hScrollK_, &QScrollBar::valueChanged, this, [this](int v) {
    if (v == sim_->Demo().Barra()) return;
    sim_->MouBarraK(v);
    Sincronitza();
  });

  vScrollVel_ = new QScrollBar(Qt::Vertical, centre_);
  vScrollVel_->setObjectName(QStringLiteral("VScrollVel"));
  vScrollVel_->setRange(1, 100);
  vScrollVel_->setSingleStep(1);
  vScrollVel_->setPageStep(1);
  connect(vScrollVel_, &QScrollBar::valueChanged, this, [this](int v) {
    if (v == sim_->Utilitats().Velocitat()) return;
    sim_->MouBarraVelocitat(v);
    Sincronitza();
  });

  frmCompoIni_ = new QGroupBox(Tq("Composició inicial"), centre_);
  frmCompoIni_->setObjectName(QStringLiteral("frmCompoIni"));
  // xgettext:no-c-format, no-qt-format
  lblmolar_ = new QLabel(Tq("% molar (nombres enters)"), frmCompoIni_);
  lblmolar_->setObjectName(QStringLiteral("lblmolar"));
  {
    QPalette pal = lblmolar_->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
    lblmolar_->setPalette(pal);
  }
  PosaFont(lblmolar_, 9);
  Posa(lblmolar_, 45, 240, 1950, 195);
  const int tops[4] = {600, 1080, 1560, 2040};
  for (int k = 0; k < 4; ++k) {
    auto* l = new QLabel(frmCompoIni_);
    PosaFont(l, 9.75);
    Posa(l, 120, tops[k] + 75, 840, 300);
    lblEspecie_[static_cast<std::size_t>(k)] = l;
    auto* t = new QLineEdit(frmCompoIni_);
    t->setObjectName(QStringLiteral("txt%1").arg(QChar('A' + k)));
    PosaFont(t, 9.75);
    Posa(t, 960, tops[k], 855, 405);
    const auto e = static_cast<Especie>(k);
    connect(t, &QLineEdit::textEdited, this, [this, e](const QString& text) {
      sim_->CanviaPercentatge(e, text.toStdString());
      Sincronitza();
    });
    // Enter validates the composition, as the button does, where the button can be used.
    connect(t, &QLineEdit::returnPressed, this, [this] {
      if (cmdValidar_->isVisibleTo(frmCompoIni_) && cmdValidar_->isEnabled() && frmCompoIni_->isEnabled()) cmdValidar_->click();
    });
    txtEspecie_[static_cast<std::size_t>(k)] = t;
  }
  cmdValidar_ = new QPushButton(Tq("Validar dades"), frmCompoIni_);
  cmdValidar_->setObjectName(QStringLiteral("cmdValidar"));
  Posa(cmdValidar_, 240, 2520, 1575, 375);
  connect(cmdValidar_, &QPushButton::clicked, this, [this] {
    sim_->ValidaComposicio();
    Sincronitza();
  });

  txtDades_ = new EditorTextSegur(centre_);
  txtDades_->setObjectName(QStringLiteral("txtDades"));
  txtDades_->setReadOnly(true);
  txtDades_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtDades_->setLineWrapMode(QPlainTextEdit::NoWrap);
}

// The stopwatch panel: minutes, seconds and hundredths, a square start/stop button, "Tancar".
void FinestraSarvel::CreaCrono() {
  picCrono_ = new QWidget(centre_);
  picCrono_->setObjectName(QStringLiteral("picCrono"));
  Fons(picCrono_, QColor(255, 255, 192));
  lblTempus_ = new QLabel(Tq("Tempus fugit"), picCrono_);
  lblTempus_->setObjectName(QStringLiteral("lblTempus"));
  {
    // A script face; the nearest installed one where it is missing.
    QFont f(QStringLiteral("Z003"));
    f.setStyleHint(QFont::Cursive);
    f.setItalic(true);
    lblTempus_->setFont(f);
    PosaFont(lblTempus_, 9.75);
  }
  Posa(lblTempus_, 480, 0, 1750, 300);
  auto* tancar = new QPushButton(Tq("Tancar"), picCrono_);
  tancar->setObjectName(QStringLiteral("cmdTancarCrono"));
  PosaFont(tancar, 9);
  Posa(tancar, 2280, 0, 735, 285);
  connect(tancar, &QPushButton::clicked, this, [this] {
    sim_->ClickTancarCrono();
    Sincronitza();
  });
  const int lefts[3] = {240, 960, 1680};
  std::array<QLabel**, 3> displays = {&lblMinuts_, &lblSegons_, &lblCent_};
  const char* const noms[3] = {"lblMinuts", "lblSegons", "lblCent"};
  for (int k = 0; k < 3; ++k) {
    auto* l = new QLabel(picCrono_);
    l->setObjectName(QLatin1String(noms[k]));
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    Fons(l, QColor(128, 255, 128));
    PosaFont(l, 18);
    Posa(l, lefts[k], 480, 570, 555);
    *displays[static_cast<std::size_t>(k)] = l;
  }
  // TRANSLATORS: the stopwatch's units, each under its display; the spaces place them.
  auto* minSeg = new QLabel(Tq(" Minuts     Segons"), picCrono_);
  PosaFont(minSeg, 8);
  Posa(minSeg, 240, 1080, 1600, 240);
  auto* inici = new QPushButton(picCrono_);
  inici->setObjectName(QStringLiteral("cmdIniciCrono"));
  Posa(inici, 2400, 960, 375, 375);
  connect(inici, &QPushButton::clicked, this, [this] {
    sim_->ClickIniciCrono();
    Sincronitza();
  });
  crono_.setInterval(100);
  connect(&crono_, &QTimer::timeout, this, &FinestraSarvel::TickCrono);
}

void FinestraSarvel::TickCrono() {
  sim_->TickCrono();
  // The stopwatch's tenths change its panel: the quotient's label keeps its own pace.
  alRitmeQK_ = true;
  Sincronitza();
  alRitmeQK_ = false;
}

// Closing the main window ends the program: the help window closes with it and the timers stop,
// so nothing is left running without the window that could bring it back.
void FinestraSarvel::closeEvent(QCloseEvent* event) {
  tmrRellotge_.stop();
  crono_.stop();
  if (frmAjuda_) frmAjuda_->close();
  QMainWindow::closeEvent(event);
}

bool FinestraSarvel::FinestraDestruida(const QByteArray& tipus, const void* missatge, WId finestra) {
  if (tipus != "xcb_generic_event_t" || missatge == nullptr || finestra == 0) return false;
  // An X11 DestroyNotify event: byte 0 its code, 17 (the high bit set when another client sent
  // it), then the window it was reported to at byte 4 and the destroyed window at byte 8, in the
  // client's own byte order.
  constexpr unsigned char kDestroyNotify = 17;
  const auto* bytes = static_cast<const unsigned char*>(missatge);
  if ((bytes[0] & 0x7f) != kDestroyNotify) return false;
  std::uint32_t destruida = 0;
  std::memcpy(&destruida, bytes + 8, sizeof destruida);
  return destruida == finestra;
}

bool FinestraSarvel::nativeEvent(const QByteArray& tipus, void* missatge, qintptr* resultat) {
  if (FinestraDestruida(tipus, missatge, internalWinId())) {
    // Closing at once, while the toolkit is still handling the event of the window it just lost,
    // would pull that window from under it: the close waits for the event loop's next turn.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  }
  return QMainWindow::nativeEvent(tipus, missatge, resultat);
}

// ---- The simulation timer -------------------------------------------------------------------

void FinestraSarvel::TickRellotge() {
  // The pace decides how many ticks fell due since the last timer event.
  const int fets = ritme_.Deguts(clock_->Now());
  const int mostrat = sim_->TextDadesMostrat();
  for (int ara = fets; ara > 0 && tmrRellotge_.isActive(); --ara) {
    ++ticks_;
    ++ticksTotals_;
    sim_->Tick();
  }
  const bool mostra = sim_->TextDadesMostrat() != mostrat;
  // Counts and the table change only with events and samples; the picture is repainted once for
  // every timer event that moved the particles (at most 64 a second, the timer's own pace). The
  // count boxes are rewritten at most every kPeriodeQK, as the quotient's lines, so a class can
  // read them; at once with a sample of the table, so the row and the boxes agree (a freeze, a
  // step or a disturbance writes them through Sincronitza).
  const double t = clock_->Now();
  const bool degut = t - comptesEscritsA_ >= kPeriodeQK || t < comptesEscritsA_;
  if (sim_->ComptesEscrits() != comptesMostrats_) {
    comptesMostrats_ = sim_->ComptesEscrits();
    // What the disturbances can take out or add follows the counts at once.
    SincronitzaMenus();
  }
  if (comptesMostrats_ != comptesEscrits_ && (degut || mostra)) {
    comptesEscrits_ = comptesMostrats_;
    comptesEscritsA_ = t;
    for (std::size_t k = 0; k < 5; ++k) Text(txt_[k], TextComptes(k));
  }
  if (mostra) MostraDades();
  if (fets > 0) {
    // The quotient's label follows the counts and the rates, at once with a sample of the table,
    // so the row and the label agree.
    SegueixQK(mostra);
    SegueixGrafica();
  }
  // A lap recorded by the tick restarts the stopwatch.
  if (sim_->Crono().enMarxa != crono_.isActive()) Sincronitza();
  if (fets > 0) caja_->Segueix();
}

bool FinestraSarvel::TickNecessari() const {
  const Simulation& s = *sim_;
  return s.Motor().FiSlots() > 0 || s.RunEnMarxa() || s.Taula().TempsDarrera() != 0 || s.Crono().TempsCrono > 0;
}

// The pace counts ticks from now, at the period of the interval the model asks for.
void FinestraSarvel::IniciaRitme() { ritme_.Inicia(clock_->Now(), intervalDemanat_); }

void FinestraSarvel::Estadistiques() {
  const double demanats = tmrRellotge_.isActive() ? TicksPerSegon(intervalDemanat_) : 0;
  std::fprintf(stderr, "sarvel: %d ticks/s (asked %.3g/s), %d frames/s\n", ticks_, demanats, caja_->FramesPintats());
  ticks_ = 0;
}
}  // namespace sarvel::shell
