#include "sarvel/engine/contact_probability.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sarvel {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Gauss–Legendre nodes and weights on [0, 1], 24 points: enough for the
// integrand's kinks (where the two centres' ranges stop overlapping along an
// axis) to cost less than 1e-4 of the result.
struct Quadratura {
  std::array<double, 24> x{}, w{};
  Quadratura() {
    constexpr int n = 24;
    for (int i = 0; i < n; ++i) {
      // Newton's iteration on the Legendre polynomial from the usual first
      // guess.
      double z = std::cos(kPi * (i + 0.75) / (n + 0.5));
      double dp = 0;
      for (int it = 0; it < 100; ++it) {
        double p0 = 1, p1 = 0;
        for (int k = 1; k <= n; ++k) {
          const double p2 = p1;
          p1 = p0;
          p0 = ((2 * k - 1) * z * p1 - (k - 1) * p2) / k;
        }
        dp = n * (z * p0 - p1) / (z * z - 1);
        const double dz = p0 / dp;
        z -= dz;
        if (std::fabs(dz) < 1e-15) break;
      }
      x[static_cast<std::size_t>(i)] = (1 - z) / 2;
      w[static_cast<std::size_t>(i)] = 1 / ((1 - z * z) * dp * dp);
    }
  }
};

const Quadratura& Nodes() {
  static const Quadratura q;
  return q;
}

// The density of the difference of two independent centres uniform on
// concentric ranges of lengths a and b, at distance d (≥ 0) along the axis:
// their overlap's length over a · b.
double Densitat(double d, double a, double b) {
  const double solapa = std::min(a / 2, d + b / 2) - std::max(-a / 2, d - b / 2);
  return solapa > 0 ? solapa / (a * b) : 0;
}

}  // namespace

double ProbabilitatContacte(const BoxGeometry& caixa, double radiI, double radiJ) {
  const std::array<double, 3> costat = {caixa.AmpleCaixa, caixa.AltCaixa, caixa.FonsCaixa};
  std::array<double, 3> a{}, b{};
  for (std::size_t k = 0; k < 3; ++k) {
    a[k] = costat[k] - 2 * radiI;
    b[k] = costat[k] - 2 * radiJ;
    if (!(a[k] > 0 && b[k] > 0)) return 0;
  }
  const double radi = radiI + radiJ;
  // Over one octant of the ball of the contact distance, in spherical
  // coordinates; the density is even along each axis.
  const Quadratura& q = Nodes();
  double suma = 0;
  for (std::size_t i = 0; i < q.x.size(); ++i) {
    const double rho = radi * q.x[i];
    for (std::size_t j = 0; j < q.x.size(); ++j) {
      const double theta = kPi / 2 * q.x[j];
      const double z = rho * std::cos(theta), s = rho * std::sin(theta);
      const double fz = Densitat(z, a[2], b[2]);
      double anell = 0;
      for (std::size_t k = 0; k < q.x.size(); ++k) {
        const double phi = kPi / 2 * q.x[k];
        anell += q.w[k] * Densitat(s * std::cos(phi), a[0], b[0]) * Densitat(s * std::sin(phi), a[1], b[1]);
      }
      suma += q.w[i] * q.w[j] * rho * rho * std::sin(theta) * fz * anell;
    }
  }
  return 8 * suma * radi * (kPi / 2) * (kPi / 2);
}

}  // namespace sarvel
