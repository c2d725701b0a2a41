#include "sarvel/kinetics/graph_series.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <utility>

namespace sarvel {
namespace {

bool AbansDe(const PuntSerie& p, double t) { return p.t < t; }

}  // namespace

void SerieGrafica::Afegeix(double t, double valor) {
  assert(punts_.empty() || !(t < punts_.back().t));
  punts_.push_back(PuntSerie{t, valor});
  if (static_cast<int>(punts_.size()) > kMaxPunts) Aprima();
}

void SerieGrafica::FixaPunts(std::vector<PuntSerie> punts) {
  punts_ = std::move(punts);
  columnes_.clear();
  tall_ = Tall{};
  tancades_ = 0;
  reinici_ = 0;
}

void SerieGrafica::Aprima() {
  ++aprimades_;
  for (int intent = 0; intent < 64 && static_cast<int>(punts_.size()) > kMaxPunts * 7 / 8; ++intent) {
    AprimaPerCubetes(punts_, kAmplada * escala_);
    // Still too many: wider buckets everywhere, so thinning frees room again.
    if (static_cast<int>(punts_.size()) > kMaxPunts * 7 / 8) escala_ *= 2;
  }
}

void SerieGrafica::AprimaPerCubetes(std::vector<PuntSerie>& p, double amplada) {
  assert(!p.empty() && amplada > 0);
  // The newest kRecent seconds stay whole, unless they alone would fill three quarters of the
  // bound (more than 500 points a second).
  const double ara = p.back().t;
  const auto recent = std::lower_bound(p.begin(), p.end(), ara - kRecent, AbansDe);
  const size_t protegits = std::min<size_t>(static_cast<size_t>(p.end() - recent), kMaxPunts * 3 / 4);
  const size_t vells = p.size() - protegits;
  // Older points in buckets of `amplada` s, each starting at a multiple of its width, so
  // thinning again keeps what it kept and a doubled width joins two whole buckets. The run's
  // first point always stays.
  size_t w = 1;
  size_t i = 1;
  while (i < vells) {
    const double cub = std::floor(p[i].t / amplada);
    size_t lo = i, hi = i, j = i + 1;
    for (; j < vells && std::floor(p[j].t / amplada) == cub; ++j) {
      if (p[j].v < p[lo].v) lo = j;
      if (p[j].v > p[hi].v) hi = j;
    }
    // The lowest and the highest in time order (one point when the bucket is level).
    p[w++] = p[std::min(lo, hi)];
    if (lo != hi) p[w++] = p[std::max(lo, hi)];
    i = j;
  }
  const auto resta =
      std::move(p.begin() + static_cast<std::ptrdiff_t>(vells), p.end(), p.begin() + static_cast<std::ptrdiff_t>(w));
  p.erase(resta, p.end());
}

void SerieGrafica::Talla(double x0, double x1, int columnes) {
  assert(columnes > 0);
  const std::vector<PuntSerie>& p = punts_;
  // One point either side of the axis too, so the line runs to both edges.
  auto a = std::lower_bound(p.begin(), p.end(), x0, AbansDe);
  if (a != p.begin()) --a;
  auto b = std::upper_bound(p.begin(), p.end(), x1, [](double t, const PuntSerie& q) { return t < q.t; });
  if (b != p.end()) ++b;
  std::vector<Columna>& out = columnes_;
  auto sola = [&](const PuntSerie& q) { out.push_back(Columna{q.t, q.v, q.v, q.v}); };
  const Tall tall{x0, x1, columnes, aprimades_, b - a > columnes + 2};
  const bool segueix = tall == tall_;
  if (!segueix) {
    tall_ = tall;
    ++generacio_;
  }
  if (!tall.dens) {
    // Fewer points than columns: each its own column. A new point only adds one at the end.
    out.clear();
    for (auto it = a; it != b; ++it) sola(*it);
    tancades_ = out.empty() ? 0 : out.size() - 1;
    return;
  }
  // The points outside the axis, the first and the last inside it: columns of their own.
  const bool foraDreta = (b - 1)->t > x1;
  const auto finals = foraDreta ? b - 1 : b;
  const auto darrer = finals - 1;
  auto inici = a;
  const auto index = [&](auto it) { return static_cast<size_t>(it - p.begin()); };
  if (segueix && reinici_ > index(a) && reinici_ <= index(darrer)) {
    out.resize(tancades_);
    inici = p.begin() + static_cast<std::ptrdiff_t>(reinici_);
  } else {
    out.clear();
    if (inici->t < x0) sola(*inici++);
    sola(*inici++);
    tancades_ = out.size();
    reinici_ = static_cast<size_t>(inici - p.begin());
  }
  const double escala = columnes / (x1 - x0);
  auto columna = [&](double x) { return std::min(columnes - 1, static_cast<int>((x - x0) * escala)); };
  while (inici < darrer) {
    const int col = columna(inici->t);
    double st = 0, sv = 0, lo = inici->v, hi = inici->v;
    auto it = inici;
    for (; it != darrer && columna(it->t) == col; ++it) {
      st += it->t;
      sv += it->v;
      lo = std::min(lo, it->v);
      hi = std::max(hi, it->v);
    }
    // Only the last of these columns can still take points.
    tancades_ = out.size();
    reinici_ = static_cast<size_t>(inici - p.begin());
    const double n = static_cast<double>(it - inici);
    out.push_back(Columna{st / n, lo, hi, sv / n});
    inici = it;
  }
  if (darrer >= inici) sola(*darrer);
  if (foraDreta) sola(*finals);
}

}  // namespace sarvel
