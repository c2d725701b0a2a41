#include "sarvel/shell/note_place.h"

#include <algorithm>
#include <cstddef>

namespace sarvel::shell {

namespace {
constexpr std::size_t kNotaLlarga = 280;   // characters
}  // namespace

float TopNota(std::string_view nota) {
  // Characters of the UTF-8 text: every byte but the continuation bytes.
  const auto caracters = static_cast<std::size_t>(
      std::count_if(nota.begin(), nota.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  return caracters > kNotaLlarga ? 7350 : 7730;
}

}  // namespace sarvel::shell
