// Build-time generator of the text catalogue's pieces.
//   text_catalogue_gen table OUTPUT.cpp NAME es.po en.po
//     The translation table of the .po files as C++: a constexpr array of {context, msgid, es, en}
//     sorted as common::AbansDe orders it, and NAME (a qualified name, "common::kTraduccions"), a
//     span over it. Fuzzy and obsolete entries are no translation; an entry only one file
//     translates is in the table with the other language empty. The file is written only when its
//     text changes, so an unchanged catalogue rebuilds nothing.
//   text_catalogue_gen documents OUTPUT.pot lines|blocks FILE… [lines|blocks FILE…]
//     The template of the documents' pieces (common/document_paragraphs.h), the files after
//     "lines" cut by lines and those after "blocks" by blocks, each piece once, with the places
//     it comes from.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/document_paragraphs.h"

namespace {

std::optional<std::string> Llegeix(const std::string& nom) {
  std::ifstream in(nom, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Escriu(const std::string& nom, const std::string& text) {
  if (Llegeix(nom) == text) return true;
  std::ofstream out(nom, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

// ---- .po files

struct Clau {
  std::string context, id;
  auto operator<=>(const Clau&) const = default;
};

// The text of a quoted .po string ("…" with C escapes), or nullopt for a malformed one.
std::optional<std::string> Cadena(std::string_view s) {
  const std::size_t a = s.find('"');
  const std::size_t b = s.rfind('"');
  if (a == std::string_view::npos || b == a) return std::nullopt;
  std::string out;
  for (std::size_t i = a + 1; i < b; ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i == b) return std::nullopt;
    switch (s[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

// The translated entries of a .po file, by context and msgid; nullopt (and why, on stderr) for a
// file that cannot be read or parsed.
std::optional<std::map<Clau, std::string>> LlegeixPo(const std::string& nom) {
  const std::optional<std::string> text = Llegeix(nom);
  if (!text) {
    std::cerr << "text_catalogue_gen: cannot read " << nom << '\n';
    return std::nullopt;
  }
  std::map<Clau, std::string> entrades;
  struct Entrada {
    std::optional<std::string> context, id, str;
    bool fuzzy = false;
  } e;
  std::string* camp = nullptr;
  auto tanca = [&] {
    if (e.id && !e.id->empty() && e.str && !e.str->empty() && !e.fuzzy) {
      entrades[Clau{e.context.value_or(""), *e.id}] = *e.str;
    }
    e = Entrada{};
    camp = nullptr;
  };
  std::istringstream linies(*text);
  int numero = 0;
  for (std::string linia; std::getline(linies, linia);) {
    ++numero;
    if (!linia.empty() && linia.back() == '\r') linia.pop_back();
    const std::size_t primer = linia.find_first_not_of(" \t");
    if (primer == std::string::npos) {
      tanca();
      continue;
    }
    const std::string_view l = std::string_view(linia).substr(primer);
    if (l.starts_with("#,") && l.find("fuzzy") != std::string_view::npos) {
      e.fuzzy = true;
      continue;
    }
    if (l.starts_with("#")) continue;
    std::optional<std::string>* nou = nullptr;
    if (l.starts_with("msgctxt ")) {
      if (e.id) tanca();
      nou = &e.context;
    } else if (l.starts_with("msgid ")) {
      if (e.id) tanca();
      nou = &e.id;
    } else if (l.starts_with("msgstr ")) {
      nou = &e.str;
    } else if (l.starts_with("msgid_plural ") || l.starts_with("msgstr[")) {
      camp = nullptr;
      continue;
    }
    std::optional<std::string> valor = Cadena(l);
    if (!valor || (nou == nullptr && !l.starts_with("\""))) {
      std::cerr << nom << ':' << numero << ": text_catalogue_gen: not a .po line\n";
      return std::nullopt;
    }
    if (nou != nullptr) {
      *nou = std::move(*valor);
      camp = &**nou;
    } else if (camp != nullptr) {
      *camp += *valor;
    }
  }
  tanca();
  return entrades;
}

// A C++ string literal of `s`: bytes beyond ASCII and controls as octal escapes, which take at
// most three digits and so never run into the text after them.
std::string LiteralCpp(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u >= 0x7f || c == '?') {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", u);
      out += octal;
    } else {
      out += c;
    }
  }
  return out + '"';
}

int Taula(const std::string& sortida, const std::string& nom, const std::string& es, const std::string& en) {
  const auto espanyol = LlegeixPo(es);
  const auto angles = LlegeixPo(en);
  if (!espanyol || !angles) return 1;
  std::map<Clau, std::pair<std::string, std::string>> taula;
  for (const auto& [clau, text] : *espanyol) taula[clau].first = text;
  for (const auto& [clau, text] : *angles) taula[clau].second = text;

  const std::size_t separador = nom.rfind("::");
  const std::string espai = separador == std::string::npos ? "" : nom.substr(0, separador);
  const std::string simbol = separador == std::string::npos ? nom : nom.substr(separador + 2);
  std::string cpp =
      "// Generated by tools/text_catalogue_gen from " + es + " and " + en +
      "; edit those files, not this one.\n"
      "#include <algorithm>\n#include <span>\n\n#include \"common/text_catalogue.h\"\n\n";
  if (!espai.empty()) cpp += "namespace " + espai + " {\n\n";
  cpp += "namespace {\n\n";
  // An empty array is not valid C++: an empty catalogue is one entry no text looks up.
  cpp += "constexpr common::EntradaTraduccio kEntrades[] = {\n";
  if (taula.empty()) cpp += "    {\"\", \"\", \"\", \"\"},\n";
  for (const auto& [clau, textos] : taula) {
    cpp += "    {" + LiteralCpp(clau.context) + ", " + LiteralCpp(clau.id) + ", " + LiteralCpp(textos.first) + ", " +
           LiteralCpp(textos.second) + "},\n";
  }
  cpp += "};\n\nstatic_assert(std::is_sorted(std::begin(kEntrades), std::end(kEntrades), common::AbansDe));\n\n";
  cpp += "}  // namespace\n\n";
  cpp += "extern const std::span<const common::EntradaTraduccio> " + simbol + ";\n";
  cpp += "const std::span<const common::EntradaTraduccio> " + simbol + "{kEntrades};\n";
  if (!espai.empty()) cpp += "\n}  // namespace " + espai + "\n";
  if (!Escriu(sortida, cpp)) {
    std::cerr << "text_catalogue_gen: cannot write " << sortida << '\n';
    return 1;
  }
  return 0;
}

// ---- the documents' template

// `s` as a .po string: one quoted line, or, where it holds line breaks, "" and a quoted line
// for each of its lines, as gettext's tools write it.
std::string CadenaPo(const std::string& clau, std::string_view s) {
  auto cometes = [](std::string_view t) {
    std::string out = "\"";
    for (char c : t) {
      switch (c) {
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
      }
    }
    return out + "\"";
  };
  if (s.find('\n') == std::string_view::npos) return clau + " " + cometes(s) + "\n";
  std::string out = clau + " \"\"\n";
  for (std::size_t inici = 0; inici < s.size();) {
    std::size_t fi = s.find('\n', inici);
    fi = fi == std::string_view::npos ? s.size() : fi + 1;
    out += cometes(s.substr(inici, fi - inici)) + "\n";
    inici = fi;
  }
  return out;
}

int Documents(const std::string& sortida, const std::vector<std::string>& arguments) {
  std::vector<std::string> ordre;
  std::map<std::string, std::vector<std::string>> llocs;
  std::optional<common::FormaDocument> forma;
  for (const std::string& a : arguments) {
    if (a == "lines" || a == "blocks") {
      forma = a == "lines" ? common::FormaDocument::PerLinies : common::FormaDocument::PerBlocs;
      continue;
    }
    if (!forma) {
      std::cerr << "text_catalogue_gen: say \"lines\" or \"blocks\" before " << a << '\n';
      return 2;
    }
    const std::optional<std::string> text = Llegeix(a);
    if (!text) {
      std::cerr << "text_catalogue_gen: cannot read " << a << '\n';
      return 1;
    }
    for (const common::TrosDocument& t : common::TrossosDocument(*text, *forma)) {
      const std::string tros = text->substr(t.inici, t.mida);
      const long linia = 1 + std::count(text->begin(), text->begin() + static_cast<std::ptrdiff_t>(t.inici), '\n');
      auto [it, nou] = llocs.try_emplace(tros);
      if (nou) ordre.push_back(tros);
      it->second.push_back(a + ":" + std::to_string(linia));
    }
  }
  std::string pot =
      "# The pieces of Sarvel's teaching documents and help, each as a catalogue entry.\n"
      "# Generated by tools/update_po.sh; translate them in the .po files.\n"
      "#, fuzzy\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Project-Id-Version: sarvel\\n\"\n"
      "\"MIME-Version: 1.0\\n\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\"Content-Transfer-Encoding: 8bit\\n\"\n";
  for (const std::string& tros : ordre) {
    pot += "\n";
    for (const std::string& lloc : llocs[tros]) pot += "#: " + lloc + "\n";
    pot += "#, no-c-format\n";
    pot += CadenaPo("msgid", tros);
    pot += "msgstr \"\"\n";
  }
  if (!Escriu(sortida, pot)) {
    std::cerr << "text_catalogue_gen: cannot write " << sortida << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
  if (a.size() == 5 && a[0] == "table") return Taula(a[1], a[2], a[3], a[4]);
  if (a.size() >= 4 && a[0] == "documents") return Documents(a[1], std::vector<std::string>(a.begin() + 2, a.end()));
  std::cerr << "usage: text_catalogue_gen table OUTPUT.cpp NAME es.po en.po\n"
               "       text_catalogue_gen documents OUTPUT.pot lines|blocks FILE... [lines|blocks FILE...]\n";
  return 2;
}
