#include "sarvel/shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QFileDialog>
#include <QSettings>
#include <QFileInfo>
#include <QPixmap>
#include <QResizeEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <cstdio>

#include "common/safe_file.h"
#include "sarvel/engine/timer_period.h"
#include "sarvel/reactions/quotient.h"
#include "sarvel/shell/caja_widget.h"
#include "sarvel/shell/data_folder.h"
#include "sarvel/shell/interface_scale.h"
#include "sarvel/shell/safe_text_edit.h"
#include "sarvel/shell/twips.h"

namespace sarvel::shell {

namespace {

const QColor kFons(220, 255, 255);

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

QString Q(const std::string& s) { return QString::fromStdString(s); }

void Font(QWidget* w, double punts, bool negreta = false) {
  QFont f = w->font();
  f.setPointSizeF(punts);
  f.setBold(negreta);
  w->setFont(f);
}

void Fons(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, c);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

void Mostra(QWidget* w, bool visible) {
  if (w->isVisibleTo(w->parentWidget()) != visible) w->setVisible(visible);
}

void Text(QLabel* l, const QString& t) {
  if (l->text() != t) l->setText(t);
}

// The table's CR LF line ends as the text box's own.
QString PerMostrar(const std::string& text) {
  QString t = QString::fromStdString(text);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t;
}

void Text(QLineEdit* e, const QString& t) {
  if (e->text() != t) e->setText(t);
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

}  // namespace

FinestraSarvel::FinestraSarvel(common::ScreenProfile profile, int nombrePredet, std::unique_ptr<common::Clock> clock,
                               std::unique_ptr<common::RandomSource> rnd)
    : clock_(clock ? std::move(clock) : std::make_unique<common::SystemClock>()),
      rnd_(rnd ? std::move(rnd) : std::make_unique<common::RandomSource>()),
      sim_(std::make_unique<Simulation>(*clock_, *rnd_, profile)) {
  setWindowTitle(QStringLiteral("Equilibri químic en fase gasosa"));
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(12);
  setFont(f);

  centre_ = new QWidget(this);
  Fons(centre_, kFons);
  setCentralWidget(centre_);
  CreaControls();
  CreaGrafica();
  CreaCrono();
  CreaMenus();
  CreaBarra();
  Disposicio();
  if (profile.PantallaEscalada) Escala(profile.EscalaPantalla);
  AjustaMolar();

  // A failure is told with the file concerned on a second line, so it can be opened by hand.
  triaFitxer_ = [this](const QString& proposat, const QStringList& tipus) {
    const bool csv = proposat.endsWith(QStringLiteral(".csv"));
    QString triat;
    const QString fitxer = QFileDialog::getSaveFileName(
        this, csv ? QStringLiteral("Desar el registre") : QStringLiteral("Desar la gràfica"), proposat,
        tipus.join(QStringLiteral(";;")), &triat);
    return FitxerTriat{fitxer, std::max(0, static_cast<int>(tipus.indexOf(triat)))};
  };
  triaObrir_ = [this](const QString& carpeta) {
    return QFileDialog::getOpenFileName(this, QStringLiteral("Obrir una situació"), carpeta,
                                        QStringLiteral("Situació de Sarvel (*.sarvel)"));
  };
  missatge_ = [this](const QString& text) { QMessageBox::warning(this, QStringLiteral("Sarvel"), text, QMessageBox::Ok); };
  avis_ = [this](const QString& fitxer) {
    QMessageBox::warning(this, QStringLiteral("Sarvel"), TextFallada(fitxer), QMessageBox::Ok);
  };
  exportacions_.FixaAvis([this](const QString& fitxer) {
    if (avis_) avis_(fitxer);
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

bool FinestraSarvel::EsPerfil() const {
  const float s = sim_->mides().EscalaPantalla;
  return s == 1.0f || s == 1.125f || s == 0.78125f;
}

// The help window's place, scaled like the layout and kept on the screen (a layout fitted to the
// screen's height leaves less room below the window's design place than the profiles do).
QRect FinestraSarvel::LlocAjuda() const {
  const double s = sim_->mides().EscalaPantalla;
  QRect r(PxV(10250 * s), PxV(460 * s), PxV(5100 * s), PxV(10580 * s));
  if (!EsPerfil() || vista_ != 1) {
    if (const QScreen* pantalla = screen()) r = r.intersected(pantalla->availableGeometry());
  }
  return r;
}

void FinestraSarvel::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Menus, dialogs and tooltips follow the layout's scale; the menu bar then takes its new height,
  // so the layout is fitted again under it.
  common::LayoutFit ajust = common::FitLayout(width(), height(), Extensio(menuBar()->sizeHint().height()));
  AplicaEscalaInterficie(EscalaRelativa1920(ajust.scale));
  ajust = common::FitLayout(width(), height(), Extensio(menuBar()->sizeHint().height()));
  AplicaVista(ajust.scale / sim_->mides().EscalaPantalla);
  ColocaGrafica();
  if (classe_) DisposicioClasse();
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
  txtDades_->setTabStopDistance(QFontMetricsF(txtDades_->font()).horizontalAdvance(QLatin1Char(' ')) * 8);
  caja_->FixaVista(vista_, Gruix());
  picRICarregada_.clear();
  picIoCarregada_ = {};
  if (frmAjuda_) frmAjuda_->setGeometry(LlocAjuda());
  Sincronitza();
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
    sim_->MouseDownCaja(static_cast<float>(x * 15), static_cast<float>(y * 15));
    caja_->update();
  });

  for (int k = 0; k < 5; ++k) {
    auto* t = new QLineEdit(centre_);
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    t->setObjectName(QStringLiteral("txt%1").arg(k));
    txt_[static_cast<std::size_t>(k)] = t;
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
  lblVelocitat_->setText(QStringLiteral("Velocitat del procés"));
  lblVelocitat_->setWordWrap(true);
  // The ends of the speed bar: the top is the shortest interval.
  lblRapid_ = etiqueta(QStringLiteral("lblRapid"));
  lblRapid_->setText(QStringLiteral("ràpid"));
  lblLent_ = etiqueta(QStringLiteral("lblLent"));
  lblLent_->setText(QStringLiteral("lent"));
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
    if (v == sim_->pantalla().hScrollK) return;
    sim_->CanviHScrollK(v);
    Sincronitza();
  });

