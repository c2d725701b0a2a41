#include "sarvel/kinetics/run_record.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <utility>

#include "common/number_chars.h"

namespace sarvel {

void RegistreRun::Inicia(std::vector<std::string> etiquetes, bool ambTemperatura) {
  etiquetes_ = std::move(etiquetes);
  ambTemperatura_ = ambTemperatura;
  files_.clear();
  marques_.clear();
  inicisDades_.clear();
}

namespace {

// The tenths of a second run time `t` has reached. A run time read as a difference of two clock
// readings can fall a hair short of the multiple it stands for (0.29999999999981 s for 0.3 s);
// 1e-7 s of slack takes it as reached.
double Decimes(double t) { return std::floor(t / RegistreRun::kPas + 1e-6); }

}  // namespace

bool RegistreRun::FaFila(double t) const {
  if (files_.empty()) return true;
  const double decimes = Decimes(t);
  return decimes >= 1 && decimes > files_.back().decimes;
}

void RegistreRun::Mostra(double t, const std::array<int, 4>& n, std::optional<double> q, double k, double v,
                         std::optional<double> temperatura, VelocitatsFila velocitats) {
  FilaRegistre fila{0, n, q, k, v, temperatura, velocitats};
  if (files_.empty()) files_.push_back(fila);
  const double decimes = Decimes(t);
  if (!(decimes >= 1)) return;
  const int fins = decimes >= INT_MAX ? INT_MAX - 1 : static_cast<int>(decimes);
  for (int d = files_.back().decimes + 1; d <= fins; ++d) {
    fila.decimes = d;
    files_.push_back(fila);
  }
}

namespace {

// A number for the CSV: '.' as the decimal point whatever the locale, six significant digits,
// shortest form (298.15, 40, 0.0002, 1.5e-05).
void Afegeix(std::string& s, double x) {
  s += common::GeneralChars(x, 6);
}

void Afegeix(std::string& s, int x) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  s.append(buf, r.ptr);
}

// Quotes the last field of `s`, from `inici` to its end, when it holds a character a spreadsheet's
// import could take for a separator, a quote or a line end: between double quotes, each of its
// own doubled.
void Cita(std::string& s, std::size_t inici) {
  if (s.find_first_of(",;\t\"\r\n", inici) == std::string::npos) return;
  std::string camp = "\"";
  for (std::size_t i = inici; i < s.size(); ++i) {
    if (s[i] == '"') camp += '"';
    camp += s[i];
  }
  camp += '"';
  s.replace(inici, std::string::npos, camp);
}

}  // namespace

std::string CampCsv(std::string_view camp) {
  std::string s(camp);
  Cita(s, 0);
  return s;
}

std::string RegistreRun::Csv(FormatCsv format) const {
  const bool coma = format == FormatCsv::Coma;
  const char sep = coma ? ';' : ',';
  // The Catalan form quotes a field that holds its decimal comma; the other form is written as it
  // always was.
  auto acaba = [coma](std::string& s, std::size_t inici) {
    if (coma) Cita(s, inici);
  };
  // A number with the format's decimal mark.
  auto nombre = [coma, &acaba](std::string& s, double x) {
    const std::size_t inici = s.size();
    Afegeix(s, x);
    if (coma) std::replace(s.begin() + static_cast<std::ptrdiff_t>(inici), s.end(), '.', ',');
    acaba(s, inici);
  };
  std::string s = "t";
  for (const std::string& e : etiquetes_) {
    s += sep;
    const std::size_t inici = s.size();
    s += e;
    acaba(s, inici);
  }
  s += coma ? ";Q;K;V;T;v_directa;v_inversa;sentit\n" : ",Q,K,V,T,v_directa,v_inversa,sentit\n";
  const std::size_t especies = std::min<std::size_t>(etiquetes_.size(), 4);
  s.reserve(s.size() + files_.size() * (40 + 6 * especies));
  for (const FilaRegistre& f : files_) {
    // The nominal time from its whole tenths: 0.3, never 0.30000000000000004.
    const std::size_t inici = s.size();
    Afegeix(s, f.decimes / 10);
    if (f.decimes % 10 != 0) {
      s += coma ? ',' : '.';
      s += static_cast<char>('0' + f.decimes % 10);
    }
    acaba(s, inici);
    for (std::size_t e = 0; e < especies; ++e) {
      s += sep;
      Afegeix(s, f.n[e]);
    }
    s += sep;
    if (f.q) nombre(s, *f.q);
    s += sep;
    nombre(s, f.k);
    s += sep;
    nombre(s, f.v);
    s += sep;
    if (ambTemperatura_ && f.temperatura) nombre(s, *f.temperatura);
    s += sep;
    if (f.velocitats.directa) nombre(s, *f.velocitats.directa);
    s += sep;
    if (f.velocitats.inversa) nombre(s, *f.velocitats.inversa);
    s += sep;
    if (f.velocitats.sentit != 0) s += f.velocitats.sentit;
    s += '\n';
  }
  return s;
}

}  // namespace sarvel
