#include "lumbra/shell/launcher_window.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QIcon>
#include <cmath>

#include "common/particle_number_file.h"
#include "lumbra/shell/gas_widget.h"

namespace lumbra::shell {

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

// The window's surface: its colour, and the water picture at its natural size from the top left
// (none when the file is missing).
class Superficie : public QWidget {
 public:
  explicit Superficie(QWidget* parent)
      : QWidget(parent), aigua_(Base() + QStringLiteral("/Arxius_models/Aigua.jpg")) {
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 192, 255));
    p.drawImage(0, 0, aigua_);
  }

 private:
  QImage aigua_;
};

// The hover border of the title and of "Fi ": one pixel that is always reserved, as an empty
// margin while the border is not drawn, so the text keeps its place and stays whole when the
// border comes and goes.
constexpr int kVora = 1;

void FixaVora(QLabel* l, bool vora) {
  const QFrame::Shape forma = vora ? QFrame::Box : QFrame::NoFrame;
  if (l->frameShape() == forma && l->contentsRect() == l->rect().adjusted(kVora, kVora, -kVora, -kVora)) return;
  l->setLineWidth(kVora);
  l->setFrameShape(forma);
  // A frame lies inside the contents margins, so the border takes the margin's place.
  if (vora) {
    l->setFrameRect(l->rect());
  } else {
    l->setContentsMargins(kVora, kVora, kVora, kVora);
  }
}

}  // namespace

