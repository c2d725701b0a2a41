#include "sarvel/kinetics/reaction_rates.h"

namespace sarvel {

void VelocitatsReaccio::Inicia(double inici) {
  ticks_.clear();
  darrer_ = inici;
}

void VelocitatsReaccio::Afegeix(double t, long long directes, long long inverses) {
  const double inici = darrer_;
  if (t > darrer_) darrer_ = t;
  ticks_.push_back({inici, darrer_, directes, inverses});
  // The oldest tick leaves when the longest window no longer needs it.
  while (ticks_.size() > static_cast<std::size_t>(kTicksMinims) && darrer_ - ticks_[1].inici >= kFinestraMaxima) {
    ticks_.pop_front();
  }
}

std::optional<VelocitatsReaccio::Velocitats> VelocitatsReaccio::Ara() const {
  // Run time a tick is taken to reach a window's start by, against the rounding of the times.
  constexpr double kMarge = 1e-9;
  long long directes = 0, inverses = 0;
  std::size_t ticks = 0;
  double objectiu = kFinestra;
  double durada = 0;
  for (auto it = ticks_.rbegin(); it != ticks_.rend(); ++it) {
    directes += it->directes;
    inverses += it->inverses;
    ++ticks;
    durada = darrer_ - it->inici;
    while (ticks >= static_cast<std::size_t>(kTicksMinims) && durada >= objectiu - kMarge) {
      if (directes + inverses >= kEventsMinims || objectiu >= kFinestraMaxima - kMarge) {
        return Velocitats{directes / durada, inverses / durada};
      }
      objectiu += kFinestra;
    }
  }
  // Early in a run: the run time so far.
  if (!(durada > 0)) return std::nullopt;
  return Velocitats{directes / durada, inverses / durada};
}

}  // namespace sarvel
