#pragma once
// The kinetic table: particle counts against time, sampled at a fixed interval or at every stop of
// the stopwatch. Lines end CR LF, columns are separated by one TAB, numbers are written by
// TextNumeric. The time column is nominal: a whole number of intervals after the origin of the
// current segment, so changing the interval never breaks the time axis. The table is handed the
// counts and the clock's readings; it knows nothing of particles.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace sarvel {

inline constexpr const char* kCRLF = "\r\n";

// The sampling intervals the table offers, seconds.
inline constexpr float kIntervalsMostra[5] = {0.5f, 1, 2, 5, 10};

// The counts of one row: A, B and, as the reaction has them, C and D.
struct Comptes {
  std::array<int, 4> n{};
  int columnes = 2;   // species columns: 2, 3 or 4
};

class TaulaCinetica {
 public:
  // The interval that stands for "with the stopwatch".
  static constexpr float kModeCrono = 1000;
  // The most timed rows a table takes; later samples are left out.
  static constexpr int kFilesMaximes = 1000;

  // A new table: its title and, for a reaction (`capcalera` not empty), the head line, the
  // "K = " note and the row at time 0. Sampling starts from `ara` (seconds).
  void Inicia(float ara, std::string_view capcalera, std::string_view notaK, const Comptes& comptes);
  // A new segment of a table being taken: the time axis goes on from where this one ends.
  void Continua(float ara);
  // Stops taking samples; the table stays.
  void Atura();
  // Stops and empties the table.
  void Esborra();
  void FixaInterval(float segons) { IntervalDades_ = segons; }
  void ZeroCrono() { TempsCronoAcum_ = 0; }
  // A line such as a "K = " note, shown with the next row.
  void AfegeixNota(std::string_view linia);
  // The timed sample of a tick at `ara`: a row when the interval has elapsed since the last one.
  void MostraSiCal(float ara, const Comptes& comptes);
  // A lap of the stopwatch (seconds) becomes a row at the accumulated stopwatch time.
  void AfegeixVolta(float volta, const Comptes& comptes);

  // The relative volume and the temperature (kelvin; none for a reaction without one) at which
  // the rows from now on are taken.
  void FixaCondicions(double volum, std::optional<double> kelvin);
  const std::string& TextDades() const { return TextDades_; }
  // The same table with the conditions of every row: after the column of the "K = " notes, the
  // relative volume ("V") and, where there is one, the temperature ("T (K)"), so that a
  // concentration can be worked out from each row.
  const std::string& TextAmbCondicions() const { return TextCondicions_; }
  // Grows each time the table is shown again in the window's text box.
  int Mostrat() const { return textDadesMostrat_; }
  float TempsDarrera() const { return TempsDarrera_; }
  float IntervalDades() const { return IntervalDades_; }
  float TempsOrigen() const { return TempsOrigen_; }
  int NumDades() const { return NumDades_; }
  float TempsCronoAcum() const { return TempsCronoAcum_; }

 private:
  void AfegeixFila(std::string_view temps, const Comptes& comptes);
  static std::string Fila(std::string_view temps, const Comptes& comptes);
  // The row's or head's cells of the conditions, from the notes' column on (TAB first).
  std::string CellesCondicions() const;
  std::string CapcaleraCondicions() const;
  void Mostra() { ++textDadesMostrat_; }

  std::string TextDades_;
  std::string TextCondicions_;
  double volum_ = 1;
  std::optional<double> kelvin_;
  int textDadesMostrat_ = 0;
  float TempsDarrera_ = 0, IntervalDades_ = 0, TempsOrigen_ = 0;
  int NumDades_ = 0;
  float TempsCronoAcum_ = 0;
};

}  // namespace sarvel
