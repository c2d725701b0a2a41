#include "sarvel/shell/startup_window.h"

#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "common/particle_number_file.h"
#include "common/layout_scale.h"
#include "common/screen_profile.h"
#include "sarvel/engine/particle_number_preset.h"
#include "sarvel/shell/main_window.h"

namespace sarvel::shell {

ControlPantalla::ControlPantalla(std::unique_ptr<FinestraSarvel>& principal) : principal_(principal) {
  setWindowTitle(QStringLiteral("Sarvel"));
  auto* capa = new QVBoxLayout(this);
  label1_ = new QLabel(
      QStringLiteral(".............Detectant configuració de pantalla............................."), this);
  label2_ = new QLabel(
      QStringLiteral(".............Calculant el nombre òptim de partícules ............................."), this);
  capa->addWidget(label1_);
  capa->addWidget(label2_);
}

void ControlPantalla::Inicia() {
  if (QScreen* s = screen()) setGeometry(s->availableGeometry());
  showMaximized();
  QTimer::singleShot(1, this, &ControlPantalla::Timer1);
}

void ControlPantalla::Timer1() {
  label1_->hide();
  label2_->hide();
  // The layout's scale: on the screens it was made for (800, 1024 and 1280 pixels wide) their
  // profile; on any other, the largest at which it fits the available area under a menu bar.
  QScreen* s = screen();
  const QRect disponible = s ? s->availableGeometry() : geometry();
  QMenuBar barra;
  barra.addMenu(QStringLiteral("&Arxiu"));
  const common::LayoutFit ajust =
      common::FitLayout(disponible.width(), disponible.height(), FinestraSarvel::Extensio(barra.sizeHint().height()));
  const common::ScreenProfile perfil{static_cast<float>(ajust.scale), ajust.scale != 1};

  const std::filesystem::path fitxer = common::ParticleNumberFilePath();
  const PresetParticules preset =
      PresetDeFitxer(fitxer.empty() ? std::nullopt : common::ReadParticleNumberFile(fitxer));

  principal_ = std::make_unique<FinestraSarvel>(perfil, preset.NombrePredet);
  principal_->MostraMaximitzada();
  close();
}

}  // namespace sarvel::shell
