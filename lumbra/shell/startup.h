#pragma once
// The launcher's start once the screen is measured: with a particle count remembered for this
// screen the particle-number file is written with it and the launcher window opens at once;
// otherwise the benchmark measures it first and the result is remembered. "Tornar a mesurar" in
// the launcher runs the benchmark again over the launcher and remembers the new result.
#include <filesystem>
#include <memory>

#include "common/clock.h"
#include "common/random_source.h"
#include "common/screen_profile.h"
#include "lumbra/benchmark_cache.h"

namespace lumbra::shell {

class FinestraLlancador;
class FinestraOptim;

class Inici {
 public:
  // `memoria`: the file of remembered results (empty: nothing is remembered).
  Inici(const common::Clock& clock, common::RandomSource& rnd, common::ScreenProfile perfil, ScreenKey pantalla,
        std::filesystem::path memoria);
  ~Inici();
  Inici(const Inici&) = delete;
  Inici& operator=(const Inici&) = delete;

  void Comenca();
  // A new measurement; nothing while one runs.
  void TornaAMesurar();

  FinestraOptim* Optim() const { return optim_.get(); }             // the latest benchmark window
  FinestraLlancador* Llancador() const { return llancador_.get(); }  // null until it opens

 private:
  void Mesura(bool primera);
  void Mesurat(int particules);
  void ObreLlancador();

  const common::Clock& clock_;
  common::RandomSource& rnd_;
  common::ScreenProfile perfil_;
  ScreenKey pantalla_;
  std::filesystem::path memoria_;
  bool gasEnMarxa_ = false;   // the launcher's gas ran when the new measurement began
  std::unique_ptr<FinestraLlancador> llancador_;
  std::unique_ptr<FinestraOptim> optim_;
};

}  // namespace lumbra::shell
