/*
 * Turns the command-line arguments into an Opcions, checks each value as it is read and then the
 * options against one another and against the chosen reaction, and runs that definition without a
 * window. LlegeixOpcions must succeed before ExecutaExperiment is called: IniciaRun asserts that
 * the definition it gets was already checked. The run sets a manual clock to each tick's virtual
 * time, lets a Calendari apply the disturbances that are due and then ticks the Simulation. The
 * result holds the table, the workbook's export text, the CSV record and the warnings collected
 * along the way. AdditioImpossible builds its own throwaway run, with seed 0, to rule out
 * impossible additions before the real run.
 */
#include "sarvel/cli/experiment.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include "common/clock.h"
#include "common/number_chars.h"
#include "common/one_line.h"
#include "common/random_source.h"
#include "common/whole_number.h"
#include "common/text_catalogue.h"
#include "sarvel/session/simulation.h"
#include "sarvel/engine/timer_period.h"
#include "sarvel/reactions/catalogue.h"
#include "sarvel/reactions/composition.h"
#include "sarvel/reactions/temperature.h"

namespace sarvel::cli {

namespace {

// The virtual clock starts at 01:00, far from midnight and with a fine float resolution.
constexpr double kRellotgeInicial = 3600;
// The upper bound both for --seconds and for the time T of an --at disturbance.
constexpr double kSegonsMaxims = 86400;
// The count given to CarregaFinestra before the definition is applied; it is the same as the
// --particles default the usage names.
constexpr int kNombrePredet = 81;

// True only when the whole text is a number of type T: "12x" fails because parsing stops before
// the end, and an empty text fails whatever FromChars reports.
template <typename T>
bool Numero(std::string_view text, T& valor) {
  const char* fi = text.data() + text.size();
  const auto [p, ec] = common::FromChars(text.data(), fi, valor);
  return ec == std::errc() && p == fi && !text.empty();
}


// An argument as an error message repeats it: on one line (a control character written as an
// escape), whole up to 80 characters; a longer one (a pasted text, a runaway shell expansion) cut
// to its first 79 and "…", so the message stays one line a terminal shows.
std::string Eco(std::string_view argument) {
  const std::string text = common::OneLine(argument);
  constexpr std::size_t kMaxim = 80;
  std::size_t caracters = 0, tall = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A UTF-8 character starts at every byte that is not a continuation byte (10xxxxxx).
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // tall keeps the byte offset where the 80th character starts. With 81 characters the 81st
    // pushes the count past 80, and the text is cut at tall, leaving 79 characters and "…". A text
    // of exactly 80 characters is returned whole.
    if (caracters == kMaxim - 1) tall = i;
    if (++caracters > kMaxim) return std::string(text.substr(0, tall)) + "…";
  }
  return text;
}

// Declared here because Llegeix hands --at values to it before it is defined.
std::string LlegeixPertorbacio(Opcions& o, std::string_view valor);

// Checks one option's value and stores it in `o`. It returns an empty string on success and the
// message otherwise. An unknown name is an error here, while a repeated name is caught afterwards
// by LlegeixOpcions.
std::string Llegeix(Opcions& o, std::string_view nom, std::string_view valor) {
  if (nom == "--reaction") {
    if (!OfertAlMenu(valor)) return common::Tf("unknown reaction code '%1' (one of %2)", Eco(valor), CodisOferts());
    o.definicio.reaccio = valor;
  } else if (nom == "--percent") {
    std::vector<int>& percent = o.definicio.percent;
    // The list is rebuilt from this value alone, so earlier items never stay in it.
    percent.clear();
    std::size_t inici = 0;
    while (true) {
      const std::size_t coma = valor.find(',', inici);
      // Splits at commas: "60,40" gives "60" and "40". An empty item, as in "50,,50" or a trailing
      // comma, reaches PercentatgeSencer as an empty view.
      const std::string_view item = valor.substr(inici, coma == std::string_view::npos ? valor.npos : coma - inici);
      int p = 0;
      if (!PercentatgeSencer(item, p)) {
        return common::Tf("--percent: '%1' is not a whole molar percentage from 0 to 100", Eco(item));
      }
      percent.push_back(p);
      if (coma == std::string_view::npos) break;
      inici = coma + 1;
    }
    // Only the upper count is checked here; the exact count for the reaction and the sum of 100
    // wait for LlegeixOpcions, since --reaction may come later on the line.
    if (percent.size() > 4) return common::Tx("--percent: at most four percentages (A, B, C, D)");
  } else if (nom == "--particles") {
    int n = 0;
    // The rounded square root must be a side from 8 to 15 whose square gives back n: 100 gives 10
    // and passes, 99 rounds to 10 but 100 is not 99, and 256 gives 16. Text that does not parse
    // gives side 0, which also fails.
    const int costat = Numero(valor, n) ? static_cast<int>(std::lround(std::sqrt(double(n)))) : 0;
    if (costat < 8 || costat > 15 || costat * costat != n) {
      return common::Tf("--particles: '%1' is not one of 64, 81, 100, 121, 144, 169, 196, 225", Eco(valor));
    }
    o.definicio.particules = n;
  } else if (nom == "--k") {
    double k = 0;
    // Only a multiplier that ItemDeMultiplicador maps to an item is accepted.
    const std::optional<ItemK> item = Numero(valor, k) ? ItemDeMultiplicador(k) : std::nullopt;
    if (!item) return common::Tf("--k: '%1' is not 0.01, 1 or 100", Eco(valor));
    o.definicio.k = *item;
  } else if (nom == "--seconds") {
    double s = 0;
    // The range test is written negated so that a NaN, for which every comparison is false, is
    // refused as well.
    if (!Numero(valor, s) || !(s > 0 && s <= kSegonsMaxims)) {
      return common::Tf("--seconds: '%1' is not a time above 0 and at most 86400 seconds", Eco(valor));
    }
    o.segons = s;
  } else if (nom == "--interval-ms") {
    int i = 0;
    if (!Numero(valor, i) || i < 1 || i > 100) {
      return common::Tf("--interval-ms: '%1' is not a whole number of milliseconds from 1 to 100", Eco(valor));
    }
    o.intervalMs = i;
  } else if (nom == "--speed") {
    int v = 0;
    if (!Numero(valor, v) || v < 1 || v > 100) {
      return common::Tf("--speed: '%1' is not a whole number from 1 to 100", Eco(valor));
    }
    o.definicio.velocitat = v;
  } else if (nom == "--sample") {
    double v = 0;
    bool ok = Numero(valor, v);
    if (ok) {
      ok = false;
      // Each float is widened to double before the comparison, so v matches only when it equals
      // the float's exact value. A decimal whose float and double forms differ could never match.
      for (float m : kIntervalsMostra) {
        if (v == m) ok = true;
      }
    }
    if (!ok) return common::Tf("--sample: '%1' is not 0.5, 1, 2, 5 or 10", Eco(valor));
    o.mostra = static_cast<float>(v);
  } else if (nom == "--seed") {
    std::uint64_t s = 0;
    if (!Numero(valor, s)) return common::Tf("--seed: '%1' is not a whole number from 0 to 18446744073709551615", Eco(valor));
    o.definicio.llavor = s;
  } else if (nom == "--diameter") {
    // Only the exact texts "pre" and "1.5" are accepted; "1.50" is refused.
    if (valor == "pre") {
      o.definicio.diametre15 = false;
    } else if (valor == "1.5") {
      o.definicio.diametre15 = true;
    } else {
      return common::Tf("--diameter: '%1' is not pre or 1.5", Eco(valor));
    }
  } else if (nom == "--model") {
    if (valor == "classic") {
      o.definicio.model = Model::Classic;
    } else if (valor == "dynamic") {
      o.definicio.model = Model::Dinamic;
    } else {
      return common::Tf("--model: '%1' is not classic or dynamic", Eco(valor));
    }
  } else if (nom == "--catalyst") {
    // Only the exact texts "0" and "1" are accepted; "01" or "true" are refused.
    if (valor != "0" && valor != "1") return common::Tf("--catalyst: '%1' is not 0 or 1", Eco(valor));
    o.definicio.catalitzador = valor == "1";
  } else if (nom == "--xlsx") {
    // An empty value, as in "--xlsx=", would leave no file to write.
    if (valor.empty()) return common::Tx("--xlsx needs a file name");
    o.xlsx = valor;
  } else if (nom == "--trace") {
    if (valor.empty()) return common::Tx("--trace needs a file name");
    o.traca = valor;
  } else if (nom == "--trace-format") {
    if (valor == "dot") {
      o.formatTraca = RegistreRun::FormatCsv::Punt;
    } else if (valor == "comma") {
      o.formatTraca = RegistreRun::FormatCsv::Coma;
    } else {
      return common::Tf("--trace-format: '%1' is not dot or comma", Eco(valor));
    }
  } else if (nom == "--at") {
    // --at is the only option that may repeat; LlegeixPertorbacio adds one disturbance to the list
    // on each call.
    return LlegeixPertorbacio(o, valor);
  } else {
    return common::Tf("unknown option '%1' (see --help)", Eco(nom));
  }
  // An empty string tells the caller the value was accepted.
  return {};
}

// The parts of "T:ACTION[:...]" split at ':'.
std::vector<std::string_view> Parts(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t inici = 0;
  while (true) {
    const std::size_t dos = text.find(':', inici);
    parts.push_back(text.substr(inici, dos == std::string_view::npos ? text.npos : dos - inici));
    if (dos == std::string_view::npos) break;
    inici = dos + 1;
  }
  return parts;
}

// --at T:ACTION, checked as far as it can be without the reaction (the species and whether the
// reaction has a temperature are checked once every option is read).
std::string LlegeixPertorbacio(Opcions& o, std::string_view valor) {
  // The echoed form is worked out once and reused by every message below.
  const std::string eco = Eco(valor);
  const std::vector<std::string_view> parts = Parts(valor);
  Pertorbacio p;
  p.text = valor;
  // T needs at least a second part and must be a number from 0 to kSegonsMaxims.
  if (parts.size() < 2 || !Numero(parts[0], p.t) || !(p.t >= 0 && p.t <= kSegonsMaxims)) {
    return common::Tf("--at '%1': expected T:ACTION with T the seconds from 0 (see --help)", eco);
  }
  const std::string_view accio = parts[1];
  if (accio == "add") {
    p.accio = Pertorbacio::Accio::Quantitat;
    if (parts.size() != 4 || parts[2].empty()) return common::Tf("--at '%1': expected T:add:SPECIES:N", eco);
    p.especie = parts[2];
    std::string_view n = parts[3];
    // A leading '+' is dropped so that "+10" reads like "10". value_or(0) turns a value that does
    // not parse or is out of range into 0, which is refused just as a literal 0 is.
    if (!n.empty() && n[0] == '+') n.remove_prefix(1);
    p.n = static_cast<int>(common::ReadWholeNumber(n, -MotorParticules::kParticulesMaximes, MotorParticules::kParticulesMaximes).value_or(0));
    if (p.n == 0) {
      return common::Tf("--at '%1': N is not a whole number of particles from -500 to 500 other than 0", eco);
    }
  } else if (accio == "volume") {
    p.accio = Pertorbacio::Accio::Volum;
    if (parts.size() != 3 || !Numero(parts[2], p.valor) || !(p.valor >= kVolumMinim && p.valor <= kVolumMaxim)) {
      return common::Tf("--at '%1': the volume is not a relative volume from 0.25 to 4", eco);
    }
  } else if (accio == "temperature") {
    p.accio = Pertorbacio::Accio::Temperatura;
    if (parts.size() != 3 || !Numero(parts[2], p.valor) ||
        !(p.valor >= kTemperaturaMinima && p.valor <= kTemperaturaMaxima)) {
      return common::Tf("--at '%1': the temperature is not a number of kelvin from 200 to 1000", eco);
    }
  } else if (accio == "k") {
    p.accio = Pertorbacio::Accio::K;
    if (parts.size() != 3 || !Numero(parts[2], p.valor) || !ItemDeMultiplicador(p.valor)) {
      return common::Tf("--at '%1': the constant item is not 0.01, 1 or 100", eco);
    }
  } else {
    return common::Tf("--at '%1': unknown action '%2' (add, volume, temperature or k)", eco, Eco(accio));
  }
  // Each time must be no earlier than the previous one. Equal times are allowed and are applied in
  // the order given.
  if (!o.pertorbacions.empty() && p.t < o.pertorbacions.back().t) {
    return common::Tf("--at '%1': the disturbances must be given in time order", eco);
  }
  o.pertorbacions.push_back(std::move(p));
  return {};
}

// Any value that ItemDeMultiplicador does not map becomes ItemK::K1.
ItemK ItemDe(double k) { return ItemDeMultiplicador(k).value_or(ItemK::K1); }

// Why the particles of `p` cannot be added: with them the reaction could reach `assolibles`
// particles. Refused before the run, or skipped when due (`saltada`).
std::string TextLimit(const Pertorbacio& p, int assolibles, bool saltada) {
  const std::string n = std::to_string(p.n);
  const std::string assolides = std::to_string(assolibles);
  const std::string limit = std::to_string(MotorParticules::kParticulesMaximes);
  if (saltada) {
    return common::Tf("--at '%1' skipped: with %2 more %3 the reaction could reach %4 particles, more than the box's "
                      "limit of %5",
                      Eco(p.text), n, p.especie, assolides, limit);
  }
  return common::Tf("--at '%1': with %2 more %3 the reaction could reach %4 particles, more than the box's limit of %5",
                    Eco(p.text), n, p.especie, assolides, limit);
}

// The first addition that no run of `o` could take, and why: the most particles the reaction
// could reach is fixed by the atoms in the box, so it is known from the starting box and the
// disturbances before it. It is counted as low as they allow (every removal before it done in
// full, every addition before it refused); when even so the addition would let the reaction pass
// the box's limit, it is refused whatever the run does. Empty when there is none.
std::string AdditioImpossible(const Opcions& o) {
  const bool afegeix = std::any_of(o.pertorbacions.begin(), o.pertorbacions.end(),
                                   [](const Pertorbacio& p) { return p.accio == Pertorbacio::Accio::Quantitat && p.n > 0; });
  // Without a positive addition there is nothing to refuse, so no simulation is built.
  if (!afegeix) return {};
  common::ManualClock rellotge(kRellotgeInicial);
  common::RandomSource atzar(0);
  Simulation sim(rellotge, atzar);
  IniciaRun(sim, o);
  const Tipus tipus = sim.Motor().Regla().tipus;
  // The lower bound starts from the starting box: for example, with 400 reachable particles and a
  // species worth 2 particles each, adding 60 would allow 520.
  int assolibles = sim.Motor().ParticulesAssolibles();
  for (const Pertorbacio& p : o.pertorbacions) {
    if (p.accio != Pertorbacio::Accio::Quantitat) continue;
    int e = 0;
    while (e < sim.EspeciesActuals() && sim.Etiqueta(static_cast<Especie>(e)) != p.especie) ++e;
    const int cadascuna = ParticulesDe(tipus, static_cast<Especie>(e));
    if (p.n < 0) {
      // A removal lowers the bound by its full weight, but never below 0. An addition that still
      // fits is left out of the bound, as if it had been refused.
      assolibles = std::max(0, assolibles + p.n * cadascuna);
    } else if (assolibles + p.n * cadascuna > MotorParticules::kParticulesMaximes) {
      return TextLimit(p, assolibles + p.n * cadascuna, false);
    }
  }
  return {};
}

// Carries out one disturbance; what stopped it, or nothing.
std::string Pertorba(Simulation& sim, const Pertorbacio& p) {
  // Volume, temperature and constant changes return no warning. Only an addition or removal has
  // outcomes that are reported.
  switch (p.accio) {
    case Pertorbacio::Accio::Volum: sim.CanviVolum(p.valor); return {};
    case Pertorbacio::Accio::Temperatura: sim.CanviTemperatura(p.valor); return {};
    case Pertorbacio::Accio::K: sim.TriaConstant(ItemDe(p.valor)); return {};
    case Pertorbacio::Accio::Quantitat: break;
  }
  int e = 0;
  while (e < sim.EspeciesActuals() && sim.Etiqueta(static_cast<Especie>(e)) != p.especie) ++e;
  const auto especie = static_cast<Especie>(e);
  const Simulation::Quantitat r = sim.CanviQuantitat(especie, p.n);
  const std::string eco = Eco(p.text);
  switch (r) {
    // Each outcome of CanviQuantitat other than Fet becomes a "skipped" warning, and the run goes
    // on without that disturbance.
    case Simulation::Quantitat::Fet: return {};
    case Simulation::Quantitat::SenseLloc:
      return common::Tf("--at '%1' skipped: no room for %2 more particles (the box holds at most %3, %4 now)", eco,
                        std::to_string(p.n), std::to_string(MotorParticules::kParticulesMaximes),
                        std::to_string(sim.Motor().ParticulesVives()));
    case Simulation::Quantitat::NoNhiHa:
      return common::Tf("--at '%1' skipped: only %2 %3 left", eco, std::to_string(sim.Motor().Nombre(especie)), p.especie);
    case Simulation::Quantitat::PassaLimit:
      // The reachable count is worked out with this addition included, so the message gives the
      // total it would have allowed.
      return TextLimit(p, sim.Motor().ParticulesAssolibles() + p.n * ParticulesDe(sim.Motor().Regla().tipus, especie), true);
    // Falls through to the message after the switch.
    case Simulation::Quantitat::NoEsDeLaReaccio: break;
  }
  return common::Tf("--at '%1' skipped: the run has no particles of %2", eco, p.especie);
}

// One line for each reaction the menu offers, in its order: its code and its equation, built
// from the catalogue ("  N2O4      N2O4 ⇌ 2 NO2").
std::string Equacions() {
  // The code is padded so that the equation starts 10 columns after the two-space indent: "N2O4"
  // gets 6 spaces. A code of 9 or more characters still gets at least one space, because the
  // name's length counts as at most 9.
  constexpr std::size_t kColumna = 10;
  std::string text;
  for (const ItemMenuReaccio& item : kMenuReaccions) {
    // An item the menu does not offer, or one missing from the catalogue, gets no line.
    const EntradaCataleg* entrada = item.ofert ? BuscaReaccio(item.nom) : nullptr;
    if (entrada == nullptr) continue;
    text += "  " + std::string(item.nom) + std::string(kColumna - std::min(item.nom.size(), kColumna - 1), ' ') +
            Equacio(*entrada) + "\n";
  }
  return text;
}

}  // namespace

