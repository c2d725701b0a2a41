#include "sarvel/kinetics/reaction_rates.h"

namespace sarvel {

void VelocitatsReaccio::Inicia(double inici) {
  ticks_.clear();
  darrer_ = inici;
  directes_ = inverses_ = 0;
}

void VelocitatsReaccio::Afegeix(double t, long long directes, long long inverses) {
  const double inici = darrer_;
  if (t > darrer_) darrer_ = t;
  ticks_.push_back({inici, darrer_, directes, inverses});
  directes_ += directes;
  inverses_ += inverses;
  // The oldest tick leaves while the window holds enough without it.
  while (ticks_.size() > static_cast<std::size_t>(kTicksMinims)) {
    const Tick& primer = ticks_.front();
    const double durada = darrer_ - ticks_[1].inici;
    const long long events = directes_ + inverses_ - primer.directes - primer.inverses;
    if (durada < kFinestra || (events < kEventsMinims && durada < kFinestraMaxima)) break;
    directes_ -= primer.directes;
    inverses_ -= primer.inverses;
    ticks_.pop_front();
  }
}

std::optional<VelocitatsReaccio::Velocitats> VelocitatsReaccio::Ara() const {
  if (ticks_.empty()) return std::nullopt;
  const double durada = darrer_ - ticks_.front().inici;
  if (!(durada > 0)) return std::nullopt;
  return Velocitats{directes_ / durada, inverses_ / durada};
}

}  // namespace sarvel
