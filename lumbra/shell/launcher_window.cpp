#include "lumbra/shell/launcher_window.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QIcon>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/particle_number_file.h"
#include "common/twips.h"
#include "lumbra/shell/gas_widget.h"
#include "shells/qt_text.h"

namespace lumbra::shell {

using shells::Tq;

namespace {

const QColor kBlau(0, 0, 255);

// The folder that holds "Arxius_models": the working directory, or beside the launcher.
QString Base() {
  if (QDir::current().exists(QStringLiteral("Arxius_models"))) return QDir::currentPath();
  return QCoreApplication::applicationDirPath();
}

// The pointer of the whole application: it overrides the pointers of single elements.
void Punter(const QCursor& cursor) {
  if (QGuiApplication::overrideCursor()) {
    QGuiApplication::changeOverrideCursor(cursor);
  } else {
    QGuiApplication::setOverrideCursor(cursor);
  }
}

// The pointing hand of the window icon, with its finger tip as the hot spot.
QCursor Ma() {
  const QPixmap ma(Base() + QStringLiteral("/Arxius_models/Ma.png"));
  return ma.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(ma, 13, 2);
}

// The window's font, which the menu bar takes too: 12 points at scale 1.
QFont FontFinestra(double escala) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(12 * escala);
  return f;
}

// The picture variants in the data folder and the scale each was drawn at.
struct Variant {
  const char* sufix;
  double escala;
};
constexpr Variant kVariants[] = {{"800", 0.78125}, {"", 1.0}, {"1152", 1.125}};

// The menu bar's and the menu's spacings and item margins at the layout's scale: the style gives
// them in pixels for scale 1, so with only the font scaled the items would crowd together.
class EstilMenus : public QProxyStyle {
 public:
  explicit EstilMenus(QObject* parent) : QProxyStyle(QApplication::style()->name()) { setParent(parent); }
  void FixaEscala(double escala) { escala_ = escala; }

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
      case PM_MenuBarItemSpacing:
      case PM_MenuBarHMargin:
      case PM_MenuBarVMargin:
      case PM_MenuHMargin:
      case PM_MenuVMargin:
        return static_cast<int>(std::lround(base * escala_));
      default:
        return base;
    }
  }
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget) const override {
    const QSize base = QProxyStyle::sizeFromContents(type, option, contents, widget);
    if (type != CT_MenuBarItem && type != CT_MenuItem) return base;
    const QSize marges = base - contents;
    return contents + QSize(static_cast<int>(std::lround(marges.width() * escala_)),
                            static_cast<int>(std::lround(marges.height() * escala_)));
  }

 private:
  double escala_ = 1.0;
};

}  // namespace

// The window's surface: its colour and the water photograph from the top left (none when the
// file is missing). On a profile screen the photograph is drawn at its natural size, as laid
// out; elsewhere it is scaled smoothly, by at least the layout's scale, to cover the whole
// surface. Soft ripples lose nothing by the enlargement.
class Superficie : public QWidget {
 public:
  explicit Superficie(QWidget* parent)
      : QWidget(parent), aigua_(Base() + QStringLiteral("/Arxius_models/Aigua.jpg")) {
    setMouseTracking(true);
  }
  void FixaEncaix(const common::LayoutFit& encaix) {
    encaix_ = encaix;
    pendent_ = true;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (pendent_) Escala();
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 192, 255));
    p.drawImage(0, 0, escalada_.isNull() ? aigua_ : escalada_);
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    pendent_ = true;
  }

 private:
  // Scaled when next painted, once for every size and scale the surface passes through.
  void Escala() {
    pendent_ = false;
    escalada_ = QImage();
    if (encaix_.profile || aigua_.isNull() || width() <= 0 || height() <= 0) return;
    const double k = std::max({encaix_.scale, width() / double(aigua_.width()), height() / double(aigua_.height())});
    const QRect part = QRectF(0, 0, width() / k, height() / k).toAlignedRect() & aigua_.rect();
    const qreal dpr = devicePixelRatioF();
    escalada_ = aigua_.copy(part).scaled(static_cast<int>(std::ceil(width() * dpr)),
                                         static_cast<int>(std::ceil(height() * dpr)), Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation);
    escalada_.setDevicePixelRatio(dpr);
  }

  QImage aigua_;
  QImage escalada_;   // the photograph covering the surface; null on a profile screen
  bool pendent_ = true;
  common::LayoutFit encaix_{1.0, true};
};

