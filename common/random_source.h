#pragma once
// The single uniform random source of a program.
//
// Next() gives a float uniform in [0, 1) with 24 random bits, so it is never 1. Where the programs
// reseed "from the clock", ReseedFromClock mixes the clock reading with a salt fixed at
// construction: the real programs take a fresh salt, tests and `sarvel-cli --seed` fix it, and a
// fixed salt with a fixed (virtual) clock gives the same sequence every run.
#include <cstdint>
#include <random>

namespace common {

class RandomSource {
 public:
  // A salt from the system's entropy and the time.
  static std::uint64_t FreshSalt();

  explicit RandomSource(std::uint64_t salt);
  RandomSource() : RandomSource(FreshSalt()) {}

  float Next();
  void ReseedFromClock(double clockSeconds);
  std::uint64_t Salt() const { return salt_; }

 private:
  std::uint64_t salt_;
  std::mt19937 engine_;
};

}  // namespace common
