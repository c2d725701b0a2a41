#include "lumbra/shell/benchmark_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

#include "common/particle_number_file.h"
#include "common/twips.h"
#include "lumbra/shell/gas_widget.h"
#include "shells/qt_text.h"

namespace lumbra::shell {

using shells::Tq;

namespace {
using common::TwipsToPx;

void Color(QLabel* l, const QColor& text) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, text);
  l->setPalette(p);
}
}  // namespace

FinestraOptim::FinestraOptim(const common::Clock& clock, common::RandomSource& rnd, std::function<void(int)> acabat,
                             AlTancar alTancar)
    : optim_(clock, rnd), acabat_(std::move(acabat)), alTancar_(alTancar) {
  setWindowTitle(QStringLiteral("Orvaleta"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 255, 255));
  setPalette(pal);
  setAutoFillBackground(true);

  caja_ = new GasWidget(optim_.Gas(), QColor(192, 255, 255), this);
  caja_->setObjectName(QStringLiteral("Caja"));
  caja_->setGeometry(TwipsToPx(360), TwipsToPx(768), TwipsToPx(8000), TwipsToPx(8000));
  caja_->setCursor(Qt::CrossCursor);

  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSizeF(12);
  f.setBold(true);
  lblOptim_ = new QLabel(Tq("Optimitzant el nombre de partícules") + QStringLiteral("  "), this);
  lblOptim_->setObjectName(QStringLiteral("lblOptim"));
  lblOptim_->setFont(f);
  Color(lblOptim_, QColor(0, 0, 192));
  lblOptim_->move(TwipsToPx(2000), TwipsToPx(400));
  lblOptim_->adjustSize();
  f.setPointSizeF(18);
  lblPunts_ = new QLabel(this);
  lblPunts_->setObjectName(QStringLiteral("lblPunts"));
  lblPunts_->setFont(f);
  Color(lblPunts_, QColor(0, 0, 255));

  // How to end early, at the bottom left, below the invisible gas.
  lblAvis_ = new QLabel(Tq("Premeu Esc o feu clic per acabar la mesura ara"), this);
  lblAvis_->setObjectName(QStringLiteral("lblAvis"));
  f.setPointSizeF(10);
  f.setBold(false);
  lblAvis_->setFont(f);
  Color(lblAvis_, QColor(0, 0, 192));
  lblAvis_->adjustSize();
  setFocusPolicy(Qt::StrongFocus);

  tmrRelloOptim_.setInterval(50);
  connect(&tmrRelloOptim_, &QTimer::timeout, this, &FinestraOptim::TmrRelloOptim);
}

void FinestraOptim::Inicia() {
  if (QScreen* s = screen()) setGeometry(s->availableGeometry());
  showMaximized();
  optim_.Carrega();
  ColocaPunts();
}

void FinestraOptim::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (pintada_) return;
  pintada_ = true;
  // Queued: it runs after this frame has gone to the window system.
  QMetaObject::invokeMethod(this, &FinestraOptim::Comenca, Qt::QueuedConnection);
}

void FinestraOptim::Comenca() {
  if (comencat_ || optim_.Acabat()) return;
  comencat_ = true;
  optim_.Comenca();
  tmrRelloOptim_.start();
}

// The squares follow the caption in as many lines as they need, each line ending before the
// window's right edge with the same margin the gas box keeps on the left.
void FinestraOptim::ColocaPunts() {
  const QString quadrats = QString::fromStdString(optim_.Progres());
  const int esquerra = lblOptim_->x() + lblOptim_->width();
  const int lloc = width() - TwipsToPx(360) - esquerra;
  const QFontMetrics fm(lblPunts_->font());
  const int total = static_cast<int>(quadrats.size());
  int perLinia = std::max(1, total);
  while (perLinia > 1 && fm.horizontalAdvance(quadrats.left(perLinia)) > lloc) --perLinia;
  QString text;
  for (int i = 0; i < total; i += perLinia) {
    if (i > 0) text += QLatin1Char('\n');
    text += quadrats.mid(i, perLinia);
  }
  lblPunts_->setText(text);
  lblPunts_->move(esquerra, lblOptim_->y() - TwipsToPx(20));
  lblPunts_->adjustSize();
}

// 360 twips from the left and bottom edges, the margin the gas box keeps on the left.
void FinestraOptim::ColocaAvis() { lblAvis_->move(TwipsToPx(360), height() - TwipsToPx(360) - lblAvis_->height()); }

void FinestraOptim::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ColocaPunts();
  ColocaAvis();
}

void FinestraOptim::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (optim_.Acabat()) return;
  if (alTancar_ == AlTancar::Interromp) {
    Interromp();
  } else {
    QApplication::quit();
  }
}

void FinestraOptim::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    Interromp();
    return;
  }
  QWidget::keyPressEvent(event);
}

// A press anywhere in the window: the gas box and the labels leave their presses to it.
void FinestraOptim::mousePressEvent(QMouseEvent* event) {
  event->accept();
  Interromp();
}

void FinestraOptim::Interromp() {
  if (optim_.Acabat()) return;
  optim_.Interromp();
  Acaba();
}

void FinestraOptim::TmrRelloOptim() {
  const int quadrats = optim_.Quadrats();
  const bool acabat = optim_.Timer();
  if (optim_.Quadrats() != quadrats) ColocaPunts();
  caja_->update();
  if (acabat) Acaba();
}

void FinestraOptim::Acaba() {
  if (tancada_) return;   // the end happens once, whatever fires after it
  tancada_ = true;
  tmrRelloOptim_.stop();
  // The file is written whole; where it cannot be, the simulation starts with its preset.
  const std::filesystem::path fitxer = common::ParticleNumberFilePath();
  if (!fitxer.empty()) common::WriteParticleNumberFile(fitxer, optim_.TickBudget(), optim_.Resultat());
  if (acabat_) acabat_(optim_.Resultat());
  hide();
}

}  // namespace lumbra::shell
