/*
 * Turns the clock readings each Tick is handed into minutes, seconds and hundredths since the
 * reading ClickInici started from; a second click stops it and leaves the lap in TempsCrono.
 */
#include "sarvel/kinetics/stopwatch.h"

#include "common/rounding.h"
#include "common/text_numeric.h"

namespace sarvel {

void Stopwatch::ClickInici(float ara) {
  if (!enMarxa) {
    CronoLlindar = 0;
    CronoSegons = 0;
    CronoMinuts = 0;
    CronoInici = ara;
    lblMinuts = lblSegons = lblCent = "0";
    enMarxa = true;
    CronoCent = 1;
  } else {
    enMarxa = false;
    // The lap uses the last tick's reading, not `ara`: 12.34 s gives 123.4 tenths, rounded to 12.3
    // s.
    const float decimes = (CronoAra - CronoInici) * 10;
    TempsCrono = static_cast<float>(common::Round(decimes) / 10);
  }
}

void Stopwatch::Tick(float ara) {
  CronoAra = ara;
  float prev = 0;
  // prev stays 0 unless the hundredths are refreshed, so the seconds can change only on a refresh.
  if (CronoAra - CronoInici >= CronoLlindar) {
    prev = CronoCent;
    CronoLlindar += 0.1f;
    const float e = CronoAra - CronoInici;
    const float centesimes = e * 100;
    // Hundredths within the current second: 3.47 s elapsed gives 347 - 300 = 47.
    CronoCent = static_cast<float>(common::Int(centesimes - common::Int(e) * 100));
    lblCent = common::TextNumeric(CronoCent);
  }
  if (CronoSegons == 59) {
    CronoMinuts = static_cast<float>(common::Int((CronoAra - CronoInici) / 60));
    if (CronoMinuts == 60) {
      CronoLlindar = 0;
      CronoSegons = 0;
      CronoMinuts = 0;
      CronoInici = CronoAra = ara;
    }
    lblMinuts = common::TextNumeric(CronoMinuts);
  }
  // Hundredths lower than before mean a new second has begun.
  if (CronoCent < prev) {
    CronoSegons = static_cast<float>(common::Int(CronoAra - CronoInici) - CronoMinuts * 60);
    lblSegons = common::TextNumeric(CronoSegons);
  }
}

void Stopwatch::Tanca() {
  enMarxa = false;
  lblTempus = common::Tx("Tempus fugit");
  lblMinuts = lblSegons = lblCent = "0";
  CronoAra = 0;
  CronoInici = 0;
}

}  // namespace sarvel
