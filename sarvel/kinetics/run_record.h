#pragma once
// The record of a run: every tenth of a second of run time, the count of each species, the
// reaction quotient, the constant in effect, the relative volume and the temperature. It is what
// a live graph draws and what `sarvel-cli --trace` writes as CSV, independent of the kinetic
// table, whose rows the user chooses. It is handed the run time and the values; it knows nothing
// of particles.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sarvel {

// The rates and the direction a row shows: the forward and backward reaction events per second
// over the rates' window (none before the run has ticked), and the direction the window reads as
// a character: '=' equilibrium, '>' forwards, '<' backwards, 0 none.
struct VelocitatsFila {
  std::optional<double> directa, inversa;
  char sentit = 0;
};

// One row: the state at a nominal run time of a whole number of tenths of a second.
struct FilaRegistre {
  int decimes = 0;                        // run time, tenths of a second
  std::array<int, 4> n{};                 // counts of A, B, C, D
  std::optional<double> q;                // reaction quotient; none while undefined
  double k = 0;                           // equilibrium constant in effect
  double v = 1;                           // volume relative to the starting box
  std::optional<double> temperatura;      // kelvin; none for the generic reactions
  VelocitatsFila velocitats;

  double Temps() const { return decimes / 10.0; }   // seconds
};

// Particles added (n > 0) or removed (n < 0) by hand: a change the rows' counts do not tell apart
// from the reaction's own.
struct MarcaRegistre {
  double t = 0;         // run time, seconds
  int especie = 0;      // 0 .. 3: A .. D
  int n = 0;
};

// A field of the record's Catalan CSV as written: quoted when it holds a character that one of
// LibreOffice's default separators (',', ';', tab), a double quote or a line end would split or
// spoil, its double quotes doubled (RFC 4180); as it is otherwise. "0,1" → "\"0,1\"", 81 → 81.
std::string CampCsv(std::string_view camp);

class RegistreRun {
 public:
  // The spacing of the rows, seconds.
  static constexpr double kPas = 0.1;

  // A new, empty record for a run whose species are labelled `etiquetes` (A, B and, as the
  // reaction has them, C and D: the kinetic table's order); `ambTemperatura` when the reaction has
  // a temperature (the ten real reactions), so the CSV has one.
  void Inicia(std::vector<std::string> etiquetes, bool ambTemperatura);

  // The state at run time `t` (seconds since the run started), given every tick. The first call
  // records the row at 0; after it, every multiple of 0.1 s that `t` has reached since the last
  // call gets a row with these values (several when one call passes several).
  void Mostra(double t, const std::array<int, 4>& n, std::optional<double> q, double k, double v,
              std::optional<double> temperatura, VelocitatsFila velocitats = {});

  // Whether Mostra at run time `t` would add a row: the values it is handed are read only then.
  bool FaFila(double t) const;

  // Particles of species `especie` added or removed at run time `t`.
  void Marca(double t, int especie, int n) { marques_.push_back({t, especie, n}); }
  const std::vector<MarcaRegistre>& Marques() const { return marques_; }
  // A kinetic table started at run time `t`.
  void MarcaIniciDades(double t) { inicisDades_.push_back(t); }
  const std::vector<double>& InicisDades() const { return inicisDades_; }

  // The record as comma-separated values, '.' as the decimal point, lines ending "\n":
  //   t,<label of each species>,Q,K,V,T,v_directa,v_inversa,sentit
  //   0,81,0,0,40,1,298.15,,,>
  // t nominal (0, 0.1, 2.5), counts whole, Q, K, V, T and the rates (events per second) with six
  // significant digits, Q empty while undefined, T empty for a reaction without temperature, the
  // rates empty before the run has ticked, the direction "=", ">" or "<" (empty when none).
  std::string Csv() const { return Csv(FormatCsv::Punt); }

  // The two forms of the CSV: '.' as the decimal point and ',' between fields (what programs
  // read), or a decimal comma and ';' between fields (what a spreadsheet set up for Catalan
  // reads as numbers). In the Catalan form every field with a decimal comma is quoted
  // ("0,1";81;0;0;40;1;"298,15"): LibreOffice's import ticks comma, semicolon and tab as
  // separators by default, and would otherwise split 298,15 into 298 and 15.
  enum class FormatCsv { Punt, Coma };
  std::string Csv(FormatCsv format) const;

  const std::vector<std::string>& Etiquetes() const { return etiquetes_; }
  bool AmbTemperatura() const { return ambTemperatura_; }
  const std::vector<FilaRegistre>& Files() const { return files_; }

 private:
  std::vector<std::string> etiquetes_;
  bool ambTemperatura_ = false;
  std::vector<FilaRegistre> files_;
  std::vector<MarcaRegistre> marques_;
  std::vector<double> inicisDades_;
};

}  // namespace sarvel
