#include "sarvel/kinetics/report_sheet.h"

#include <cstdint>

namespace sarvel {

namespace {

constexpr const char* kCapcalera =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\\f0\\fs24\n";

// The next code point of a UTF-8 text; invalid bytes stand for themselves.
char32_t Seguent(std::string_view t, std::size_t& i) {
  const auto b = static_cast<unsigned char>(t[i++]);
  int mes = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t c = mes == 3 ? (b & 0x07) : mes == 2 ? (b & 0x0F) : mes == 1 ? (b & 0x1F) : b;
  for (; mes > 0 && i < t.size(); --mes) {
    const auto n = static_cast<unsigned char>(t[i]);
    if ((n & 0xC0) != 0x80) break;
    c = (c << 6) | (n & 0x3F);
    ++i;
  }
  return c;
}

std::string Paragraf(std::string_view text, bool titol) {
  std::string p = titol ? "{\\pard\\sb240\\sa120\\b\\fs28 " : "{\\pard\\sa120 ";
  p += TextRtf(text);
  p += "\\par}\n";
  return p;
}

}  // namespace

std::string TextRtf(std::string_view t) {
  std::string out;
  for (std::size_t i = 0; i < t.size();) {
    const char32_t c = Seguent(t, i);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c <= 0xFFFF) {
      out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(c))) + "?";
    } else {
      // Beyond the basic plane: a surrogate pair.
      const char32_t v = c - 0x10000;
      for (char32_t s : {0xD800 + (v >> 10), 0xDC00 + (v & 0x3FF)}) {
        out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(s))) + "?";
      }
    }
  }
  return out;
}

std::string DocumentRtf(std::string_view text) {
  std::string doc = kCapcalera;
  std::size_t inici = 0;
  while (inici <= text.size()) {
    std::size_t fi = text.find('\n', inici);
    if (fi == std::string_view::npos) fi = text.size();
    std::string_view linia = text.substr(inici, fi - inici);
    if (!linia.empty() && linia.back() == '\r') linia.remove_suffix(1);
    const bool titol = linia.substr(0, 2) == "# ";
    doc += Paragraf(titol ? linia.substr(2) : linia, titol);
    inici = fi + 1;
  }
  doc += "}\n";
  return doc;
}

std::string FitxaRtf(std::string_view titol) {
  std::string doc = kCapcalera;
  doc += "{\\pard\\qc\\sa240\\b\\fs36 " + TextRtf(titol) + "\\par}\n";
  const char* const apartats[] = {"Nom i cognoms:", "Data:", "Objectiu de l'experiència",
                                  "Reacció estudiada i condicions (composició inicial, constant, nombre de partícules)",
                                  "Hipòtesi", "Dades cinètiques", "Gràfica del nombre de partícules en funció del temps",
                                  "Observacions", "Conclusions"};
  for (const char* a : apartats) {
    doc += Paragraf(a, true);
    doc += "{\\pard\\sa120\\par}\n{\\pard\\sa120\\par}\n";
  }
  doc += "}\n";
  return doc;
}

}  // namespace sarvel