// The hover border of the title and of "Fi " is always reserved, as an empty margin of the
// border's width while the border is not drawn, so the text keeps its place and stays whole when
// the border comes and goes.
void FinestraLlancador::FixaVora(QLabel* l, bool vora) {
  const QFrame::Shape forma = vora ? QFrame::Box : QFrame::NoFrame;
  const int k = vora_;
  if (l->frameShape() == forma && l->lineWidth() == k && l->contentsRect() == l->rect().adjusted(k, k, -k, -k)) return;
  l->setLineWidth(k);
  l->setFrameShape(forma);
  // A frame lies inside the contents margins, so the border takes the margin's place.
  if (vora) {
    l->setFrameRect(l->rect());
  } else {
    l->setContentsMargins(k, k, k, k);
  }
}

FinestraLlancador::FinestraLlancador(common::ScreenProfile profile, const common::Clock& clock,
                                     common::RandomSource& rnd)
    : gas_(GasBox::Tipus::Llancador, clock, rnd), arrencada_(&FinestraLlancador::ArrencaSarvel) {
  setWindowTitle(QStringLiteral("Orvaleta"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  superficie_ = new Superficie(this);
  setCentralWidget(superficie_);
  setFont(FontFinestra(1.0));

  // Labels and bars on the surface; their places, sizes and fonts come from the layout.
  lblSubtitol_ = Etiqueta(Tq("Equilibri químic"), false, false);
  lblSubtitol_->setObjectName(QStringLiteral("lblSubtitol"));
  lblSubtitol_->setCursor(Ma());
  setWindowIcon(QIcon(Base() + QStringLiteral("/Arxius_models/Ma.png")));
  lblTitol_ = Etiqueta(Tq("Model basat en la teoria cineticomolecular"), true, false);
  lblTitol_->setObjectName(QStringLiteral("lblTitol"));
  lblFi_ = Etiqueta(Tq("Fi") + QLatin1Char(' '), false, true);
  lblFi_->setObjectName(QStringLiteral("lblFi"));
  for (QFrame*& b : barres_) {
    b = new QFrame(superficie_);
    b->setObjectName(QStringLiteral("barra"));
    b->setAutoFillBackground(true);
    QPalette pal = b->palette();
    pal.setColor(QPalette::Window, kBlau);
    b->setPalette(pal);
  }

  // The gas box, with its border behind it.
  caja_ = new GasWidget(gas_, QColor(175, 255, 210), superficie_);
  caja_->setObjectName(QStringLiteral("Caja"));
  caja_->setCursor(Qt::CrossCursor);
  caja_->setMouseTracking(true);
  voraCaja_ = new QFrame(superficie_);
  voraCaja_->setFrameShape(QFrame::Box);
  voraCaja_->setAttribute(Qt::WA_TransparentForMouseEvents);
  voraCaja_->lower();

  // The pictures, hidden at first, each with its "Tancar" in front of it.
  auto imatge = [&](const char* nom) {
    auto* l = new QLabel(superficie_);
    l->setObjectName(QLatin1String(nom));
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->hide();
    return l;
  };
  picSobre_ = imatge("picSobre");
  picRecom_ = imatge("picRecom");
  auto tancar = [&](const char* nom, QLabel* pic) {
    auto* b = new QPushButton(QStringLiteral("Tancar"), superficie_);
    b->setObjectName(QLatin1String(nom));
    b->hide();
    connect(b, &QPushButton::clicked, this, [b, pic] {
      b->hide();
      pic->hide();
    });
    return b;
  };
  cmdSobre_ = tancar("cmdSobre", picSobre_);
  cmdRecom_ = tancar("cmdRecom", picRecom_);

  // Menus.
  mnuOpcions_ = menuBar()->addMenu(Tq("&Opcions"));
  mnuOpcions_->setObjectName(QStringLiteral("mnuOpcions"));
  QAction* minim = mnuOpcions_->addAction(QStringLiteral("Minimitzar"));
  minim->setObjectName(QStringLiteral("OpcionsMinim"));
  connect(minim, &QAction::triggered, this, &QWidget::showMinimized);
  remesuraAccio_ = mnuOpcions_->addAction(Tq("Tornar a mesurar"));
  remesuraAccio_->setObjectName(QStringLiteral("OpcionsMesura"));
  remesuraAccio_->setEnabled(false);
  connect(remesuraAccio_, &QAction::triggered, this, [this] {
    if (remesura_) remesura_();
  });
  mnuOpcions_->addSeparator();
  QAction* sortir = mnuOpcions_->addAction(QStringLiteral("Sortir"));
  sortir->setObjectName(QStringLiteral("OpcionsSortir"));
  connect(sortir, &QAction::triggered, this, &FinestraLlancador::Surt);
  QAction* model = menuBar()->addAction(Tq("Equilibri químic"));
  model->setObjectName(QStringLiteral("ModelP"));
  connect(model, &QAction::triggered, this, &FinestraLlancador::IniciaModel);
  QAction* recom = menuBar()->addAction(Tq("Recomanacions d'ús"));
  recom->setObjectName(QStringLiteral("FinRecom"));
  connect(recom, &QAction::triggered, this, &FinestraLlancador::MostraRecomanacions);
  QAction* autor = menuBar()->addAction(Tq("Sobre aquest treball...."));
  autor->setObjectName(QStringLiteral("mnuAutor"));
  connect(autor, &QAction::triggered, this, &FinestraLlancador::MostraSobre);

  for (QWidget* w : {static_cast<QWidget*>(lblSubtitol_), static_cast<QWidget*>(lblFi_), static_cast<QWidget*>(caja_),
                     static_cast<QWidget*>(superficie_)}) {
    w->installEventFilter(this);
    w->setMouseTracking(true);
  }

  avis_ = [this](const QString& error) {
    QMessageBox::warning(this, QStringLiteral("Lumbra"), error, QMessageBox::Ok);
  };

  Disposa({profile.PantallaEscalada ? double(profile.EscalaPantalla) : 1.0, true});

  // The gas: 100 particles, a tick every 50 ms.
  tmrRellotge_.setInterval(50);
  connect(&tmrRellotge_, &QTimer::timeout, this, &FinestraLlancador::TmrRellotge);
  gas_.Create(100);
  tmrRellotge_.start();
  TreuVores();
}

// Every place, size, font and border of the window at the layout's scale. The first time the gas
// box gets its extent; later the gas is scaled with the window, so it is never created anew.
void FinestraLlancador::Disposa(const common::LayoutFit& encaix) {
  const double s = encaix.scale;
  const double anterior = encaix_.scale;
  const bool primera = !dispost_;
  encaix_ = encaix;
  dispost_ = true;
  vora_ = std::max(1, static_cast<int>(std::lround(s)));
  auto px = [s](double twips) { return common::TwipsToPx(twips, s); };

  setFont(FontFinestra(s));
  // The "Opcions" menu opens as a window of its own, which takes the application's menu font, not
  // the window's. On a profile screen the menus keep that font and the application's style
  // untouched; elsewhere both are scaled.
  if (encaix.profile) {
    mnuOpcions_->setFont(QFont());
    if (estilMenus_) {
      menuBar()->setStyle(nullptr);
      mnuOpcions_->setStyle(nullptr);
    }
  } else {
    QFont f = QApplication::font(mnuOpcions_);
    if (f.pointSizeF() > 0) {
      f.setPointSizeF(f.pointSizeF() * s);
    } else {
      f.setPixelSize(static_cast<int>(std::lround(f.pixelSize() * s)));
    }
    mnuOpcions_->setFont(f);
    if (!estilMenus_) estilMenus_ = new EstilMenus(this);
    static_cast<EstilMenus*>(estilMenus_)->FixaEscala(s);
    menuBar()->setStyle(estilMenus_);
    mnuOpcions_->setStyle(estilMenus_);
  }
  superficie_->FixaEncaix(encaix);

  // Labels sized to their text; the title and "Fi " with their reserved border around the text.
  auto etiqueta = [&](QLabel* l, double punts, double left, double top, bool vora) {
    QFont f = l->font();
    f.setPointSizeF(punts * s);
    l->setFont(f);
    if (vora) FixaVora(l, false);
    l->adjustSize();
    const int marge = vora ? vora_ : 0;
    l->move(px(left) - marge, px(top) - marge);   // the text itself at (left, top)
  };
  etiqueta(lblSubtitol_, 32, 2000, 2000, true);
  etiqueta(lblTitol_, 18, 5000, 5200, false);
  etiqueta(lblFi_, 21.75, 2000, 8400, true);
  const QPoint barres[] = {QPoint(1600, 2000), QPoint(4600, 4500), QPoint(1600, 7000)};
  for (std::size_t i = 0; i < barres_.size(); ++i) {
    barres_[i]->setGeometry(px(barres[i].x()), px(barres[i].y()), std::max(px(80), 1), px(2000));
  }

  // The gas box: its right edge at 14600 twips.
  if (primera) {
    ConfiguraGas(s);
  } else if (s != anterior) {
    gas_.Reescala(static_cast<float>(s / anterior));
    ConfiguraGas(s);
  }
  caja_->setGeometry(px(11200), px(400), px(3400), px(3400));
  voraCaja_->setLineWidth(vora_);
  voraCaja_->setGeometry(caja_->geometry().adjusted(-vora_, -vora_, vora_, vora_));
  caja_->update();

  auto imatge = [&](QLabel* l, double left, double width, double height) {
    l->setLineWidth(vora_);
    l->setGeometry(px(left), 0, px(width), px(height));
  };
  imatge(picSobre_, 5550, 6015, 9015);
  imatge(picRecom_, 3550, 4455, 9200);
  sobrePendent_ = recomPendent_ = true;
  for (QLabel* pic : {picSobre_, picRecom_}) {
    if (encaix_.profile || !pic->isHidden()) PosaImatge(pic);
  }
  auto tancar = [&](QPushButton* b, double left, double top) {
    QFont f = b->font();
    f.setPointSizeF(9.75 * s);
    b->setFont(f);
    b->setGeometry(px(left), px(top), px(1095), px(375));
  };
  tancar(cmdSobre_, 10300, 8520);
  tancar(cmdRecom_, 6850, 8735);
}

// On a profile screen the pictures load with the layout, as laid out; elsewhere each is scaled
// when it is first shown at the scale (smoothing a large picture takes a moment, which the start
// of the launcher need not wait for).
void FinestraLlancador::PosaImatge(QLabel* pic) {
  const bool sobre = pic == picSobre_;
  bool& pendent = sobre ? sobrePendent_ : recomPendent_;
  if (!pendent) return;
  pendent = false;
  pic->setPixmap(Imatge(sobre ? QStringLiteral("SobreAquestTreball") : QStringLiteral("Recomana")));
}

void FinestraLlancador::ConfiguraGas(double escala) {
  const float costat = static_cast<float>(5000 * escala), diametre = static_cast<float>(400 * escala);
  gas_.Configura(costat, costat, costat, diametre, 0.2f * costat, 0.2f * costat, -1000, -1500, 0);
}

QLabel* FinestraLlancador::Etiqueta(const QString& text, bool cursiva, bool negra) {
  auto* l = new QLabel(text, superficie_);
  QFont f(negra ? QStringLiteral("Arial Black") : QStringLiteral("Liberation Sans"));
  f.setItalic(cursiva);
  if (negra) f.setWeight(QFont::Black);
  l->setFont(f);
  // A framed label would otherwise indent its text by half an 'x', shifting it under the border.
  l->setIndent(0);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, kBlau);
  l->setPalette(pal);
  return l;
}

QString FinestraLlancador::NomImatge(const QString& nom, common::ScreenProfile perfil) {
  QString variant;
  if (perfil.PantallaEscalada) variant = perfil.EscalaPantalla < 1 ? QStringLiteral("800") : QStringLiteral("1152");
  return QStringLiteral("Arxius_models/") + nom + variant + QStringLiteral(".jpg");
}

QString FinestraLlancador::NomImatgePerEscala(const QString& nom, double escala, double* escalaVariant) {
  const Variant* triada = &kVariants[std::size(kVariants) - 1];
  for (const Variant& v : kVariants) {
    if (v.escala >= escala) {
      triada = &v;
      break;
    }
  }
  if (escalaVariant) *escalaVariant = triada->escala;
  return QStringLiteral("Arxius_models/") + nom + QLatin1String(triada->sufix) + QStringLiteral(".jpg");
}

// On a profile screen the variant of the profile at its natural size, as laid out; elsewhere the
// variant that needs the least enlargement, scaled smoothly to the picture area for the screen's
// pixels. Above the 1,125 variant a picture drawn three times larger, "x3/" + name + ".png", is
// reduced instead where the data folder has one, so text stays sharp on large screens. Null when
// no file is there: the area stays empty.
QPixmap FinestraLlancador::Imatge(const QString& nom) const {
  if (encaix_.profile) {
    common::ScreenProfile perfil;
    if (encaix_.scale != 1.0) perfil = {static_cast<float>(encaix_.scale), true};
    return QPixmap(Base() + QLatin1Char('/') + NomImatge(nom, perfil));
  }
  const qreal dpr = devicePixelRatioF();
  const double escala = encaix_.scale * dpr;
  double escalaVariant = 1;
  QImage img;
  if (escala > kVariants[std::size(kVariants) - 1].escala) {
    img.load(Base() + QStringLiteral("/Arxius_models/x3/") + nom + QStringLiteral(".png"));
    escalaVariant = 3;
  }
  if (img.isNull()) img.load(Base() + QLatin1Char('/') + NomImatgePerEscala(nom, escala, &escalaVariant));
  if (img.isNull()) return {};
  const double k = escala / escalaVariant;
  QPixmap pm = QPixmap::fromImage(img.scaled(static_cast<int>(std::lround(img.width() * k)),
                                             static_cast<int>(std::lround(img.height() * k)), Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation));
  pm.setDevicePixelRatio(dpr);
  return pm;
}

common::LayoutFit FinestraLlancador::EncaixPer(QSize mida) const {
  // The menu bar's height: its font's, plus margins that grow with the scale only off the profile
  // screens (where the menus' style scales them). The margins are measured at scale 1.
  const QMenuBar* barra = menuBar();
  const bool margesEscalades = estilMenus_ != nullptr && !encaix_.profile;
  const double marges = std::max(0, barra->sizeHint().height() - QFontMetrics(barra->font()).height()) /
                        (margesEscalades ? encaix_.scale : 1.0);
  auto alcadaMenu = [marges](double escala, bool escalades) {
    return static_cast<int>(std::lround(marges * (escalades ? escala : 1.0))) +
           QFontMetrics(FontFinestra(escala)).height();
  };
  common::LayoutExtent extent{kAmpleDisseny, kAltDisseny, 0, alcadaMenu(1.0, false)};
  common::LayoutFit encaix = common::FitLayout(mida.width(), mida.height(), extent);
  // Measured again at the scale found until it holds: a taller menu bar can only lower the scale,
  // and the menu bar of a lower scale is no taller, so the menu bar only ever grows here.
  for (int i = 0; i < 4; ++i) {
    const int alcada = alcadaMenu(encaix.scale, !encaix.profile);
    if (alcada <= extent.chromeHeightPx) break;
    extent.chromeHeightPx = alcada;
    encaix = common::FitLayout(mida.width(), mida.height(), extent);
  }
  return encaix;
}

void FinestraLlancador::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  const common::LayoutFit encaix = EncaixPer(event->size());
  if (encaix.scale != encaix_.scale || encaix.profile != encaix_.profile) Disposa(encaix);
}