std::string Us() {
  return common::Tf(
      // TRANSLATORS: the options and their values are typed as they are written here; %1 is the
      // list of reaction codes, %2 one line for each reaction with its equation.
      "usage: sarvel-cli --reaction CODE [--percent P1,P2[,P3[,P4]]] [--particles N] [--k M]\n"
         "                  [--seconds S] [--speed V | --interval-ms I] [--sample V] [--seed SEED]\n"
         "                  [--diameter pre|1.5] [--model classic|dynamic] [--catalyst 0|1]\n"
         "                  [--xlsx PATH] [--trace PATH] [--trace-format dot|comma]\n"
         "                  [--at T:ACTION]...\n"
         "\n"
         "Runs the gas equilibrium simulation without a window and writes the kinetic data table\n"
         "(TAB columns, CR LF line ends) to standard output.\n"
         "\n"
         "  --reaction CODE     %1\n"
         "  --percent P1,...    whole molar percentages of A, B, C, D for the species of the\n"
         "                      reaction, summing to 100 (default: 100 % of A)\n"
         "  --particles N       64, 81, 100, 121, 144, 169, 196 or 225 (default 81)\n"
         "  --k M               constant item: 0.01, 1 or 100 times the reaction's scale (default 1)\n"
         "  --seconds S         virtual time to simulate, above 0 and at most 86400 (default 60)\n"
         "  --speed V           the speed bar's value, 1 (fastest) to 100: the timer fires every\n"
         "                      ceil(V / 15.625) x 15.625 ms of virtual time, as in the window\n"
         "                      (default 1: 64 ticks a second, the pace of a reaction run)\n"
         "  --interval-ms I     instead of --speed, a literal tick period of I ms, 1 to 100\n"
         "                      (reproduces tables made before the timer followed the window)\n"
         "  --sample V          sampling interval: 0.5, 1, 2, 5 or 10 s (default 1)\n"
         "  --seed SEED         fixes the random source (default: the clock)\n"
         "  --diameter pre|1.5  particle diameter preset (default pre)\n"
         "  --model M           classic (the default): a pair reacts forwards while Q <= K and\n"
         "                      backwards while Q >= K; dynamic: every contact of reactants or of\n"
         "                      products reacts with a probability of its own, both directions\n"
         "                      from the start, settling on the exact equilibrium distribution\n"
         "  --catalyst 0|1      the dynamic model's catalyst: both barriers lower (default 0)\n"
         "  --xlsx PATH         also write the table as a spreadsheet workbook with its chart\n"
         "  --trace PATH        also write the run's record as CSV: every 0.1 s of run time the\n"
         "                      counts, the quotient Q, the constant K, the volume V, the\n"
         "                      temperature T in kelvin (empty for the generic reactions), the\n"
         "                      forward and backward reaction events per second over the last\n"
         "                      2 s and the direction shown (=, > forwards, < backwards)\n"
         "  --trace-format F    the record's form, with --trace only: dot (the default), '.' as the\n"
         "                      decimal point and ',' between fields, as programs read it; or comma,\n"
         "                      a decimal comma and ';' between fields, every field with a comma\n"
         "                      quoted (\"0,1\";81;0;0;40;1;\"298,15\"), as a spreadsheet set up for\n"
         "                      Catalan reads it: the window's first file type\n"
         "  --at T:ACTION       a disturbance at the first tick whose virtual time is at least\n"
         "                      T s; repeatable, in time order. ACTION is one of\n"
         "                        add:SPECIES:N    N particles of SPECIES (a label of the table's\n"
         "                                         head, e.g. NO2) added; N < 0 removes them\n"
         "                        volume:F         the box's relative volume set to F, 0.25 to 4\n"
         "                                         (the starting box is 1)\n"
         "                        temperature:K    the temperature set to K kelvin, 200 to 1000\n"
         "                                         (the ten real reactions only)\n"
         "                        k:ITEM           the constant item 0.01, 1 or 100\n"
         "                      One that finds no room or too few particles when it is due is\n"
         "                      said on standard error and skipped. Particles are not added\n"
         "                      when with them the reaction could take the box past 500\n"
         "                      particles (every particle broken up): refused before the run\n"
         "                      when that is certain from the start, else skipped when due.\n"
         "  --help              this text\n"
         "\n"
         "Reaction codes and their equations (the species A, B, C, D in this order):\n%2",
      CodisOferts(), Equacions());
}

