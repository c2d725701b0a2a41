#pragma once
// The stopwatch: minutes, seconds and hundredths since it was started, refreshed by its own
// 100 ms timer; each stop leaves a lap, rounded to tenths of a second, for the simulation tick to
// record as a row of the kinetic table. It starts over after an hour.
#include <string>

#include "common/text_catalogue.h"

namespace sarvel {

struct Stopwatch {
  bool enMarxa = false;        // the 100 ms timer runs
  float CronoAra = 0;          // clock at the last tick, seconds since midnight
  float CronoInici = 0;        // clock at the start
  float CronoMinuts = 0;
  float CronoSegons = 0;
  float CronoCent = 0;
  float CronoLlindar = 0;      // elapsed time at which the hundredths are next refreshed
  float TempsCrono = 0;        // lap waiting to be recorded; > 0 means pending

  std::string lblMinuts, lblSegons, lblCent;
  std::string lblTempus = common::Tx("Tempus fugit");

  // The square button: starts a stopped stopwatch, stops a running one (leaving a lap).
  void ClickInici(float ara);
  // The 100 ms timer.
  void Tick(float ara);
  // "Tancar" without hiding the panel (the window hides it): stops and zeroes the stopwatch.
  void Tanca();
};

}  // namespace sarvel