void FinestraLlancador::FixaRemesura(std::function<void()> remesura) {
  remesura_ = std::move(remesura);
  remesuraAccio_->setEnabled(static_cast<bool>(remesura_));
}

void FinestraLlancador::MostraMaximitzada() {
  if (QScreen* s = screen()) setGeometry(s->availableGeometry());
  showMaximized();
}

QAction* FinestraLlancador::Accio(const QString& nom) const { return findChild<QAction*>(nom); }

void FinestraLlancador::TmrRellotge() {
  gas_.Tick();
  caja_->update();
}

void FinestraLlancador::TreuVores() {
  FixaVora(lblSubtitol_, false);
  FixaVora(lblFi_, false);
}

bool FinestraLlancador::eventFilter(QObject* objecte, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    if (objecte == superficie_) {
      TreuVores();
    } else if (objecte == lblSubtitol_) {
      FixaVora(lblSubtitol_, true);
      Punter(Ma());
      return true;   // a move over a label does not reach the surface beneath it
    } else if (objecte == lblFi_) {
      FixaVora(lblSubtitol_, false);
      FixaVora(lblFi_, true);
      return true;
    } else if (objecte == caja_ && !tmrRellotge_.isActive()) {
      caja_->OrdreNatural();
      tmrRellotge_.start();
    }
  } else if (event->type() == QEvent::MouseButtonRelease) {
    if (objecte == lblSubtitol_) IniciaModel();
    if (objecte == lblFi_) Surt();
  }
  return QMainWindow::eventFilter(objecte, event);
}

