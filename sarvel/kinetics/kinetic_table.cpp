/*
 * Keeps the kinetic table as two texts written in step: TextDades_ holds the counts, and
 * TextCondicions_ holds the same rows plus the volume and, when set, the temperature. Inicia
 * writes the title, header, note and the row at time 0. MostraSiCal adds a row each time an
 * interval has passed, Continua starts a segment that carries the time axis on, and Atura and
 * Esborra stop sampling.
 */
#include "sarvel/kinetics/kinetic_table.h"

#include "common/text_catalogue.h"
#include "common/text_numeric.h"

namespace sarvel {

std::string TaulaCinetica::Fila(std::string_view temps, const Comptes& c) {
  std::string fila(temps);
  for (int k = 0; k < c.columnes; ++k) {
    fila += '\t';
    fila += common::TextNumeric(c.n[static_cast<std::size_t>(k)]);
  }
  fila += kCRLF;
  return fila;
}

void TaulaCinetica::FixaCondicions(double volum, std::optional<double> kelvin) {
  volum_ = volum;
  kelvin_ = kelvin;
}

std::string TaulaCinetica::CellesCondicions() const {
  // The two leading TABs leave empty cells between the counts and the condition values.
  std::string c = "\t\t" + common::TextNumeric(volum_);
  if (kelvin_) c += "\t" + common::TextNumeric(*kelvin_);
  return c;
}

std::string TaulaCinetica::CapcaleraCondicions() const { return kelvin_ ? "\t\tV\tT (K)" : "\t\tV"; }

void TaulaCinetica::AfegeixFila(std::string_view temps, const Comptes& comptes) {
  const std::string fila = Fila(temps, comptes);
  TextDades_ += fila;
  // Cuts the row's two-character line end, so the condition cells go on the same line.
  TextCondicions_ += fila.substr(0, fila.size() - 2) + CellesCondicions() + kCRLF;
}

void TaulaCinetica::Inicia(float ara, std::string_view capcalera, std::string_view notaK, const Comptes& comptes) {
  TempsOrigen_ = 0;
  TextDades_ = common::Tx("Nombre de partícules en funció del temps (segons)") + kCRLF;
  TextCondicions_ = TextDades_;
  Mostra();
  if (!capcalera.empty()) {
    TextDades_ += std::string(capcalera) + kCRLF;
    TextCondicions_ += std::string(capcalera) + CapcaleraCondicions() + kCRLF;
    AfegeixNota(notaK);
    AfegeixFila(common::TextNumeric(0), comptes);
  }
  Mostra();
  TempsDarrera_ = ara;
}

void TaulaCinetica::Continua(float ara) {
  // Example: 12 rows at 0.5 s after an origin of 4 give a new origin of 10.
  TempsOrigen_ = NumDades_ * IntervalDades_ + TempsOrigen_;
  NumDades_ = 0;
  TempsDarrera_ = ara;
}

void TaulaCinetica::Atura() {
  TempsDarrera_ = 0;
  NumDades_ = 0;
}

void TaulaCinetica::Esborra() {
  Atura();
  TextDades_.clear();
  TextCondicions_.clear();
  Mostra();
}

void TaulaCinetica::AfegeixNota(std::string_view linia) {
  TextDades_ += std::string(linia) + kCRLF;
  TextCondicions_ += std::string(linia) + kCRLF;
}

void TaulaCinetica::MostraSiCal(float ara, const Comptes& comptes) {
  // A zero TempsDarrera_ means sampling is stopped. The time written is nominal, so the third row
  // at 2 s from origin 10 reads 16 whatever the actual delay was.
  if (TempsDarrera_ != 0 && NumDades_ < kFilesMaximes && ara - TempsDarrera_ >= IntervalDades_) {
    ++NumDades_;
    AfegeixFila(common::TextNumeric(NumDades_ * IntervalDades_ + TempsOrigen_), comptes);
    Mostra();
    TempsDarrera_ = ara;
  }
}

void TaulaCinetica::AfegeixVolta(float volta, const Comptes& comptes) {
  // Laps accumulate, so laps of 3 and 2 s give rows at 3 and 5.
  AfegeixFila(common::TextNumeric(TempsCronoAcum_ + volta), comptes);
  TempsCronoAcum_ += volta;
  Mostra();
}

}  // namespace sarvel
