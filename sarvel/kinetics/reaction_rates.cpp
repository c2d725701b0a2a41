#include "sarvel/kinetics/reaction_rates.h"

namespace sarvel {

void VelocitatsReaccio::Inicia(double inici) {
  ticks_.clear();
  llargs_.clear();
  darrer_ = inici;
  directes_ = inverses_ = 0;
}

void VelocitatsReaccio::Afegeix(double t, long long directes, long long inverses) {
  const double inici = darrer_;
  if (t > darrer_) darrer_ = t;
  ticks_.push_back({inici, directes, inverses});
  llargs_.push_back(ticks_.back());
  while (llargs_.size() > ticks_.size() && darrer_ - llargs_[1].inici >= kFinestraSentit) llargs_.pop_front();
  directes_ += directes;
  inverses_ += inverses;
  // The oldest tick leaves while the window is whole without it.
  while (ticks_.size() > static_cast<std::size_t>(kTicksMinims) && darrer_ - ticks_[1].inici >= kFinestra) {
    directes_ -= ticks_.front().directes;
    inverses_ -= ticks_.front().inverses;
    ticks_.pop_front();
  }
}

std::optional<VelocitatsReaccio::Velocitats> VelocitatsReaccio::Ara() const {
  if (ticks_.empty()) return std::nullopt;
  // Early in a run, the run time so far, once it is a quarter of the window: over the first few
  // ticks a single event would read as tens a second.
  const double durada = darrer_ - ticks_.front().inici;
  if (!(durada >= kFinestra / 4)) return std::nullopt;
  return Velocitats{directes_ / durada, inverses_ / durada};
}

VelocitatsReaccio::Unitats VelocitatsReaccio::PerAlSentit() const {
  Unitats u{directes_, inverses_};
  if (u.directes + u.inverses >= kEventsSentit) return u;
  // Further back than the window, tick by tick, until there are enough events.
  for (std::size_t k = llargs_.size() - ticks_.size(); k-- > 0;) {
    u.directes += llargs_[k].directes;
    u.inverses += llargs_[k].inverses;
    if (u.directes + u.inverses >= kEventsSentit) break;
  }
  return u;
}

}  // namespace sarvel
