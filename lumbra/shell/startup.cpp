#include "lumbra/shell/startup.h"

#include <string>

#include "common/particle_number_file.h"
#include "lumbra/optim_boles.h"
#include "lumbra/shell/benchmark_window.h"
#include "lumbra/shell/launcher_window.h"

namespace lumbra::shell {

Inici::Inici(const common::Clock& clock, common::RandomSource& rnd, common::ScreenProfile perfil, ScreenKey pantalla,
             std::filesystem::path memoria)
    : clock_(clock), rnd_(rnd), perfil_(perfil), pantalla_(std::move(pantalla)), memoria_(std::move(memoria)) {}

Inici::~Inici() = default;

void Inici::Comenca() {
  if (const std::optional<int> recordat = ReadRememberedCount(memoria_, pantalla_)) {
    // The file the simulation reads, as the benchmark would have written it.
    const std::filesystem::path fitxer = common::ParticleNumberFilePath();
    if (!fitxer.empty()) common::WriteParticleNumberFile(fitxer, OptimBoles::LlegeixBudget(), *recordat);
    ObreLlancador();
    return;
  }
  Mesura(true);
}

void Inici::TornaAMesurar() {
  if (optim_ && !optim_->Model().Acabat()) return;
  gasEnMarxa_ = llancador_ && llancador_->Rellotge().isActive();
  // The launcher's own gas would load the machine while it is measured.
  if (llancador_) llancador_->Rellotge().stop();
  Mesura(false);
}

// The first measurement comes before the launcher, and closing its window ends the program; a
// later one comes over the launcher, and closing its window only ends it early. The previous
// window, finished and hidden, goes.
void Inici::Mesura(bool primera) {
  optim_ = std::make_unique<FinestraOptim>(clock_, rnd_, [this](int n) { Mesurat(n); },
                                           primera ? FinestraOptim::AlTancar::Surt
                                                   : FinestraOptim::AlTancar::Interromp);
  optim_->Inicia();
  optim_->raise();
  optim_->activateWindow();
}

// Runs inside the benchmark window's own handler: the window is left alone here.
void Inici::Mesurat(int particules) {
  std::string error;
  // Where it cannot be remembered, the next start measures again; nothing else changes.
  RememberCount(memoria_, pantalla_, particules, error);
  if (!llancador_) {
    ObreLlancador();
    return;
  }
  if (gasEnMarxa_) llancador_->Rellotge().start();
  llancador_->raise();
  llancador_->activateWindow();
}

void Inici::ObreLlancador() {
  llancador_ = std::make_unique<FinestraLlancador>(perfil_, clock_, rnd_);
  llancador_->FixaRemesura([this] { TornaAMesurar(); });
  llancador_->MostraMaximitzada();
}

}  // namespace lumbra::shell