  vScrollVel_ = new QScrollBar(Qt::Vertical, centre_);
  vScrollVel_->setObjectName(QStringLiteral("VScrollVel"));
  vScrollVel_->setRange(1, 100);
  vScrollVel_->setSingleStep(1);
  vScrollVel_->setPageStep(1);
  connect(vScrollVel_, &QScrollBar::valueChanged, this, [this](int v) {
    if (v == sim_->pantalla().vScrollVel) return;
    sim_->CanviVScrollVel(v);
    Sincronitza();
  });

  frmCompoIni_ = new QGroupBox(QStringLiteral("Composició inicial"), centre_);
  frmCompoIni_->setObjectName(QStringLiteral("frmCompoIni"));
  lblmolar_ = new QLabel(QStringLiteral("% molar (nombres enters)"), frmCompoIni_);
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
      sim_->CanviCaixa(e, text.toStdString());
      Sincronitza();
    });
    txtEspecie_[static_cast<std::size_t>(k)] = t;
  }
  cmdValidar_ = new QPushButton(QStringLiteral("Validar dades"), frmCompoIni_);
  cmdValidar_->setObjectName(QStringLiteral("cmdValidar"));
  Posa(cmdValidar_, 240, 2520, 1575, 375);
  connect(cmdValidar_, &QPushButton::clicked, this, [this] {
    sim_->Validar();
    Sincronitza();
  });

  txtDades_ = new EditorTextSegur(centre_);
  txtDades_->setObjectName(QStringLiteral("txtDades"));
  txtDades_->setReadOnly(true);
  txtDades_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtDades_->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtDades_->setTabStopDistance(QFontMetricsF(txtDades_->font()).horizontalAdvance(QLatin1Char(' ')) * 8);
}

// The stopwatch panel: minutes, seconds and hundredths, a square start/stop button, "Tancar".
void FinestraSarvel::CreaCrono() {
  picCrono_ = new QWidget(centre_);
  picCrono_->setObjectName(QStringLiteral("picCrono"));
  Fons(picCrono_, QColor(255, 255, 192));
  lblTempus_ = new QLabel(QStringLiteral("Tempus fugit"), picCrono_);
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
  auto* tancar = new QPushButton(QStringLiteral("Tancar"), picCrono_);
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
  auto* minSeg = new QLabel(QStringLiteral(" Minuts     Segons"), picCrono_);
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
  Sincronitza();
}

// Closing the main window ends the program: the help window closes with it and the timers stop,
// so nothing is left running without the window that could bring it back.
void FinestraSarvel::closeEvent(QCloseEvent* event) {
  tmrRellotge_.stop();
  crono_.stop();
  if (frmAjuda_) frmAjuda_->close();
  QMainWindow::closeEvent(event);
}

void FinestraSarvel::ObreDocument(const QString& nom) { exportacions_.Document(nom); }

// The help window beside the simulation; it does not block the main window, and choosing it
// again only brings it forward. What the pupil types in it is lost when it closes.
void FinestraSarvel::Ajuda() {
  if (frmAjuda_) {
    frmAjuda_->raise();
    frmAjuda_->activateWindow();
    return;
  }
  const double s = sim_->mides().EscalaPantalla;
  auto* finestra = new QWidget(nullptr, Qt::Window);
  finestra->setAttribute(Qt::WA_DeleteOnClose);
  finestra->setWindowTitle(QStringLiteral("Ajuda"));
  finestra->setGeometry(LlocAjuda());
  auto* text = new EditorTextSegur(finestra);
  text->setObjectName(QStringLiteral("txtAjuda"));
  QFile fitxer(QStringLiteral(":/Ajuda.txt"));
  if (fitxer.open(QIODevice::ReadOnly)) text->setPlainText(QString::fromUtf8(fitxer.readAll()));
  QPalette pal = text->palette();
  pal.setColor(QPalette::Base, QColor(250, 235, 255));
  text->setPalette(pal);
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(10 * s * vista_);
  text->setFont(f);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The window's geometry is its inside already (no frame or title bar to take off): the text
  // fills it.
  auto* capa = new QVBoxLayout(finestra);
  capa->setContentsMargins(0, 0, 0, 0);
  capa->addWidget(text);
  frmAjuda_ = finestra;
  finestra->show();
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

// ---- Menus -----------------------------------------------------------------------------------

QAction* FinestraSarvel::Item(QMenu* menu, const QString& nom, const QString& caption,
                              void (FinestraSarvel::*handler)()) {
  return ItemFn(menu, nom, caption, [this, handler] { (this->*handler)(); });
}

template <typename F>
QAction* FinestraSarvel::ItemFn(QMenu* menu, const QString& nom, const QString& caption, F f) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(nom);
  connect(a, &QAction::triggered, this, [this, f] {
    f();
    Sincronitza();
  });
  accions_[nom] = a;
  return a;
}

