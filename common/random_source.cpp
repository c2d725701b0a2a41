#include "common/random_source.h"

#include <chrono>
#include <cstdint>

#include "common/number_chars.h"

namespace common {
namespace {

std::uint32_t Low(std::uint64_t x) { return static_cast<std::uint32_t>(x); }
std::uint32_t High(std::uint64_t x) { return static_cast<std::uint32_t>(x >> 32); }

// splitmix64 finaliser: spreads every input bit over the whole word.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

std::uint64_t RandomSource::FreshSalt() {
  std::uint64_t entropy = 0;
  try {
    std::random_device device;
    entropy = (static_cast<std::uint64_t>(device()) << 32) | device();
  } catch (...) {
    // No entropy source: the time alone still differs from run to run.
  }
  const auto ns = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                 std::chrono::system_clock::now().time_since_epoch())
                                                 .count());
  return Mix(entropy ^ Mix(ns));
}

RandomSource::RandomSource(std::uint64_t salt) : salt_(salt) {
  std::seed_seq seq{Low(salt_), High(salt_)};
  engine_.seed(seq);
}

float RandomSource::Next() {
  // The top 24 bits of a 32-bit draw, scaled exactly into [0, 1).
  return static_cast<float>(engine_() >> 8) * 0x1p-24f;
}

void RandomSource::ReseedFromClock(double clockSeconds) {
  const auto single = BitCast<std::uint32_t>(static_cast<float>(clockSeconds));
  const auto full = BitCast<std::uint64_t>(clockSeconds);
  std::seed_seq seq{Low(salt_), High(salt_), single, Low(full), High(full)};
  engine_.seed(seq);
}

}  // namespace common