// --help or -h anywhere sets the help flag, but the remaining arguments are still read, so a bad
// argument after it is still reported. When help is asked, the cross-checks after the loop are
// skipped.
Lectura LlegeixOpcions(const std::vector<std::string>& args) {
  Lectura l;
  Opcions o;
  // An option given twice is a slip (an edited command line, a script that adds its own): which
  // value was meant cannot be known, so nothing runs.
  std::set<std::string, std::less<>> donades;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.ajuda = true;
      continue;
    }
    // Any argument not starting with "--", such as a stray value, stops the reading.
    if (arg.substr(0, 2) != "--") {
      l.error = common::Tf("unexpected argument '%1' (see --help)", Eco(args[i]));
      return l;
    }
    std::string_view nom = arg;
    std::string valor;
    // A value given after a space is taken whatever it looks like: "--xlsx --help" names a file
    // "--help".
    if (const std::size_t igual = arg.find('='); igual != std::string_view::npos) {
      nom = arg.substr(0, igual);
      valor = arg.substr(igual + 1);
    } else if (i + 1 < args.size()) {
      valor = args[++i];
    } else {
      l.error = common::Tf("option '%1' needs a value (see --help)", Eco(nom));
      return l;
    }
    l.error = Llegeix(o, nom, valor);
    if (!l.error.empty()) return l;
    // The name is recorded only after its value is accepted, so a bad value is reported before a
    // repeat. The set keeps its own copy of the name.
    if (nom != "--at" && !donades.emplace(nom).second) {
      l.error = common::Tf("option '%1' is given twice", Eco(nom));
      return l;
    }
  }
  if (o.ajuda) {
    l.opcions = o;
    return l;
  }
  // The --speed value has a default of its own, so only the option's presence shows that both were
  // given. --interval-ms is optional and is set only when given.
  if (donades.contains("--speed") && o.intervalMs) {
    l.error = common::Tx("--speed and --interval-ms both set the timer: give one of them");
    return l;
  }
  if (donades.contains("--trace-format") && o.traca.empty()) {
    l.error = common::Tx("--trace-format needs --trace");
    return l;
  }
  const Situacio& d = o.definicio;
  if (d.reaccio.empty()) {
    l.error = common::Tf("--reaction is required (one of %1)", CodisOferts());
    return l;
  }
  // Without --percent the definition's own default percentages are kept. With it, there must be
  // one percentage per species of the reaction, and they must sum to 100.
  const int especies = NombreEspecies(TipusDe(d.reaccio));
  if (!d.percent.empty()) {
    if (static_cast<int>(d.percent.size()) != especies) {
      l.error = common::Tf("--percent: %1 has %2 species, so it needs %2 percentages", d.reaccio, std::to_string(especies));
      return l;
    }
    int suma = 0;
    for (int p : d.percent) suma += p;
    if (suma != 100) {
      l.error = common::Tf("--percent: the percentages sum to %1, not 100", std::to_string(suma));
      return l;
    }
  }
  const EntradaCataleg* entrada = BuscaReaccio(d.reaccio);
  for (const Pertorbacio& p : o.pertorbacions) {
    const std::string eco = Eco(p.text);
    // A disturbance due exactly when the run ends is refused as well, since no tick comes at or
    // after it.
    if (p.t >= o.segons.value_or(kSegonsPerDefecte)) {
      l.error = common::Tf("--at '%1': the run ends before it (see --seconds)", eco);
      return l;
    }
    if (p.accio == Pertorbacio::Accio::Quantitat) {
      bool trobada = false;
      std::string etiquetes;
      for (int k = 0; k < especies; ++k) {
        const std::string_view et = entrada->etiquetes[static_cast<std::size_t>(k)];
        if (et == p.especie) trobada = true;
        etiquetes += (k > 0 ? ", " : "") + std::string(et);
      }
      if (!trobada) {
        l.error = common::Tf("--at '%1': %2 has no species '%3' (one of %4)", eco, d.reaccio, Eco(p.especie), etiquetes);
        return l;
      }
    }
    // Only a reaction for which EntalpiaReaccio returns a value accepts a temperature change.
    if (p.accio == Pertorbacio::Accio::Temperatura && !EntalpiaReaccio(d.reaccio)) {
      l.error = common::Tf("--at '%1': %2 has no temperature (only the ten real reactions have one)", eco, d.reaccio);
      return l;
    }
  }
  // Runs last because it builds a simulation from the definition, which must already have passed
  // every check above.
  l.error = AdditioImpossible(o);
  if (!l.error.empty()) return l;
  l.opcions = o;
  return l;
}

