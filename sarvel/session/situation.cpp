#include "sarvel/session/situation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <system_error>

#include "common/number_chars.h"
#include "common/text_catalogue.h"
#include "sarvel/engine/box_geometry.h"
#include "sarvel/reactions/catalogue.h"
#include "sarvel/reactions/composition.h"
#include "sarvel/reactions/temperature.h"
#include "sarvel/session/simulation.h"

namespace sarvel {

namespace {

// A situation is a dozen short lines: anything much larger is not one and is not read at all.
constexpr std::size_t kMidaMaxima = 64 * 1024;   // bytes
constexpr std::size_t kLiniaMaxima = 1000;       // characters

// What a situation holds, named by its key in the file and by sarvel-cli's option (volume and
// temperature are no run option of sarvel-cli: they are disturbances there).
enum class Camp {
  Reaccio, Composicio, Constant, Particules, Velocitat, Diametre, Llavor, Volum, Temperatura, Model, Catalitzador
};
constexpr std::size_t kCamps = 11;

struct NomCamp {
  std::string_view clau;
  std::string_view opcio;
};
constexpr std::array<NomCamp, kCamps> kNoms = {{
    {"reaccio", "--reaction"},
    {"composicio", "--percent"},
    {"constant", "--k"},
    {"particules", "--particles"},
    {"velocitat", "--speed"},
    {"diametre", "--diameter"},
    {"llavor", "--seed"},
    {"volum", ""},
    {"temperatura", ""},
    {"model", "--model"},
    {"catalitzador", "--catalyst"},
}};

std::size_t Index(Camp c) { return static_cast<std::size_t>(c); }

// Why percentages summing to `suma` are refused.
std::string SumaNo100(int suma) { return common::Tf("els percentatges sumen %1, no 100", std::to_string(suma)); }

// What a value of each kind has to be, for the messages.
std::string Rao(Camp c) {
  switch (c) {
    case Camp::Reaccio: return common::Tf("ha de ser el codi d'una reacció del menú (%1)", CodisOferts());
    case Camp::Composicio: return common::Tx("han de ser percentatges molars enters de 0 a 100, separats per comes");
    case Camp::Constant: return common::Tx("ha de ser 0,01; 1 o 100");
    case Camp::Particules: return common::Tx("ha de ser 64, 81, 100, 121, 144, 169, 196 o 225");
    case Camp::Velocitat: return common::Tx("ha de ser un nombre enter d'1 a 100");
    // TRANSLATORS: "pre" is a value typed as it is, not a word to translate.
    case Camp::Diametre: return common::Tx("ha de ser pre o 1,5");
    case Camp::Llavor: return common::Tx("ha de ser un nombre enter de 0 a 18446744073709551615");
    case Camp::Volum: return common::Tx("ha de ser un volum relatiu de 0,25 a 4");
    case Camp::Temperatura: return common::Tx("ha de ser una temperatura de 200 K a 1000 K");
    // TRANSLATORS: "classic" and "dynamic" are values typed as they are, not words to translate.
    case Camp::Model: return common::Tx("ha de ser classic o dynamic");
    case Camp::Catalitzador: return common::Tx("ha de ser 0 o 1");
  }
  return {};
}

template <typename T>
bool Numero(std::string_view text, T& valor) {
  const char* fi = text.data() + text.size();
  const auto [p, ec] = common::FromChars(text.data(), fi, valor);
  return !text.empty() && ec == std::errc() && p == fi;
}

// A decimal number with '.' or ',' as its decimal point (a Catalan user types a comma).
bool Decimal(std::string_view text, double& valor) {
  std::string t(text);
  const std::size_t coma = t.find(',');
  if (coma != std::string::npos) {
    if (t.find('.') != std::string::npos || t.find(',', coma + 1) != std::string::npos) return false;
    t[coma] = '.';
  }
  return Numero(std::string_view(t), valor) && std::isfinite(valor);
}

std::string_view Retalla(std::string_view t) {
  const std::size_t inici = t.find_first_not_of(" \t");
  if (inici == std::string_view::npos) return {};
  const std::size_t fi = t.find_last_not_of(" \t");
  return t.substr(inici, fi - inici + 1);
}

// A value of field `c` into `s`; what the value has to be when it is not one.
std::string LlegeixValor(Camp c, std::string_view valor, Situacio& s) {
  switch (c) {
    case Camp::Reaccio:
      if (!OfertAlMenu(valor)) return Rao(c);
      s.reaccio = valor;
      return {};
    case Camp::Composicio: {
      std::vector<int> percent;
      std::size_t inici = 0;
      while (true) {
        const std::size_t coma = valor.find(',', inici);
        int p = 0;
        if (!PercentatgeSencer(Retalla(valor.substr(inici, coma == std::string_view::npos ? valor.npos : coma - inici)), p)) {
          return Rao(c);
        }
        percent.push_back(p);
        if (coma == std::string_view::npos) break;
        inici = coma + 1;
      }
      if (percent.size() > 4) return common::Tx("hi ha com a màxim quatre percentatges (A, B, C i D)");
      int suma = 0;
      for (int p : percent) suma += p;
      if (suma != 100) return SumaNo100(suma);
      s.percent = std::move(percent);
      return {};
    }
    case Camp::Constant: {
      double k = 0;
      if (!Decimal(valor, k)) return Rao(c);
      const std::optional<ItemK> item = ItemDeMultiplicador(k);
      if (!item) return Rao(c);
      s.k = *item;
      return {};
    }
    case Camp::Particules: {
      int n = 0;
      const int costat = Numero(valor, n) && n > 0 ? static_cast<int>(std::lround(std::sqrt(double(n)))) : 0;
      if (costat < 8 || costat > 15 || costat * costat != n) return Rao(c);
      s.particules = n;
      return {};
    }
    case Camp::Velocitat: {
      int v = 0;
      if (!Numero(valor, v) || v < 1 || v > 100) return Rao(c);
      s.velocitat = v;
      return {};
    }
    case Camp::Diametre: {
      double d = 0;
      if (valor == "pre") {
        s.diametre15 = false;
      } else if (Decimal(valor, d) && d == 1.5) {
        s.diametre15 = true;
      } else {
        return Rao(c);
      }
      return {};
    }
    case Camp::Llavor: {
      std::uint64_t llavor = 0;
      if (!Numero(valor, llavor)) return Rao(c);
      s.llavor = llavor;
      return {};
    }
    case Camp::Volum: {
      double v = 0;
      if (!Decimal(valor, v) || v < kVolumMinim || v > kVolumMaxim) return Rao(c);
      s.volum = v;
      return {};
    }
    case Camp::Temperatura: {
      double t = 0;
      if (!Decimal(valor, t) || t < kTemperaturaMinima || t > kTemperaturaMaxima) return Rao(c);
      s.temperatura = t;
      return {};
    }
    case Camp::Model: {
      if (valor == "classic") {
        s.model = Model::Classic;
      } else if (valor == "dynamic") {
        s.model = Model::Dinamic;
      } else {
        return Rao(c);
      }
      return {};
    }
    case Camp::Catalitzador: {
      if (valor != "0" && valor != "1") return Rao(c);
      s.catalitzador = valor == "1";
      return {};
    }
  }
  return Rao(c);
}

// What ties the fields to the reaction: the number of percentages and the temperature. The
// field at fault goes to `culpable`.
std::string ComprovaReaccio(const Situacio& s, Camp& culpable) {
  const int especies = NombreEspecies(TipusDe(s.reaccio));
  if (!s.percent.empty() && static_cast<int>(s.percent.size()) != especies) {
    culpable = Camp::Composicio;
    return common::Tf("%1 té %2 espècies i calen %2 percentatges", s.reaccio, std::to_string(especies));
  }
  if (s.temperatura != kTemperaturaInicial && !EntalpiaReaccio(s.reaccio)) {
    culpable = Camp::Temperatura;
    return common::Tf("%1 no té temperatura (només en tenen les deu reaccions reals)", s.reaccio);
  }
  return {};
}

// A text from the file or the command line as a message quotes it: control characters as '?' so
// that the message stays one line, and at most 60 characters.
std::string Cita(std::string_view t) {
  constexpr std::size_t kMaxim = 60;
  std::string cita;
  std::size_t caracters = 0;
  for (const char c : t) {
    const auto u = static_cast<unsigned char>(c);
    if ((u & 0xC0) != 0x80 && ++caracters > kMaxim) return "\"" + cita + "…\"";
    cita += (u < 0x20 || u == 0x7F) ? '?' : c;
  }
  return "\"" + cita + "\"";
}

// A value of a file's line `linia` for key `clau` refused, and why.
std::string ValorNoValid(int linia, std::string_view valor, std::string_view clau, const std::string& rao) {
  return common::Tf("Línia %1: valor %2 no vàlid per a %3: %4", std::to_string(linia), Cita(valor), clau, rao);
}

// A value of sarvel-cli's option `opcio` refused, and why.
std::string ValorNoValid(std::string_view opcio, std::string_view valor, const std::string& rao) {
  return common::Tf("%1: valor %2 no vàlid: %3", opcio, Cita(valor), rao);
}

LecturaSituacio Error(std::string text) { return {std::nullopt, std::move(text)}; }

// Whether `t` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool EsUtf8(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size()) {
    const auto c = static_cast<unsigned char>(t[i]);
    std::size_t n = 0;
    unsigned int minim = 0;
    unsigned int punt = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      n = 1, minim = 0x80, punt = c & 0x1Fu;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2, minim = 0x800, punt = c & 0x0Fu;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3, minim = 0x10000, punt = c & 0x07u;
    } else {
      return false;
    }
    if (i + n >= t.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const auto d = static_cast<unsigned char>(t[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      punt = (punt << 6) | (d & 0x3Fu);
    }
    if (punt < minim || punt > 0x10FFFF || (punt >= 0xD800 && punt <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

std::size_t Caracters(std::string_view t) {
  return static_cast<std::size_t>(
      std::count_if(t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A decimal number in the file's form: '.' as decimal point, the shortest text that reads back
// as the same double.
std::string TextDecimal(double v) {
  return common::ShortestChars(v);
}

}  // namespace

std::string ValidaSituacio(const Situacio& s) {
  // The file's key the value belongs to, as a label of the reason.
  auto perA = [](Camp c, const std::string& rao) { return std::string(kNoms[Index(c)].clau) + ": " + rao; };
  auto camp = [&perA](Camp c) { return perA(c, Rao(c)); };
  if (!OfertAlMenu(s.reaccio)) {
    return s.reaccio.empty() ? common::Tx("No hi ha cap reacció triada") : camp(Camp::Reaccio);
  }
  int suma = 0;
  for (int p : s.percent) {
    if (p < 0 || p > 100) return camp(Camp::Composicio);
    suma += p;
  }
  if (!s.percent.empty() && suma != 100) {
    return perA(Camp::Composicio, SumaNo100(suma));
  }
  if (static_cast<int>(s.k) < 0 || static_cast<std::size_t>(s.k) >= std::size(kMultiplicadorK)) {
    return camp(Camp::Constant);
  }
  const int costat = s.particules > 0 ? static_cast<int>(std::lround(std::sqrt(double(s.particules)))) : 0;
  if (costat < 8 || costat > 15 || costat * costat != s.particules) return camp(Camp::Particules);
  if (s.velocitat < 1 || s.velocitat > 100) return camp(Camp::Velocitat);
  if (!(s.volum >= kVolumMinim && s.volum <= kVolumMaxim)) return camp(Camp::Volum);
  if (!(s.temperatura >= kTemperaturaMinima && s.temperatura <= kTemperaturaMaxima)) return camp(Camp::Temperatura);
  Camp culpable = Camp::Reaccio;
  const std::string rao = ComprovaReaccio(s, culpable);
  if (!rao.empty()) return perA(culpable, rao);
  return {};
}

LecturaSituacio LlegeixSituacio(std::string_view text) {
  if (text.size() > kMidaMaxima) return Error(common::Tx("El fitxer fa més de 64 KiB: no és una situació de Sarvel"));
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Situacio s;
  std::array<int, kCamps> linies{};      // the line of each key given (0: not given)
  std::array<std::string, kCamps> valors;
  int n = 0;
  std::size_t inici = 0;
  while (inici < text.size()) {
    ++n;
    const std::size_t salt = text.find('\n', inici);
    std::string_view linia = text.substr(inici, salt == std::string_view::npos ? text.npos : salt - inici);
    inici = salt == std::string_view::npos ? text.size() : salt + 1;
    if (!linia.empty() && linia.back() == '\r') linia.remove_suffix(1);
    const std::string lloc = std::to_string(n);
    if (linia.find('\0') != std::string_view::npos) {
      return Error(common::Tf("Línia %1: hi ha un caràcter nul; no és un fitxer de text", lloc));
    }
    if (!EsUtf8(linia)) return Error(common::Tf("Línia %1: el text no és UTF-8", lloc));
    if (Caracters(linia) > kLiniaMaxima) return Error(common::Tf("Línia %1: la línia fa més de 1000 caràcters", lloc));
    linia = Retalla(linia);
    if (linia.empty() || linia.front() == '#') continue;
    const std::size_t igual = linia.find('=');
    if (igual == std::string_view::npos) return Error(common::Tf("Línia %1: s'esperava clau=valor", lloc));
    const std::string_view clau = Retalla(linia.substr(0, igual));
    const std::string_view valor = Retalla(linia.substr(igual + 1));
    if (clau.empty()) return Error(common::Tf("Línia %1: falta la clau abans del signe =", lloc));
    std::size_t c = 0;
    while (c < kCamps && kNoms[c].clau != clau) ++c;
    if (c == kCamps) return Error(common::Tf("Línia %1: clau desconeguda %2", lloc, Cita(clau)));
    if (linies[c] != 0) {
      return Error(common::Tf("Línia %1: la clau \"%2\" ja és a la línia %3", lloc, clau, std::to_string(linies[c])));
    }
    linies[c] = n;
    valors[c] = valor;
    if (valor.empty()) return Error(common::Tf("Línia %1: la clau \"%2\" no té valor", lloc, clau));
    const std::string rao = LlegeixValor(static_cast<Camp>(c), valor, s);
    if (!rao.empty()) return Error(ValorNoValid(n, valor, clau, rao));
  }
  if (linies[Index(Camp::Reaccio)] == 0) return Error(common::Tx("Falta la clau \"reaccio\""));
  Camp culpable = Camp::Reaccio;
  const std::string rao = ComprovaReaccio(s, culpable);
  if (!rao.empty()) {
    const std::size_t c = Index(culpable);
    return Error(ValorNoValid(linies[c], valors[c], kNoms[c].clau, rao));
  }
  return {std::move(s), {}};
}

std::string EscriuSituacio(const Situacio& s) {
  std::string t = "# Sarvel\n";
  t += "reaccio=" + s.reaccio + "\n";
  if (!s.percent.empty()) {
    t += "composicio=";
    for (std::size_t k = 0; k < s.percent.size(); ++k) t += (k > 0 ? "," : "") + std::to_string(s.percent[k]);
    t += "\n";
  }
  const auto item = static_cast<std::size_t>(s.k);
  t += "constant=" + std::string(kTextItemK[item < std::size(kTextItemK) ? item : 1]) + "\n";
  t += "particules=" + std::to_string(s.particules) + "\n";
  t += "velocitat=" + std::to_string(s.velocitat) + "\n";
  t += std::string("diametre=") + (s.diametre15 ? "1.5" : "pre") + "\n";
  if (s.llavor) t += "llavor=" + std::to_string(*s.llavor) + "\n";
  t += "volum=" + TextDecimal(s.volum) + "\n";
  // The generic reactions have no temperature: the key would only be refused on reading.
  if (EntalpiaReaccio(s.reaccio) || s.temperatura != kTemperaturaInicial) {
    t += "temperatura=" + TextDecimal(s.temperatura) + "\n";
  }
  // The classic model is the default: its files stay as they were.
  if (s.model == Model::Dinamic) t += "model=dynamic\n";
  if (s.catalitzador) t += "catalitzador=1\n";
  return t;
}

LecturaSituacio SituacioDArguments(const std::vector<std::string>& args) {
  Situacio s;
  std::array<bool, kCamps> donades{};
  std::array<std::string, kCamps> valors;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg.substr(0, 2) != "--") return Error(common::Tf("argument inesperat %1", Cita(arg)));
    const std::size_t igual = arg.find('=');
    const std::string_view nom = arg.substr(0, igual);
    std::size_t c = 0;
    while (c < kCamps && (kNoms[c].opcio.empty() || kNoms[c].opcio != nom)) ++c;
    if (c == kCamps) return Error(common::Tf("opció desconeguda %1", Cita(nom)));
    std::string valor;
    if (igual != std::string_view::npos) {
      valor = arg.substr(igual + 1);
    } else if (i + 1 < args.size()) {
      valor = args[++i];
    } else {
      return Error(common::Tf("l'opció %1 necessita un valor", nom));
    }
    if (donades[c]) return Error(common::Tf("l'opció %1 s'ha donat dues vegades", nom));
    donades[c] = true;
    valors[c] = valor;
    const std::string rao = LlegeixValor(static_cast<Camp>(c), valor, s);
    if (!rao.empty()) return Error(ValorNoValid(nom, valor, rao));
  }
  if (!donades[Index(Camp::Reaccio)]) return Error(common::Tf("falta l'opció --reaction (%1)", CodisOferts()));
  Camp culpable = Camp::Reaccio;
  const std::string rao = ComprovaReaccio(s, culpable);
  if (!rao.empty()) {
    const std::size_t c = Index(culpable);
    return Error(ValorNoValid(kNoms[c].opcio, valors[c], rao));
  }
  return {std::move(s), {}};
}

Situacio SituacioActual(const Simulation& sim) {
  Situacio s;
  if (sim.Reaccio() == "AB" || !OfertAlMenu(sim.Reaccio()) || !sim.RunEnMarxa() || !sim.CompoValidada()) {
    s.reaccio.clear();
    return s;
  }
  s.reaccio = sim.Reaccio();
  // The boxes' percentages; a change of the constant during a run writes the present counts in
  // them, rounded one by one, so their sum may miss 100 by a unit or two: the largest takes it up.
  const int especies = sim.EspeciesActuals();
  int suma = 0;
  for (int k = 0; k < especies; ++k) {
    s.percent.push_back(static_cast<int>(std::lround(sim.Percent()[static_cast<std::size_t>(k)])));
    suma += s.percent.back();
  }
  if (suma != 100) *std::max_element(s.percent.begin(), s.percent.end()) += 100 - suma;
  for (const ItemK item : {ItemK::K001, ItemK::K1, ItemK::K100}) {
    if (sim.Constant().Marcat(item)) s.k = item;
  }
  s.particules = sim.NombreParticules();
  s.velocitat = sim.Utilitats().Velocitat();
  s.diametre15 = sim.FactorDiam() == 1.5f;
  s.volum = sim.Volum();
  s.temperatura = EntalpiaReaccio(s.reaccio) ? sim.Temperatura() : kTemperaturaInicial;
  s.model = sim.ModelTriat();
  s.catalitzador = sim.AmbCatalitzador();
  return s;
}

}  // namespace sarvel
