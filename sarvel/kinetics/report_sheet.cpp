#include "sarvel/kinetics/report_sheet.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/text_catalogue.h"

namespace sarvel {

namespace {

// Catalan (language 1027) for the spelling checker and hyphenation; an A4 page (11906 x 16838
// twips) with 2 cm (1134 twips) margins all round; 12-point Liberation Sans.
constexpr const char* kCapcalera =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1027{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\n"
    "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\\f0\\fs24\\lang1027\n";

// The body text's size, twips (12 points).
constexpr int kCosTwips = 240;
// A fixed-pitch estimate of a character's width in the body face: 0.8 em, more than its digits
// (0.56 em), its lower case and its capitals up to O (0.78 em); the few wider ones (m, M, W) are
// made up for by the narrower ones of any real cell, and by the margin.
constexpr int kCaracterTwips = kCosTwips * 4 / 5;
// The room left between a column's widest cell and the next column: two characters.
constexpr int kMarge = 2 * kCaracterTwips;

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

// The number of characters of a UTF-8 text.
std::size_t Caracters(std::string_view t) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < t.size();) {
    Seguent(t, i);
    ++n;
  }
  return n;
}

// The TAB-separated cells of a line.
std::vector<std::string_view> Celles(std::string_view linia) {
  std::vector<std::string_view> celles;
  std::size_t c = 0;
  while (true) {
    const std::size_t tab = linia.find('\t', c);
    celles.push_back(linia.substr(c, tab == std::string_view::npos ? std::string_view::npos : tab - c));
    if (tab == std::string_view::npos) return celles;
    c = tab + 1;
  }
}

// The tab stops of a table (consecutive lines holding TABs): each column ends its widest cell's
// estimated width plus the margin after the previous stop, so no cell reaches the next column.
std::string Tabulacions(const std::vector<std::string_view>& linies) {
  std::vector<std::size_t> amplades;
  for (std::string_view l : linies) {
    const auto celles = Celles(l);
    // The last cell of a line runs on freely: it has no stop after it.
    for (std::size_t k = 0; k + 1 < celles.size(); ++k) {
      if (amplades.size() <= k) amplades.resize(k + 1, 0);
      amplades[k] = std::max(amplades[k], Caracters(celles[k]));
    }
  }
  std::string tx;
  long long posicio = 0;
  for (std::size_t amplada : amplades) {
    posicio += static_cast<long long>(amplada) * kCaracterTwips + kMarge;
    tx += "\\tx" + std::to_string(posicio);
  }
  return tx;
}

std::string Paragraf(std::string_view text, bool titol, std::string_view tabulacions = {}) {
  std::string p = titol ? "{\\pard\\sb240\\sa120\\b\\fs28 " : "{\\pard\\sa120";
  if (!titol) p += std::string(tabulacions) + " ";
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
  std::vector<std::string_view> linies;
  for (std::size_t inici = 0; inici <= text.size();) {
    std::size_t fi = text.find('\n', inici);
    if (fi == std::string_view::npos) fi = text.size();
    std::string_view linia = text.substr(inici, fi - inici);
    if (!linia.empty() && linia.back() == '\r') linia.remove_suffix(1);
    linies.push_back(linia);
    inici = fi + 1;
  }
  std::string doc = kCapcalera;
  for (std::size_t i = 0; i < linies.size();) {
    const bool titol = linies[i].substr(0, 2) == "# ";
    if (titol || linies[i].find('\t') == std::string_view::npos) {
      doc += Paragraf(titol ? linies[i].substr(2) : linies[i], titol);
      ++i;
      continue;
    }
    // A table: its lines share the tab stops made for all of them.
    std::size_t fi = i;
    while (fi < linies.size() && linies[fi].substr(0, 2) != "# " && linies[fi].find('\t') != std::string_view::npos) {
      ++fi;
    }
    const std::vector<std::string_view> taula(linies.begin() + static_cast<std::ptrdiff_t>(i),
                                              linies.begin() + static_cast<std::ptrdiff_t>(fi));
    const std::string tx = Tabulacions(taula);
    for (std::string_view l : taula) doc += Paragraf(l, false, tx);
    i = fi;
  }
  doc += "}\n";
  return doc;
}

std::string FitxaRtf(std::string_view titol) {
  std::string doc = kCapcalera;
  doc += "{\\pard\\qc\\sa240\\b\\fs36 " + TextRtf(titol) + "\\par}\n";
  const std::string_view apartats[] = {
      common::Tn("Nom i cognoms:"),
      common::Tn("Data:"),
      common::Tn("Objectiu de l'experiència"),
      common::Tn("Reacció estudiada i condicions (composició inicial, constant, nombre de partícules)"),
      common::Tn("Hipòtesi"),
      common::Tn("Dades cinètiques"),
      common::Tn("Gràfica del nombre de partícules en funció del temps"),
      common::Tn("Observacions"),
      common::Tn("Conclusions")};
  for (std::string_view a : apartats) {
    doc += Paragraf(common::Tx(a), true);
    doc += "{\\pard\\sa120\\par}\n{\\pard\\sa120\\par}\n";
  }
  doc += "}\n";
  return doc;
}

}  // namespace sarvel