// Seconds of virtual time per tick: --interval-ms 10 gives 0.01. Otherwise the period comes from
// the speed through PeriodeRellotgeMs.
double PeriodeTick(const Opcions& o) {
  if (o.intervalMs) return *o.intervalMs / 1000.0;
  return PeriodeRellotgeMs(o.definicio.velocitat) / 1000.0;
}

// The order matters: the window count is loaded, then the definition is started, then sampling is
// set. The reason Inicia returns is only asserted on, so in a build without asserts it is dropped.
void IniciaRun(Simulation& sim, const Opcions& o) {
  sim.CarregaFinestra(kNombrePredet);
  [[maybe_unused]] const std::string rao = sim.Inicia(o.definicio);
  assert(rao.empty() && "LlegeixOpcions checks every field of the definition");
  sim.PrenDadesCada(o.mostra);
}

// seguent_ carries over between calls, so each disturbance is applied exactly once. The 1e-9
// margin keeps a T that equals a tick's time in decimal from being missed when n * interval falls
// a hair short of it.
std::vector<std::string> Calendari::Aplica(Simulation& sim, double t) {
  std::vector<std::string> avisos;
  for (; seguent_ < pertorbacions_.size() && pertorbacions_[seguent_].t <= t + 1e-9; ++seguent_) {
    std::string avis = Pertorba(sim, pertorbacions_[seguent_]);
    if (!avis.empty()) avisos.push_back(std::move(avis));
  }
  return avisos;
}

