// Starting a prepared run with one call: every front end (sarvel-cli, the lesson files, the page's
// shared links, the tests and the benchmarks) sets a run up through these steps, in this order.
#include <cassert>
#include <cstddef>
#include <string>

#include "sarvel/session/simulation.h"

namespace sarvel {

std::string Simulation::Inicia(const Situacio& s) {
  if (std::string rao = ValidaSituacio(s); !rao.empty()) return rao;
  // From the reactions menu: the reaction, the constant item, the tools and the model, then the
  // composition typed (a 0 % box left empty) and validated, which fills the box.
  TornaATipus();
  SeleccionaReaccio(s.reaccio);
  TriaConstant(s.k);
  FixaNombreParticules(s.particules);
  FixaDiametre(s.diametre15);
  TriaModel(s.model);
  if (s.catalitzador != catalitzador_) CommutaCatalitzador();
  ObreComposicio();
  for (std::size_t k = 0; k < 4; ++k) {
    const int p = k < s.percent.size() ? s.percent[k] : (s.percent.empty() && k == 0 ? 100 : 0);
    CanviaPercentatge(static_cast<Especie>(k), p > 0 ? std::to_string(p) : std::string());
  }
  ValidaComposicio();
  // The run's conditions once its particles exist.
  FixaIntervalRellotge(s.velocitat);
  if (s.volum != 1) CanviVolum(s.volum);
  if (s.temperatura != kTemperaturaInicial) CanviTemperatura(s.temperatura);
  return {};
}

void Simulation::FixaNombreParticules(int n) {
  if (n == eines_.NombrePredet()) {
    if (eines_.NombreParticules() != n) NombrePredeterminat();
    return;
  }
  // One particle more or less on the box's side each step, from 8 to 15.
  constexpr int kPassos = 15 - 8;
  for (int pas = 0; pas < kPassos && eines_.NombreParticules() < n; ++pas) MesParticules();
  for (int pas = 0; pas < kPassos && eines_.NombreParticules() > n; ++pas) MenysParticules();
  assert(eines_.NombreParticules() == n);
}

void Simulation::FixaDiametre(bool diametre15) {
  const float radi = RadiBase() * (diametre15 ? 1.5f : 1.0f);
  const Accio item = diametre15 ? Accio::EinesDiam15 : Accio::EinesDiamPre;
  if (eines_.RadiUnitat() == radi && eines_.Estat(item).checked) return;
  if (diametre15) {
    Diametre15();
  } else {
    DiametrePredeterminat();
  }
}

}  // namespace sarvel