FinestraLlancador::FinestraLlancador(common::ScreenProfile profile, const common::Clock& clock,
                                     common::RandomSource& rnd)
    : perfil_(profile), gas_(GasBox::Tipus::Llancador, clock, rnd), arrencada_(&FinestraLlancador::ArrencaSarvel) {
  setWindowTitle(QStringLiteral("Orvaleta"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  const float s = profile.PantallaEscalada ? profile.EscalaPantalla : 1.0f;
  auto px = [s](double twips) { return static_cast<int>(std::lround(twips * s / 15)); };

  superficie_ = new Superficie(this);
  setCentralWidget(superficie_);
  {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(12 * s);
    setFont(f);
  }

  // Labels and bars on the surface.
  lblSubtitol_ = Etiqueta(QStringLiteral("Equilibri químic"), 32 * s, false, false);
  lblSubtitol_->setObjectName(QStringLiteral("lblSubtitol"));
  FixaVora(lblSubtitol_, false);
  lblSubtitol_->adjustSize();
  lblSubtitol_->move(px(2000) - kVora, px(2000) - kVora);   // the text itself at 2000, 2000
  lblSubtitol_->setCursor(Ma());
  setWindowIcon(QIcon(Base() + QStringLiteral("/Arxius_models/Ma.png")));
  lblTitol_ = Etiqueta(QStringLiteral("Model basat en la teoria cineticomolecular"), 18 * s, true, false);
  lblTitol_->move(px(5000), px(5200));
  lblFi_ = Etiqueta(QStringLiteral("Fi "), 21.75 * s, false, true);
  lblFi_->setObjectName(QStringLiteral("lblFi"));
  FixaVora(lblFi_, false);
  lblFi_->adjustSize();
  lblFi_->move(px(2000) - kVora, px(8400) - kVora);
  for (const QPoint& barra : {QPoint(1600, 2000), QPoint(4600, 4500), QPoint(1600, 7000)}) {
    auto* b = new QFrame(superficie_);
    b->setAutoFillBackground(true);
    QPalette pal = b->palette();
    pal.setColor(QPalette::Window, kBlau);
    b->setPalette(pal);
    b->setGeometry(px(barra.x()), px(barra.y()), std::max(px(80), 1), px(2000));
  }

  // The gas box: its right edge at 14600 twips.
  const float costat = 5000 * s, diametre = 400 * s;
  gas_.Configura(costat, costat, costat, diametre, 0.2f * costat, 0.2f * costat, -1000, -1500, 0);
  caja_ = new GasWidget(gas_, QColor(175, 255, 210), superficie_);
  caja_->setObjectName(QStringLiteral("Caja"));
  caja_->setGeometry(px(11200), px(400), px(3400), px(3400));
  caja_->setCursor(Qt::CrossCursor);
  caja_->setMouseTracking(true);
  auto* vora = new QFrame(superficie_);
  vora->setFrameShape(QFrame::Box);
  vora->setGeometry(caja_->geometry().adjusted(-1, -1, 1, 1));
  vora->setAttribute(Qt::WA_TransparentForMouseEvents);
  vora->lower();

  // The pictures, hidden at first, each with its "Tancar" in front of it.
  auto imatge = [&](const char* nom, double left, double width, double height) {
    auto* l = new QLabel(superficie_);
    l->setObjectName(QLatin1String(nom));
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(px(left), 0, px(width), px(height));
    l->hide();
    return l;
  };
  picSobre_ = imatge("picSobre", 5550, 6015, 9015);
  picSobre_->setPixmap(QPixmap(Base() + QLatin1Char('/') + NomImatge(QStringLiteral("SobreAquestTreball"), perfil_)));
  picRecom_ = imatge("picRecom", 3550, 4455, 9200);
  picRecom_->setPixmap(QPixmap(Base() + QLatin1Char('/') + NomImatge(QStringLiteral("Recomana"), perfil_)));
  auto tancar = [&](const char* nom, double left, double top, QLabel* pic) {
    auto* b = new QPushButton(QStringLiteral("Tancar"), superficie_);
    b->setObjectName(QLatin1String(nom));
    QFont f = b->font();
    f.setPointSizeF(9.75 * s);
    b->setFont(f);
    b->setGeometry(px(left), px(top), px(1095), px(375));
    b->hide();
    connect(b, &QPushButton::clicked, this, [b, pic] {
      b->hide();
      pic->hide();
    });
    return b;
  };
  cmdSobre_ = tancar("cmdSobre", 10300, 8520, picSobre_);
  cmdRecom_ = tancar("cmdRecom", 6850, 8735, picRecom_);

  // Menus.
  QMenu* opcions = menuBar()->addMenu(QStringLiteral("&Opcions"));
  opcions->setObjectName(QStringLiteral("mnuOpcions"));
  QAction* minim = opcions->addAction(QStringLiteral("Minimitzar"));
  minim->setObjectName(QStringLiteral("OpcionsMinim"));
  connect(minim, &QAction::triggered, this, &QWidget::showMinimized);
  QAction* sortir = opcions->addAction(QStringLiteral("Sortir"));
  sortir->setObjectName(QStringLiteral("OpcionsSortir"));
  connect(sortir, &QAction::triggered, this, &FinestraLlancador::Surt);
  QAction* model = menuBar()->addAction(QStringLiteral("Equilibri químic"));
  model->setObjectName(QStringLiteral("ModelP"));
  connect(model, &QAction::triggered, this, &FinestraLlancador::IniciaModel);
  QAction* recom = menuBar()->addAction(QStringLiteral("Recomanacions d'ús"));
  recom->setObjectName(QStringLiteral("FinRecom"));
  connect(recom, &QAction::triggered, this, &FinestraLlancador::MostraRecomanacions);
  QAction* autor = menuBar()->addAction(QStringLiteral("Sobre aquest treball...."));
  autor->setObjectName(QStringLiteral("mnuAutor"));
  connect(autor, &QAction::triggered, this, &FinestraLlancador::MostraSobre);

  for (QWidget* w : {static_cast<QWidget*>(lblSubtitol_), static_cast<QWidget*>(lblFi_), static_cast<QWidget*>(caja_),
                     superficie_}) {
    w->installEventFilter(this);
    w->setMouseTracking(true);
  }

  avis_ = [this](const QString& error) {
    QMessageBox::warning(this, QStringLiteral("Lumbra"), error, QMessageBox::Ok);
  };

  // The gas: 100 particles, a tick every 50 ms.
  tmrRellotge_.setInterval(50);
  connect(&tmrRellotge_, &QTimer::timeout, this, &FinestraLlancador::TmrRellotge);
  gas_.Create(100);
  tmrRellotge_.start();
  TreuVores();
}

QLabel* FinestraLlancador::Etiqueta(const QString& text, double punts, bool cursiva, bool negra) {
  auto* l = new QLabel(text, superficie_);
  QFont f(negra ? QStringLiteral("Arial Black") : QStringLiteral("Liberation Sans"));
  f.setPointSizeF(punts);
  f.setItalic(cursiva);
  if (negra) f.setWeight(QFont::Black);
  l->setFont(f);
  // A framed label would otherwise indent its text by half an 'x', shifting it under the border.
  l->setIndent(0);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, kBlau);
  l->setPalette(pal);
  l->adjustSize();
  return l;
}

QString FinestraLlancador::NomImatge(const QString& nom, common::ScreenProfile perfil) {
  QString variant;
  if (perfil.PantallaEscalada) variant = perfil.EscalaPantalla < 1 ? QStringLiteral("800") : QStringLiteral("1152");
  return QStringLiteral("Arxius_models/") + nom + variant + QStringLiteral(".jpg");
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
  picRecom_->show();
  cmdRecom_->show();
  cmdRecom_->raise();
}

void FinestraLlancador::MostraSobre() {
  picRecom_->hide();
  cmdRecom_->hide();
  cmdSobre_->show();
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