void FinestraSarvel::CreaMenus() {
  auto menu = [&](const QString& nom, const QString& caption) {
    QMenu* m = menuBar()->addMenu(caption);
    m->setObjectName(nom);
    menus_[nom] = m;
    return m;
  };
  Simulation& s = *sim_;

  QMenu* arxiu = menu(QStringLiteral("mnuArxiu"), QStringLiteral("&Arxiu"));
  ItemFn(arxiu, QStringLiteral("ArxiuText"), QStringLiteral("Document de text"),
         [this] { exportacions_.DocumentText(Q(sim_->TextExportacio())); });
  QMenu* informe = arxiu->addMenu(QStringLiteral("Elaboració d'informe (Word)"));
  ItemFn(informe, QStringLiteral("ArxiuInformExem"), QStringLiteral("Exemple"),
         [this] { exportacions_.Exemple(); });
  ItemFn(informe, QStringLiteral("ArxiuInformFitxa"), QStringLiteral("Fitxa per emplenar"),
         [this] { exportacions_.Fitxa(); });
  ItemFn(arxiu, QStringLiteral("ArxiuExcel"), QStringLiteral("Gràfiques Excel"),
         [this] { exportacions_.GrafiquesExcel(Q(sim_->TextExportacio()), sim_->Reaccio()); });
  ItemFn(arxiu, QStringLiteral("ArxiuRegistre"), QStringLiteral("Desar el registre (CSV)…"), [this] { DesaRegistre(); });
  ItemFn(arxiu, QStringLiteral("ArxiuGrafica"), QStringLiteral("Desar la gràfica…"), [this] { DesaGrafica(); });
  ItemFn(arxiu, QStringLiteral("ArxiuDesaSituacio"), QStringLiteral("Desar la situació…"), [this] { DesaSituacio(); });
  ItemFn(arxiu, QStringLiteral("ArxiuObreSituacio"), QStringLiteral("Obrir una situació…"), [this] { ObreSituacioTriada(); });
  ItemFn(arxiu, QStringLiteral("ArxiuSortir"), QStringLiteral("Sortir"), [] { QApplication::exit(0); });

  QMenu* accions = menu(QStringLiteral("mnuAccions"), QStringLiteral("A&ccions"));
  ItemFn(accions, QStringLiteral("AccionsInici"), QStringLiteral("Tornar a situació inicial"), [&s] { s.AccionsInici(); });
  // F5 and F6: keys no text box uses, and no item of the menus has.
  QAction* congelar =
      ItemFn(accions, QStringLiteral("AccionsCongelar"), QStringLiteral("Congelar imatge"), [&s] { s.AccionsCongelar(); });
  congelar->setShortcut(QKeySequence(Qt::Key_F5));
  // The window holds it too, so F5 also freezes the demonstration, whose "Accions" menu is off.
  addAction(congelar);
  ItemFn(accions, QStringLiteral("AccionsPas"), QStringLiteral("Avançar un pas"), [&s] { s.AccionsPas(); })
      ->setShortcut(QKeySequence(Qt::Key_F6));
  ItemFn(accions, QStringLiteral("AccionsMarcar"), QStringLiteral("Marcar/Desmarcar partícules"), [&s] { s.AccionsMarcar(); })
      ->setCheckable(true);

  QMenu* eines = menu(QStringLiteral("mnuEines"), QStringLiteral("&Eines"));
  QMenu* nombre = eines->addMenu(QStringLiteral("Nombre de partícules"));
  ItemFn(nombre, QStringLiteral("EinesNPPre"), QStringLiteral("Predeterminat"), [&s] { s.EinesNPPre(); });
  ItemFn(nombre, QStringLiteral("EinesNPA"), QStringLiteral("Augmentar"), [&s] { s.EinesNPA(); });
  ItemFn(nombre, QStringLiteral("EinesNPD"), QStringLiteral("Disminuir"), [&s] { s.EinesNPD(); });
  QMenu* diametre = eines->addMenu(QStringLiteral("Diàmetre"));
  ItemFn(diametre, QStringLiteral("EinesDiamPre"), QStringLiteral("Predeterminat"), [&s] { s.EinesDiamPre(); });
  ItemFn(diametre, QStringLiteral("EinesDiam15"), QStringLiteral("1,5:1"), [&s] { s.EinesDiam15(); });
  QMenu* afinar = diametre->addMenu(QStringLiteral("Afinar"));
  ItemFn(afinar, QStringLiteral("EinesDiamAfAu"), QStringLiteral("(+)"), [&s] { s.EinesDiamAfAu(); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  ItemFn(afinar, QStringLiteral("EinesDiamAfDi"), QStringLiteral("(-)"), [&s] { s.EinesDiamAfDi(); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  ItemFn(eines, QStringLiteral("EinesCrono"), QStringLiteral("Cronòmetre"), [&s] { s.EinesCrono(); });
  ItemFn(eines, QStringLiteral("EinesVel"), QStringLiteral("Velocitat del procés"), [&s] { s.EinesVel(); });
  for (const char* nom : {"EinesNPPre", "EinesNPA", "EinesNPD", "EinesDiamPre", "EinesDiam15", "EinesVel"}) {
    accions_[QLatin1String(nom)]->setCheckable(true);
  }

  QMenu* reaccions = menu(QStringLiteral("mnuReaccions"), QStringLiteral("&Tipus de reaccions:"));
  for (const ItemMenuReaccio& item : kMenuReaccions) {
    if (!item.ofert) continue;
    const std::string codi(item.nom);
    ItemFn(reaccions, Q(codi), QString::fromUtf8(item.caption.data(), static_cast<int>(item.caption.size())),
           [&s, codi] { s.SeleccionaReaccio(codi); });
  }

  QMenu* condicions = menu(QStringLiteral("mnuCondicions"), QStringLiteral("Con&dicions de reacció"));
  ItemFn(condicions, QStringLiteral("CompoIni"), QStringLiteral("Composició inicial"), [&s] { s.CompoIni(); });
  QMenu* constant = condicions->addMenu(QStringLiteral("Constant d'equilibri"));
  constant->setObjectName(QStringLiteral("CondiEqui"));
  const std::pair<const char*, ItemK> items[] = {{"K001", ItemK::K001}, {"K1", ItemK::K1}, {"K100", ItemK::K100}};
  for (const auto& [nom, item] : items) {
    const ItemK k = item;
    ItemFn(constant, QLatin1String(nom), QString(), [&s, k] { s.ClickK(k); })->setCheckable(true);
  }
  ItemFn(condicions, QStringLiteral("CondiTornar"), QStringLiteral("......Tornar a Tipus de reacció"),
         [&s] { s.CondiTornar(); });

  QMenu* cine = menu(QStringLiteral("mnuCine"), QStringLiteral("Ci&nètica"));
  QMenu* dades = cine->addMenu(QStringLiteral("Adquirir dades cinètiques"));
  ItemFn(dades, QStringLiteral("CineDadesCrono"), QStringLiteral("Amb el cronòmetre"), [&s] { s.CineCrono(); });
  const std::pair<const char*, float> intervals[] = {{"CineDades05", 0.5f}, {"CineDades1", 1}, {"CineDades2", 2},
                                                     {"CineDades5", 5},     {"CineDades10", 10}};
  const char* const captions[] = {"Cada 0,5 segons", "    \"      1 segon", "    \"      2 segons",
                                  "    \"      5 segons", "    \"    10 segons"};
  for (int k = 0; k < 5; ++k) {
    const float v = intervals[k].second;
    ItemFn(dades, QLatin1String(intervals[k].first), QString::fromUtf8(captions[k]), [&s, v] { s.CineInterval(v); });
  }
  ItemFn(cine, QStringLiteral("CineNoDades"), QStringLiteral("......Aturar presa de dades"), [&s] { s.CineNoDades(); });
  ItemFn(cine, QStringLiteral("CineEsborrar"), QStringLiteral("......Esborrar dades"), [&s] { s.CineEsborrar(); });

  // Disturbing a running equilibrium: the amounts, the volume and, for the ten real reactions,
  // the temperature. The species' items are named after A .. D and captioned for the reaction.
  QMenu* pertorbacions = menu(QStringLiteral("mnuPertorbacions"), QStringLiteral("&Pertorbacions"));
  QMenu* afegir = pertorbacions->addMenu(QStringLiteral("Afegir partícules"));
  afegir->setObjectName(QStringLiteral("mnuAfegir"));
  menus_[QStringLiteral("mnuAfegir")] = afegir;
  QMenu* treure = pertorbacions->addMenu(QStringLiteral("Treure partícules"));
  treure->setObjectName(QStringLiteral("mnuTreure"));
  menus_[QStringLiteral("mnuTreure")] = treure;
  for (int k = 0; k < 4; ++k) {
    const auto e = static_cast<Especie>(k);
    const QString lletra(QLatin1Char(static_cast<char>('A' + k)));
    ItemFn(afegir, QStringLiteral("PertAfegir") + lletra, QString(), [this, e] { CanviQuantitat(e, kPasQuantitat); });
    ItemFn(treure, QStringLiteral("PertTreure") + lletra, QString(),
           [this, e] { CanviQuantitat(e, -std::min(kPasQuantitat, sim_->Motor().Nombre(e))); });
  }
  QMenu* volum = pertorbacions->addMenu(QStringLiteral("Volum"));
  volum->setObjectName(QStringLiteral("mnuVolum"));
  menus_[QStringLiteral("mnuVolum")] = volum;
  ItemFn(volum, QStringLiteral("PertComprimir"), QStringLiteral("Comprimir (V × ½)"), [&s] { s.CanviVolum(s.Volum() / 2); });
  ItemFn(volum, QStringLiteral("PertExpandir"), QStringLiteral("Expandir (V × 2)"), [&s] { s.CanviVolum(s.Volum() * 2); });
  ItemFn(volum, QStringLiteral("PertVolumInicial"), QStringLiteral("Volum inicial (V = 1)"), [&s] { s.CanviVolum(1); });
  volum->addSeparator();
  ItemFn(volum, QStringLiteral("PertVolumAra"), QString(), [] {})->setEnabled(false);
  QMenu* temperatura = pertorbacions->addMenu(QStringLiteral("Temperatura"));
  temperatura->setObjectName(QStringLiteral("mnuTemperatura"));
  menus_[QStringLiteral("mnuTemperatura")] = temperatura;
  ItemFn(temperatura, QStringLiteral("PertEscalfar"), QStringLiteral("Escalfar 50 K"),
         [&s] { s.CanviTemperatura(s.Temperatura() + 50); });
  ItemFn(temperatura, QStringLiteral("PertRefredar"), QStringLiteral("Refredar 50 K"),
         [&s] { s.CanviTemperatura(s.Temperatura() - 50); });
  ItemFn(temperatura, QStringLiteral("PertTempInicial"), QStringLiteral("Temperatura inicial (298,15 K)"),
         [&s] { s.CanviTemperatura(kTemperaturaInicial); });
  temperatura->addSeparator();
  ItemFn(temperatura, QStringLiteral("PertTempAra"), QString(), [] {})->setEnabled(false);

  // Keys for the disturbances, which the buttons' tooltips show; the window holds the items too,
  // so their keys work whatever menu is open or greyed.
  for (int k = 0; k < 4; ++k) {
    const QString lletra(QLatin1Char(static_cast<char>('A' + k)));
    Accio(QStringLiteral("PertAfegir") + lletra)->setShortcut(QKeySequence(Qt::CTRL | (Qt::Key_1 + k)));
    Accio(QStringLiteral("PertTreure") + lletra)->setShortcut(QKeySequence(Qt::ALT | (Qt::Key_1 + k)));
  }
  Accio(QStringLiteral("PertComprimir"))->setShortcut(QKeySequence(Qt::Key_F7));
  Accio(QStringLiteral("PertExpandir"))->setShortcut(QKeySequence(Qt::Key_F8));
  Accio(QStringLiteral("PertVolumInicial"))->setShortcut(QKeySequence(Qt::Key_F9));
  Accio(QStringLiteral("PertEscalfar"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
  Accio(QStringLiteral("PertRefredar"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
  for (const char* nom : {"PertAfegirA", "PertAfegirB", "PertAfegirC", "PertAfegirD", "PertTreureA", "PertTreureB",
                          "PertTreureC", "PertTreureD", "PertComprimir", "PertExpandir", "PertVolumInicial",
                          "PertEscalfar", "PertRefredar"}) {
    addAction(Accio(QLatin1String(nom)));
  }

  QMenu* finestra = menu(QStringLiteral("mnuFinestra"), QStringLiteral("&Finestra"));
  const std::pair<const char*, const char*> documents[] = {{"FinPre", "Presentació"},
                                                           {"FinTeo", "Introducció teòrica"},
                                                           {"FinProp", "Propostes de treball"},
                                                           {"FinGuia", "Guia didàctica"}};
  const char* const fitxers[] = {"Presentacio_Sarvel.pdf", "T_Sarvel.pdf", "P_Sarvel.pdf", "G_Sarvel.pdf"};
  for (int k = 0; k < 4; ++k) {
    const QString fitxer = QLatin1String(fitxers[k]);
    ItemFn(finestra, QLatin1String(documents[k].first), QString::fromUtf8(documents[k].second),
           [this, fitxer] { ObreDocument(fitxer); });
  }

  finestra->addSeparator();
  QAction* grafica = ItemFn(finestra, QStringLiteral("FinGrafica"), QStringLiteral("Gràfica en directe"), [this] {
    MostraGrafica(Accio(QStringLiteral("FinGrafica"))->isChecked());
  });
  grafica->setCheckable(true);
  // The class view: F11 enters and leaves it, Esc leaves it.
  QAction* classe = ItemFn(finestra, QStringLiteral("FinClasse"), QStringLiteral("Vista de classe"),
                           [this] { FixaVistaClasse(Accio(QStringLiteral("FinClasse"))->isChecked()); });
  classe->setCheckable(true);
  classe->setShortcut(QKeySequence(Qt::Key_F11));
  addAction(classe);
  QAction* surt = new QAction(this);
  surt->setObjectName(QStringLiteral("SurtClasse"));
  surt->setShortcut(QKeySequence(Qt::Key_Escape));
  surt->setEnabled(false);   // Esc is the class view's only
  connect(surt, &QAction::triggered, this, [this] { FixaVistaClasse(false); });
  addAction(surt);

  QAction* ajuda = menuBar()->addAction(QStringLiteral("A&juda"));
  ajuda->setObjectName(QStringLiteral("mnuAjuda"));
  connect(ajuda, &QAction::triggered, this, &FinestraSarvel::Ajuda);
  accions_[QStringLiteral("mnuAjuda")] = ajuda;

  for (auto& [nom, a] : accions_) a->setObjectName(nom);
}

QAction* FinestraSarvel::Accio(const QString& nom) const {
  const auto it = accions_.find(nom);
  return it == accions_.end() ? nullptr : it->second;
}

QMenu* FinestraSarvel::Menu(const QString& nom) const {
  const auto it = menus_.find(nom);
  return it == menus_.end() ? nullptr : it->second;
}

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

  // Menus.
  menus_.at(QStringLiteral("mnuAccions"))->setEnabled(p.mnuAccions);
  menus_.at(QStringLiteral("mnuEines"))->setEnabled(p.mnuEines);
  menus_.at(QStringLiteral("mnuReaccions"))->setEnabled(p.mnuReaccions);
  menus_.at(QStringLiteral("mnuCondicions"))->setEnabled(p.mnuCondicions);
  menus_.at(QStringLiteral("mnuCine"))->setEnabled(p.mnuCine);
  for (auto& [nom, m] : menus_) m->menuAction()->setEnabled(m->isEnabled());
  Accio(QStringLiteral("ArxiuExcel"))->setEnabled(p.arxiuExcel);
  Accio(QStringLiteral("CineDadesCrono"))->setEnabled(p.cineDadesCrono);
  for (const char* nom : {"CineDades05", "CineDades1", "CineDades2", "CineDades5", "CineDades10"}) {
    Accio(QLatin1String(nom))->setEnabled(p.cineIntervals);
  }
  const char* const ks[3] = {"K001", "K1", "K100"};
  for (std::size_t k = 0; k < 3; ++k) {
    QAction* a = Accio(QLatin1String(ks[k]));
    a->setChecked(p.kMarcat[k]);
    a->setText(Q(p.kCaption[k]));
  }
  Accio(QStringLiteral("EinesNPPre"))->setChecked(p.einesNPPre);
  Accio(QStringLiteral("EinesNPA"))->setChecked(p.einesNPA);
  Accio(QStringLiteral("EinesNPD"))->setChecked(p.einesNPD);
  Accio(QStringLiteral("EinesNPA"))->setEnabled(p.einesNPAEnabled);
  Accio(QStringLiteral("EinesNPD"))->setEnabled(p.einesNPDEnabled);
  Accio(QStringLiteral("EinesDiamPre"))->setChecked(p.einesDiamPre);
  Accio(QStringLiteral("EinesDiam15"))->setChecked(p.einesDiam15);
  Accio(QStringLiteral("EinesVel"))->setChecked(p.einesVel);
  Accio(QStringLiteral("AccionsCongelar"))->setText(Q(p.accionsCongelar));
  Accio(QStringLiteral("AccionsPas"))->setEnabled(!p.tmrRellotge);
  SincronitzaPertorbacions();
  Accio(QStringLiteral("AccionsMarcar"))->setChecked(p.accionsMarcar);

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

void FinestraSarvel::TickRellotge() {
  // A timer event can come late (the event loop wakes to the millisecond, and painting takes its
  // turn); the ticks that fell due meanwhile run now, up to a painted frame's worth, so the
  // process keeps the pace the timer's period sets, without running ahead of it.
  const double ara_s = clock_->Now();
  // Ticks due by now, counting a tick due once half its period has passed, so that a timer
  // event a little early still ticks.
  const double transcorregut = (ara_s - ritmeInici_) * 1000;
  const auto deguts = static_cast<qint64>(std::floor((transcorregut + ritmePeriode_ / 2) / ritmePeriode_));
  int ara = static_cast<int>(std::clamp<qint64>(deguts - ticksRitme_, 0, kMaxTicksPerEvent));
  if (deguts - ticksRitme_ > kMaxTicksPerEvent) ticksRitme_ = deguts - ara;   // too far behind: let it go
  const int mostrat = sim_->textDadesMostrat();
  const int fets = ara;
  for (; ara > 0 && tmrRellotge_.isActive(); --ara) {
    ++ticks_;
    ++ticksTotals_;
    ++ticksRitme_;
    sim_->Tick();
  }
  // Counts and the table change only with events and samples; the picture is repainted once for
  // every timer event that moved the particles (at most 64 a second, the timer's own pace).
  if (sim_->comptesEscrits() != comptesMostrats_) {
    comptesMostrats_ = sim_->comptesEscrits();
    for (std::size_t k = 0; k < 5; ++k) Text(txt_[k], Q(sim_->pantalla().txt[k]));
  }
  if (sim_->textDadesMostrat() != mostrat) MostraDades();
  if (fets > 0) {
    MostraQK();
    SegueixGrafica();
  }
  // A lap recorded by the tick restarts the stopwatch.
  if (sim_->crono().enMarxa != crono_.isActive()) Sincronitza();
  if (fets > 0) caja_->update();
}

// The pace counts ticks from now, at the period of the interval the model asks for.
void FinestraSarvel::IniciaRitme() {
  ritmeInici_ = clock_->Now();
  ritmePeriode_ = PeriodeRellotgeMs(std::max(intervalDemanat_, 1));
  ticksRitme_ = 0;
}

// The disturbances' items: enabled where they can act, the species' items captioned for the
// reaction ("+10 NO₂", "−10 N₂O₄", fewer when fewer are left) and shown only for its species.
void FinestraSarvel::SincronitzaPertorbacions() {
  const Simulation& s = *sim_;
  const bool run = s.RunEnMarxa();
  QMenu* pertorbacions = menus_.at(QStringLiteral("mnuPertorbacions"));
  pertorbacions->setEnabled(run);
  pertorbacions->menuAction()->setEnabled(run);
  for (int k = 0; k < 4; ++k) {
    const auto e = static_cast<Especie>(k);
    const QString lletra(QLatin1Char(static_cast<char>('A' + k)));
    const bool te = k < s.EspeciesActuals();
    const QString formula = GraficaDirecte::Subindexs(QString::fromStdString(s.Etiqueta(e)));
    QAction* afegir = Accio(QStringLiteral("PertAfegir") + lletra);
    afegir->setVisible(te);
    afegir->setEnabled(te && s.PotAfegir(e, kPasQuantitat));
    afegir->setText(QStringLiteral("+%1 %2").arg(kPasQuantitat).arg(formula));
    const int treure = std::min(kPasQuantitat, s.Motor().Nombre(e));
    QAction* treu = Accio(QStringLiteral("PertTreure") + lletra);
    treu->setVisible(te);
    treu->setEnabled(te && treure > 0 && s.PotTreure(e, treure));
    treu->setText(QStringLiteral("−%1 %2").arg(treure > 0 ? treure : kPasQuantitat).arg(formula));
    barra_->CanviaText(afegir, QStringLiteral("+%1 %2").arg(kPasQuantitat).arg(formula),
                       QStringLiteral("Afegeix %1 partícules de %2").arg(kPasQuantitat).arg(formula));
    barra_->CanviaText(treu, QStringLiteral("−%1 %2").arg(kPasQuantitat).arg(formula),
                       QStringLiteral("Treu %1 partícules de %2").arg(kPasQuantitat).arg(formula));
  }
  const double v = s.Volum();
  Accio(QStringLiteral("PertComprimir"))->setEnabled(run && v > kVolumMinim);
  Accio(QStringLiteral("PertExpandir"))->setEnabled(run && v < kVolumMaxim);
  Accio(QStringLiteral("PertVolumInicial"))->setEnabled(run && v != 1);
  Accio(QStringLiteral("PertVolumAra"))->setText(QStringLiteral("Ara: V = ") + Q(NombreCatala(v)));

  const bool t = s.TemperaturaDisponible();
  menus_.at(QStringLiteral("mnuTemperatura"))->menuAction()->setEnabled(t);
  const double k = s.Temperatura();
  Accio(QStringLiteral("PertEscalfar"))->setEnabled(t && k < kTemperaturaMaxima);
  Accio(QStringLiteral("PertRefredar"))->setEnabled(t && k > kTemperaturaMinima);
  Accio(QStringLiteral("PertTempInicial"))->setEnabled(t && k != kTemperaturaInicial);
  Accio(QStringLiteral("PertTempAra"))->setText(
      QStringLiteral("Ara: %1 K (%2 °C)").arg(Q(TextTemperatura(k)), Q(TextTemperatura(k - 273.15))));
  // The temperature's buttons only for the reactions that have one.
  const bool real = EntalpiaReaccio(s.Reaccio()).has_value();
  for (const char* nom : {"PertEscalfar", "PertRefredar"}) Accio(QLatin1String(nom))->setVisible(real);
  barra_->Sincronitza();
  Mostra(barra_, run && (classe_ || barraAlCostat_));
}

// ---- The disturbance buttons and the class view ----------------------------------------------

void FinestraSarvel::CreaBarra() {
  barra_ = new BarraPertorbacions(centre_);
  for (int k = 0; k < 4; ++k) {
    const QString lletra(QLatin1Char(static_cast<char>('A' + k)));
    barra_->Afegeix(Accio(QStringLiteral("PertAfegir") + lletra), QStringLiteral("+10"), QStringLiteral("Afegeix 10 partícules"));
  }
  for (int k = 0; k < 4; ++k) {
    const QString lletra(QLatin1Char(static_cast<char>('A' + k)));
    barra_->Afegeix(Accio(QStringLiteral("PertTreure") + lletra), QStringLiteral("−10"), QStringLiteral("Treu 10 partícules"));
  }
  barra_->Afegeix(Accio(QStringLiteral("PertComprimir")), QStringLiteral("V × ½"), QStringLiteral("Comprimeix la caixa a la meitat del volum"));
  barra_->Afegeix(Accio(QStringLiteral("PertExpandir")), QStringLiteral("V × 2"), QStringLiteral("Expandeix la caixa al doble del volum"));
  barra_->Afegeix(Accio(QStringLiteral("PertVolumInicial")), QStringLiteral("V = 1"), QStringLiteral("Torna al volum inicial"));
  barra_->Afegeix(Accio(QStringLiteral("PertEscalfar")), QStringLiteral("+50 K"), QStringLiteral("Escalfa 50 K"));
  barra_->Afegeix(Accio(QStringLiteral("PertRefredar")), QStringLiteral("−50 K"), QStringLiteral("Refreda 50 K"));
  barra_->hide();
}

// Beside the layout, under the docked graph, where the window leaves room for the buttons below it.
void FinestraSarvel::ColocaBarra() {
  if (classe_) return;
  const QRect g = grafica_->geometry();
  const int pixels = std::max(12, PxV(200 * sim_->mides().EscalaPantalla));
  const int alt = barra_->Disposa(g.width(), pixels);
  barraAlCostat_ = GraficaAlCostat() && alt > 0 && g.bottom() + 8 + alt <= centre_->height() - 8;
  barra_->move(g.left(), g.bottom() + 8);
  Mostra(barra_, barraAlCostat_ && sim_->RunEnMarxa());
}

int FinestraSarvel::PixelsTextClasse() const {
  const double u = std::min(centre_->width() / 1920.0, centre_->height() / 1050.0);
  return std::max(10, static_cast<int>(std::lround(26 * u)));
}

void FinestraSarvel::FixaVistaClasse(bool classe) {
  Accio(QStringLiteral("FinClasse"))->setChecked(classe);
  findChild<QAction*>(QStringLiteral("SurtClasse"))->setEnabled(classe);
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
  const Pantalla& p = s.pantalla();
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
  const bool barraK = p.hScrollKVisible;
  if (barraK) altCaixa -= 3 * px + 2 * m;
  // The box picture's size at view 1, pixels.
  const BoxGeometry& g = s.Motor().Caixa();
  const double ample1 = g.CajaWidth / 15.0, alt1 = g.CajaHeight / 15.0;
  if (ample1 > 0 && alt1 > 0) {
    const double v = std::min((ampleEsquerra - 2 * m) / ample1, altCaixa / alt1);
    caja_->FixaVista(v, (EsPerfil() ? 1.0 : s.mides().EscalaPantalla) * v);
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
  const int altQK = px * 4;
  const int altGrafica = std::max(4 * px, baix - y - altComptes - altQK - 2 * m);
  grafica_->setGeometry(x0, y, ample, altGrafica);
  // The graph's text as large as the rest (its scale 1 is 16 px text).
  grafica_->FixaEscala(px / 16.0);
  y += altGrafica + m;

  // The composition comes back while it is being typed: in place of the counts.
  if (p.frmCompoIniVisible && !run) {
    frmCompoIni_->move(x0, y);
    frmCompoIni_->raise();
  } else {
    frmCompoIni_->hide();
  }
  QFont gran = txt_[0]->font();
  gran.setPixelSize(px);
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
  lblQK_->setFont(gran);
  lblQK_->setGeometry(x0, y, ample, std::max(altQK, baix - y));
}

// Particles added or removed from the menu. A box too full for them says so; nothing changes.
void FinestraSarvel::CanviQuantitat(Especie e, int n) {
  if (n == 0) return;
  if (sim_->CanviQuantitat(e, n) != Simulation::Quantitat::SenseLloc) return;
  auto* avis = new QMessageBox(QMessageBox::Information, QStringLiteral("Sarvel"),
                               QStringLiteral("No hi ha lloc a la caixa per a %1 partícules més de %2.")
                                   .arg(n)
                                   .arg(GraficaDirecte::Subindexs(QString::fromStdString(sim_->Etiqueta(e)))),
                               QMessageBox::Ok, this);
  avis->setAttribute(Qt::WA_DeleteOnClose);
  avis->setObjectName(QStringLiteral("AvisSenseLloc"));
  avis->open();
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
  const int dreta = PxV(15360 * sim_->mides().EscalaPantalla) + 8;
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
  Accio(QStringLiteral("FinGrafica"))->setChecked(GraficaMostrada() && (hiCap || FinestraGrafica()->isVisible()));
}

QWidget* FinestraSarvel::FinestraGrafica() {
  if (!frmGrafica_) {
    auto* finestra = new QWidget(this, Qt::Window);
    finestra->setWindowTitle(QStringLiteral("Gràfica en directe"));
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
    Accio(QStringLiteral("FinGrafica"))->setChecked(false);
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

// New rows of the run's record go to the graph; a new run starts it again; a change of the
// constant between two rows is marked.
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
  }
  // The start of data taking: the kinetic table's time 0 on the run's time axis.
  for (const auto& inicis = r.InicisDades(); inicisGrafica_ < inicis.size(); ++inicisGrafica_) {
    grafica_->Marca(inicis[inicisGrafica_], QStringLiteral("Inici de dades"));
  }
}

// "Desar la gràfica…": the whole run as a PNG picture of the size chosen with the file type
// (1920 × 1080 first) or as an SVG drawing, titled with the reaction, the constant and the date.
void FinestraSarvel::DesaGrafica() {
  const QString carpeta = exportacions_.Carpeta();
  QDir().mkpath(carpeta);
  const QSize mides[] = {{1920, 1080}, {3840, 2160}, {1280, 720}, {1920, 1080}};
  const QStringList tipus = {QStringLiteral("Imatge PNG de 1920 × 1080 (*.png)"), QStringLiteral("Imatge PNG de 3840 × 2160 (*.png)"),
                             QStringLiteral("Imatge PNG de 1280 × 720 (*.png)"), QStringLiteral("Dibuix SVG (*.svg)")};
  const FitxerTriat triat = triaFitxer_(carpeta + QStringLiteral("/Grafica.png"), tipus);
  QString fitxer = triat.fitxer;
  if (fitxer.isEmpty()) return;
  if (QFileInfo(fitxer).suffix().isEmpty()) fitxer += triat.tipus == 3 ? QStringLiteral(".svg") : QStringLiteral(".png");
  const QSize mida = mides[std::clamp(triat.tipus, 0, 3)];
  if (!grafica_->Desa(fitxer, mida, TitolGrafica()) && avis_) avis_(fitxer);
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
  QString titol = equacio;
  if (!titol.isEmpty()) titol += QStringLiteral(" — ");
  titol += QStringLiteral("K = ") + Q(NombreCatala(s.Motor().Regla().ConstantK));
  if (s.TemperaturaDisponible()) titol += QStringLiteral(" a ") + Q(TextTemperatura(s.Temperatura())) + QStringLiteral(" K");
  return titol + QStringLiteral(" — ") + QLocale(QLocale::Catalan).toString(QDate::currentDate(), QStringLiteral("d/M/yyyy"));
}

// "Desar el registre (CSV)…": the run so far, to a file the user chooses, written whole.
void FinestraSarvel::DesaRegistre() {
  const QString carpeta = exportacions_.Carpeta();
  QDir().mkpath(carpeta);
  // First the form a spreadsheet set up for Catalan reads as numbers (decimal comma, fields
  // separated by ';'), then the one other programs read.
  const FitxerTriat triat = triaFitxer_(carpeta + QStringLiteral("/Registre.csv"),
                                        {QStringLiteral("Full de càlcul en català: coma decimal i punt i coma (*.csv)"),
                                         QStringLiteral("Valors separats per comes, amb punt decimal (*.csv)")});
  const QString& fitxer = triat.fitxer;
  if (fitxer.isEmpty()) return;
  const auto format = triat.tipus == 1 ? RegistreRun::FormatCsv::Punt : RegistreRun::FormatCsv::Coma;
  std::string error;
  if (!common::WriteFileReplacing(std::filesystem::path(QFile::encodeName(fitxer).toStdString()),
                                  sim_->Registre().Csv(format), error)) {
    if (avis_) avis_(fitxer);
  }
}

void FinestraSarvel::Estadistiques() {
  const double demanats = tmrRellotge_.isActive() ? TicksPerSegon(intervalDemanat_) : 0;
  std::fprintf(stderr, "sarvel: %d ticks/s (asked %.3g/s), %d frames/s\n", ticks_, demanats, caja_->FramesPintats());
  ticks_ = 0;
}

// ---- Prepared runs ---------------------------------------------------------------------------

bool FinestraSarvel::ObreSituacio(const Situacio& situacio) {
  if (!AplicaSituacio(*sim_, situacio)) return false;
  Sincronitza();
  return true;
}

// "Desar la situació…": the present run as a small text file that "Obrir una situació…", the
// command line or a double click on it opens again.
void FinestraSarvel::DesaSituacio() {
  const Situacio situacio = SituacioActual(*sim_);
  if (situacio.reaccio.empty()) {
    if (missatge_) {
      missatge_(QStringLiteral("Encara no hi ha cap reacció en marxa per desar: trieu una reacció i valideu-ne la composició."));
    }
    return;
  }
  const QString carpeta = exportacions_.Carpeta();
  QDir().mkpath(carpeta);
  QString fitxer =
      triaFitxer_(carpeta + QStringLiteral("/Situacio.sarvel"), {QStringLiteral("Situació de Sarvel (*.sarvel)")}).fitxer;
  if (fitxer.isEmpty()) return;
  if (QFileInfo(fitxer).suffix().isEmpty()) fitxer += QStringLiteral(".sarvel");
  std::string error;
  if (!common::WriteFileReplacing(std::filesystem::path(QFile::encodeName(fitxer).toStdString()),
                                  EscriuSituacio(situacio), error)) {
    if (avis_) avis_(fitxer);
  }
}

void FinestraSarvel::ObreSituacioTriada() {
  // The folder must exist, or the dialog takes its name for a file's.
  const QString carpeta = exportacions_.Carpeta();
  QDir().mkpath(carpeta);
  const QString fitxer = triaObrir_ ? triaObrir_(carpeta) : QString();
  if (!fitxer.isEmpty()) ObreFitxerSituacio(fitxer);
}

bool FinestraSarvel::ObreFitxerSituacio(const QString& fitxer) {
  // A situation is a few lines: anything much larger is not one, and is not read whole.
  constexpr qint64 kMida = 64 * 1024;
  auto diu = [&](const QString& causa) {
    if (missatge_) missatge_(QStringLiteral("No s'ha pogut obrir la situació\n%1\n%2").arg(QDir::toNativeSeparators(fitxer), causa));
    return false;
  };
  QFile f(fitxer);
  if (!QFileInfo(fitxer).isFile()) return diu(QStringLiteral("No és un fitxer."));
  if (!f.open(QIODevice::ReadOnly)) return diu(f.errorString());
  const QByteArray dades = f.read(kMida + 1);
  if (dades.size() > kMida) return diu(QStringLiteral("El fitxer és massa gran per ser una situació de Sarvel."));
  const LecturaSituacio lectura = LlegeixSituacio(std::string_view(dades.constData(), static_cast<std::size_t>(dades.size())));
  if (!lectura.situacio) return diu(Q(lectura.error));
  if (!ObreSituacio(*lectura.situacio)) return diu(QStringLiteral("La situació no es pot aplicar."));
  return true;
}

}  // namespace sarvel::shell
