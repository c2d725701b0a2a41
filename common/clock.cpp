/*
 * Builds the real clock from one wall-clock reading and one steady-clock reading, both taken at
 * construction. Now adds the steady clock's elapsed time to the wall reading, so readings keep
 * rising past 86400 and ignore later changes to the wall clock.
 */
#include "common/clock.h"

#include <chrono>
#include <ctime>

namespace common {
namespace {

long long MonotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Local seconds since midnight, with the sub-second part, from one reading of the wall clock.
double WallSecondsSinceMidnight() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto whole = floor<seconds>(now.time_since_epoch());
  const double fraction = duration<double>(now.time_since_epoch() - whole).count();
  const std::time_t t = static_cast<std::time_t>(whole.count());
  std::tm local{};
  // When local time cannot be worked out, only the sub-second fraction is returned, so the clock
  // starts near zero.
  if (localtime_r(&t, &local) == nullptr) return fraction;
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

}  // namespace

SystemClock::SystemClock() : startSeconds_(WallSecondsSinceMidnight()), startMonoNs_(MonotonicNs()) {}

double SystemClock::Now() const {
  return startSeconds_ + static_cast<double>(MonotonicNs() - startMonoNs_) * 1e-9;
}

}  // namespace common