void FinestraLlancador::IniciaModel() {
  tmrRellotge_.stop();
  caja_->FixaOrdre(gas_.OrdreProfunditat());
  caja_->update();
  Punter(QCursor(Qt::WaitCursor));
  QString error;
  const bool ok = arrencada_(error);
  Punter(QCursor(Qt::ArrowCursor));
  if (!ok && avis_) avis_(error);
}

bool FinestraLlancador::ArrencaSarvel(QString& error) {
  QProcess proces;
  proces.setProgram(Base() + QStringLiteral("/Arxius_models/Sarvel"));
  proces.setWorkingDirectory(Base());
  if (proces.startDetached()) return true;
  error = proces.errorString();
  return false;
}

void FinestraLlancador::MostraRecomanacions() {
  picSobre_->hide();
  cmdSobre_->hide();
  PosaImatge(picRecom_);
  picRecom_->show();
  cmdRecom_->show();
  cmdRecom_->raise();
}

void FinestraLlancador::MostraSobre() {
  picRecom_->hide();
  cmdRecom_->hide();
  cmdSobre_->show();
  PosaImatge(picSobre_);
  picSobre_->show();
  cmdSobre_->raise();
}

void FinestraLlancador::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  Surt();
}

void FinestraLlancador::Surt() {
  // A file already gone is not an error.
  const std::filesystem::path fitxer = common::ParticleNumberFilePath();
  if (!fitxer.empty()) common::DeleteParticleNumberFile(fitxer);
  QApplication::exit(0);
}

}  // namespace lumbra::shell
