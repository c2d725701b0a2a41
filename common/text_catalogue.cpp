/*
 * Keeps the process-wide language and turns catalogue ids into text in it. Tx and Tc look an id up
 * in kTraduccions, Text fills a message's placeholders through Omple, and TextDocument translates
 * a document piece by piece. Catalan gives back the id itself.
 */
#include "common/text_catalogue.h"

#include <algorithm>
#include <atomic>

namespace common {

namespace {

// Relaxed: a store or load never tears across threads, but it orders no other memory.
std::atomic<Idioma> idiomaActual{Idioma::Ca};

}  // namespace

void EstableixIdioma(Idioma idioma) { idiomaActual.store(idioma, std::memory_order_relaxed); }

Idioma IdiomaActual() { return idiomaActual.load(std::memory_order_relaxed); }

std::string_view BuscaTraduccio(std::span<const EntradaTraduccio> taula, Idioma idioma, std::string_view context,
                                std::string_view id) {
  // An empty text stays empty (a .po file's empty msgid is its header, never a text).
  if (idioma == Idioma::Ca || id.empty()) return id;
  const EntradaTraduccio clau{context, id, {}, {}};
  // lower_bound needs the table sorted by AbansDe; a key with no row lands on a neighbour, which
  // the next line rejects.
  const auto it = std::lower_bound(taula.begin(), taula.end(), clau, AbansDe);
  if (it == taula.end() || it->context != context || it->id != id) return id;
  const std::string_view traduccio = idioma == Idioma::Es ? it->es : it->en;
  // An empty translation falls back to the id. The view points into the table or back into `id`,
  // so Tx and Tc copy it into a string before returning.
  return traduccio.empty() ? id : traduccio;
}

std::string Omple(std::string_view patro, std::span<const std::string_view> arguments) {
  std::string out;
  out.reserve(patro.size());
  for (std::size_t i = 0; i < patro.size(); ++i) {
    const char c = patro[i];
    // '%%' gives '%' and '%1' to '%9' the argument at that place. A trailing '%', any other
    // follower, or a digit past the arguments is copied as written, so with two arguments "%1 %3"
    // keeps "%3".
    if (c != '%' || i + 1 == patro.size()) {
      out += c;
      continue;
    }
    const char seguent = patro[i + 1];
    if (seguent == '%') {
      out += '%';
      ++i;
    } else if (seguent >= '1' && seguent <= '9' && static_cast<std::size_t>(seguent - '1') < arguments.size()) {
      out += arguments[static_cast<std::size_t>(seguent - '1')];
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Tx(std::string_view id) { return std::string(BuscaTraduccio(kTraduccions, IdiomaActual(), {}, id)); }

std::string Tc(std::string_view context, std::string_view id) {
  return std::string(BuscaTraduccio(kTraduccions, IdiomaActual(), context, id));
}

std::string Text(const Missatge& missatge) {
  std::vector<std::string_view> arguments(missatge.arguments.begin(), missatge.arguments.end());
  return Omple(Tx(missatge.id), arguments);
}

std::string TextDocument(std::string_view text, FormaDocument forma) {
  if (IdiomaActual() == Idioma::Ca) return std::string(text);
  return CanviaTrossos(text, forma, [](std::string_view tros) { return Tx(tros); });
}

}  // namespace common