// A given seed makes the run repeatable; without one the source takes a fresh salt. The clock is
// set to the tick's time before the disturbances and the tick, so both see the same virtual time.
Resultat ExecutaExperiment(const Opcions& o, bool ambRegistre) {
  common::ManualClock rellotge(kRellotgeInicial);
  const std::optional<std::uint64_t> llavor = o.definicio.llavor;
  common::RandomSource atzar(llavor ? *llavor : common::RandomSource::FreshSalt());
  Simulation sim(rellotge, atzar);
  IniciaRun(sim, o);

  const double interval = PeriodeTick(o);
  // The 1e-9 margin keeps an exact quotient from being lost to rounding: 60 s at 0.015625 s gives
  // 3840 ticks.
  const auto ticks = static_cast<long long>(std::floor(o.segons.value_or(kSegonsPerDefecte) / interval + 1e-9));
  std::vector<std::string> avisos;
  Calendari calendari(o.pertorbacions);
  for (long long n = 1; n <= ticks; ++n) {
    rellotge.Set(kRellotgeInicial + n * interval);
    // The disturbances due by this tick's virtual time act just before it.
    for (std::string& avis : calendari.Aplica(sim, n * interval)) avisos.push_back(std::move(avis));
    sim.Tick();
  }
  const TaulaCinetica& taula = sim.Taula();
  // Warns only when the table is full and at least one more sample interval passed after its last
  // row. The last time shown is the row count times the interval plus the table's origin.
  if (taula.NumDades() >= TaulaCinetica::kFilesMaximes && rellotge.Now() - taula.TempsDarrera() >= taula.IntervalDades()) {
    char darrera[32];
    std::snprintf(darrera, sizeof darrera, "%g", double(taula.NumDades() * taula.IntervalDades() + taula.TempsOrigen()));
    avisos.push_back(common::Tf("the table holds at most %1 rows: it ends at %2 s of run time, and the rest of the run "
                                "is not in it (a longer --sample takes it further)",
                                std::to_string(TaulaCinetica::kFilesMaximes), darrera));
  }
  // The record's CSV is built only when asked for; otherwise that field is empty.
  return {sim.TextDades(), sim.TextExportacio(), ambRegistre ? sim.Registre().Csv(o.formatTraca) : std::string(),
          std::move(avisos)};
}

// Gives only the table. The warnings of the run are dropped and no record is built.
std::string Executa(const Opcions& o) { return ExecutaExperiment(o, false).taula; }

}  // namespace sarvel::cli
