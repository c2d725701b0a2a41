#include "sarvel/shell/startup_window.h"

#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "common/particle_number_file.h"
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
  // The maximized width: the screen's available width, in twips.
  QScreen* s = screen();
  const double ample = (s ? s->availableGeometry().width() : width()) * 15.0;
  const common::ScreenProfile perfil = common::ProfileForWidth(ample);

  const std::filesystem::path fitxer = common::ParticleNumberFilePath();
  const PresetParticules preset =
      PresetDeFitxer(fitxer.empty() ? std::nullopt : common::ReadParticleNumberFile(fitxer));

  principal_ = std::make_unique<FinestraSarvel>(perfil, preset.NombrePredet);
  principal_->MostraMaximitzada();
  close();
}

}  // namespace sarvel::shell
