/*
 * Simulates particles in a box and shows each one as a disc in an oblique view. Configura must set
 * the box first, because Create places particles with its sizes. Create then places, projects and
 * launches N particles. Each Tick collides, moves and bounces every particle, then updates its
 * projected place, diameter and disc. Reescala rescales the whole state, and OrdreProfunditat
 * gives an index order for overlapping discs.
 */
#include "lumbra/gas_box.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/rounding.h"

namespace lumbra {

namespace {
std::size_t I(int i) { return static_cast<std::size_t>(i); }
}  // namespace

GasBox::GasBox(Tipus tipus, const common::Clock& clock, common::RandomSource& rnd)
    : tipus_(tipus), clock_(clock), rnd_(rnd) {}

void GasBox::Configura(float bx, float by, float bz, float dd, float ddx, float ddy, float xmin, float ymin,
                       float zmin) {
  Bx = bx;
  By = by;
  Bz = bz;
  d = dd;
  dx = ddx;
  dy = ddy;
  Xmin = xmin;
  Ymin = ymin;
  Zmin = zmin;
  // Project uses the (dx, dy) offset as a length L and an angle theta.
  L = static_cast<float>(std::sqrt(double(dx) * dx + double(dy) * dy));
  theta = static_cast<float>(std::atan(double(dy) / dx));
}

float GasBox::Diametre(int i) const {
  if (tipus_ == Tipus::Benchmark) return d;
  // The diameter shrinks with depth. With d = 10, Bz = 110 and Z = 50, the result is 10 × (1 − 0.2
  // × 50/100) = 9; at Z = Bz − d it is 0.8 d.
  return static_cast<float>(d * std::fabs(1 - 0.2 * Z[I(i)] / (Bz - d)));
}

void GasBox::Project(int i) {
  // For dx > 0, L·cos θ is dx and L·sin θ is dy. So as Z goes from 0 to Bz − d, the point slides
  // from (X, Y + dy) to (X + dx, Y).
  const float f = Z[I(i)] / (Bz - d);
  SX[I(i)] = static_cast<float>(X[I(i)] + f * double(L) * std::cos(double(theta)));
  SY[I(i)] = static_cast<float>(Y[I(i)] + dy - f * double(L) * std::sin(double(theta)));
}

void GasBox::MouDisc(int i) {
  Disc& disc = discs[I(i)];
  disc.Left = SX[I(i)];
  disc.Top = SY[I(i)];
  disc.Diametre = S[I(i)];
}

// Up to nine random places; the first one that overlaps no earlier particle stands, and after
// nine overlapping attempts the ninth stands (the contacts of the next tick separate the pair).
void GasBox::Situa(int i) {
  const auto k = I(i);
  for (int intent = 1; intent <= 9; ++intent) {
    X[k] = static_cast<float>(common::Int((Bx - d - 1) * double(rnd_.Next())));
    Y[k] = static_cast<float>(common::Int((By - d - 1) * double(rnd_.Next())));
    Z[k] = static_cast<float>(common::Int((Bz - d - 1) * double(rnd_.Next())));
    bool solapa = false;
    for (int j = 0; j < i && !solapa; ++j) {
      const auto m = I(j);
      const float dist = (Y[m] - Y[k]) * (Y[m] - Y[k]) + (X[m] - X[k]) * (X[m] - X[k]) + (Z[m] - Z[k]) * (Z[m] - Z[k]);
      // Squared distances are compared with d squared, which avoids a root; particles exactly d
      // apart do not overlap.
      solapa = d * d > dist;
    }
    if (!solapa) return;
  }
}

// Speed d in a random direction: a random angle alpha, a second angle in the range that keeps
// the vector whole, and a random assignment of the three cosines to the axes.
void GasBox::Llanca(int i) {
  const double v = d;
  rnd_.ReseedFromClock(clock_.Now());
  const float alfa = 180 * rnd_.Next();
  float lo, hi;
  // Bounding β so that |cos β| ≤ sin α keeps c1² + c2² ≤ 1, so the third cosine is real and the
  // speed stays d.
  if (alfa > 90) {
    lo = alfa - 90;
    hi = 270 - alfa;
  } else {
    lo = 90 - alfa;
    hi = alfa + 90;
  }
  const float beta = lo + (hi - lo) * rnd_.Next();
  const double c1 = std::cos(alfa * kPi / 180), c2 = std::cos(beta * kPi / 180);
  // This is tested in float, so a remainder rounded to zero or below takes c3 = 1 rather than a
  // root of a negative.
  const float resta = static_cast<float>(1 - c1 * c1 - c2 * c2);
  const double c3 = resta > 0 ? std::sqrt(1 - c1 * c1 - c2 * c2) : 1.0;
  const int ordre = static_cast<int>(common::Int(6.0 * rnd_.Next() + 1));
  double a = c1, b = c2, c = c3;
  // Each case puts (c1, c2, c3) on the axes in a different order; the default takes 6 and any
  // other value.
  switch (ordre) {
    case 1: break;
    case 2: std::swap(b, c); break;                       // c1, c3, c2
    case 3: std::swap(a, b); break;                       // c2, c1, c3
    case 4: a = c2; b = c3; c = c1; break;
    case 5: a = c3; b = c1; c = c2; break;
    default: a = c3; b = c2; c = c1; break;
  }
  VX[I(i)] = static_cast<float>(v * a);
  VY[I(i)] = static_cast<float>(v * b);
  VZ[I(i)] = static_cast<float>(v * c);
}

void GasBox::Reescala(float factor) {
  Bx *= factor;
  By *= factor;
  Bz *= factor;
  d *= factor;
  dx *= factor;
  dy *= factor;
  L = static_cast<float>(std::sqrt(double(dx) * dx + double(dy) * dy));
  theta = static_cast<float>(std::atan(double(dy) / dx));
  // Walls and positions scale, but the minimums stay. The max(min, max) upper bound keeps
  // std::clamp from getting a high bound below its low one.
  const float maxims[3] = {Bx - d, By - d, Bz - d};
  const float minims[3] = {Xmin, Ymin, Zmin};
  for (int i = 0; i < N; ++i) {
    const auto k = I(i);
    float* p[3] = {&X[k], &Y[k], &Z[k]};
    float* v[3] = {&VX[k], &VY[k], &VZ[k]};
    for (int e = 0; e < 3; ++e) {
      *p[e] = std::clamp(*p[e] * factor, minims[e], std::max(minims[e], maxims[e]));
      *v[e] *= factor;
    }
    Project(i);
    S[k] = Diametre(i);
    MouDisc(i);
  }
}

void GasBox::Create(int n) {
  N = std::clamp(n, 0, kMaxim);
  // All discs are hidden first, so those past a smaller new N stay hidden.
  for (Disc& disc : discs) disc.Visible = false;
  rnd_.ReseedFromClock(clock_.Now());
  for (int i = 0; i < N; ++i) {
    Disc& disc = discs[I(i)];
    if (tipus_ == Tipus::Llancador) {
      disc.Color = {75, 175, static_cast<std::uint8_t>(common::Int(255.0 * rnd_.Next() + 1))};
    } else {
      disc.Color = colorBenchmark;
    }
    Situa(i);
    Project(i);
    S[I(i)] = Diametre(i);
    MouDisc(i);
    disc.Visible = true;
    // Situa draws from Create's seed, while Llanca reseeds from the clock for every particle.
    Llanca(i);
  }
}

void GasBox::Collide(int k) {
  const auto a = I(k);
  for (int i = k + 1; i < N; ++i) {
    const auto b = I(i);
    const double ex = double(X[b]) - X[a], ey = double(Y[b]) - Y[a], ez = double(Z[b]) - Z[a];
    const float rho = static_cast<float>(std::sqrt(ex * ex + ey * ey + ez * ez) / d);
    // Each pair is seen once, from its lower index. Coincident particles (rho 0) are skipped,
    // which also keeps the divisions below off zero.
    if (!(rho > 0 && rho <= 1)) continue;
    // Each axis: the partner takes k's component, k takes the partner's rounded to a whole
    // number; k moves along the line from the partner to a distance d.
    for (auto* par : {&VX, &VY, &VZ}) {
      const float anterior = (*par)[b];
      (*par)[b] = (*par)[a];
      (*par)[a] = static_cast<float>(common::Round(anterior));
    }
    // With d = 10 and the pair 5 apart, rho is 0.5, so k ends 10 from its partner.
    X[a] = X[b] - (X[b] - X[a]) / rho;
    Y[a] = Y[b] - (Y[b] - Y[a]) / rho;
    Z[a] = Z[b] - (Z[b] - Z[a]) / rho;
  }
}

void GasBox::Tick() {
  const float maxims[3] = {Bx - d, By - d, Bz - d};
  const float minims[3] = {Xmin, Ymin, Zmin};
  for (int i = 0; i < N; ++i) {
    // Particle i collides with higher indices before they move, so it meets them at their places
    // from the previous tick.
    Collide(i);
    const auto k = I(i);
    float* p[3] = {&X[k], &Y[k], &Z[k]};
    float* v[3] = {&VX[k], &VY[k], &VZ[k]};
    for (int e = 0; e < 3; ++e) {
      // The bounce is decided on the position before the move, the clamp after it.
      if (!(*p[e] > minims[e])) *v[e] = -*v[e];
      if (!(maxims[e] > *p[e])) *v[e] = -*v[e];
      *p[e] = *p[e] + *v[e];
      if (!(*p[e] >= minims[e])) *p[e] = minims[e];
      // With X 98, VX 5 and a maximum of 100, X ends at 100 and the next tick reverses the speed.
      if (!(maxims[e] >= *p[e])) *p[e] = maxims[e];
    }
    Project(i);
    S[k] = Diametre(i);
    MouDisc(i);
  }
}

std::array<int, GasBox::kMaxim> GasBox::OrdreProfunditat() const {
  std::vector<int> ordre;
  for (int i = 0; i < kMaxim; ++i) ordre.push_back(i);
  auto mou = [&](int i, bool alFons) {
    // Each index is removed before it is put back, so the result holds every index once; a later
    // overlap overrides an earlier move.
    ordre.erase(std::find(ordre.begin(), ordre.end(), i));
    if (alFons) {
      ordre.insert(ordre.begin(), i);
    } else {
      ordre.push_back(i);
    }
  };
  for (int i = 0; i + 1 < N; ++i) {
    for (int j = i + 1; j < N; ++j) {
      const double ex = double(SY[I(j)]) - SY[I(i)], ey = double(SX[I(j)]) - SX[I(i)];
      const float dist = static_cast<float>(std::sqrt(ex * ex + ey * ey));
      // Two discs overlap when their screen distance is below the mean of their diameters. Index i
      // then goes to the front when common::Int(S[j] / S[i]) is 1, and to the back otherwise.
      if ((S[I(i)] + S[I(j)]) / 2 > dist) mou(i, common::Int(S[I(j)] / S[I(i)]) == 1);
    }
  }
  std::array<int, kMaxim> r{};
  std::copy(ordre.begin(), ordre.end(), r.begin());
  return r;
}

}  // namespace lumbra
