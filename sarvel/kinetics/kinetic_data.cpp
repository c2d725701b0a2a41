// Kinetic data: the table of particle counts against time, sampled at a fixed interval or at
// every stop of the stopwatch. Lines end CR LF, columns are separated by one TAB, numbers are
// written by TextNumeric. The time column is nominal: a whole number of intervals after the
// origin of the current segment, so changing the interval never breaks the time axis.
#include <string>

#include "common/text_numeric.h"
#include "sarvel/engine/simulation.h"

namespace sarvel {

namespace {
constexpr const char* kTitol = "Nombre de partícules en funció del temps (segons)";
constexpr float kModeCrono = 1000;
}  // namespace

std::string Simulation::Fila(std::string_view temps) const {
  const ParticleStore& s = store;
  std::string fila(temps);
  fila += '\t';
  fila += common::TextNumeric(s.NumA);
  fila += '\t';
  fila += common::TextNumeric(s.NumB);
  const Grup grup = GrupActual();
  if (grup == Grup::Tres || grup == Grup::Quatre) {
    fila += '\t';
    fila += common::TextNumeric(s.NumC);
  }
  if (grup == Grup::Quatre) {
    fila += '\t';
    fila += common::TextNumeric(s.NumD);
  }
  fila += kCRLF;
  return fila;
}

void Simulation::AfegeixFila(float temps) { TextDades += Fila(common::TextNumeric(temps)); }

void Simulation::MostraDades() { ++textDadesMostrat; }

void Simulation::IniciaPresaDades() {
  if (NumDades != 0) {
    // A running segment: the next one continues the time axis from where this one ends.
    TempsOrigen = NumDades * IntervalDades + TempsOrigen;
    NumDades = 0;
    TempsDarrera = static_cast<float>(clock_.Now());
  } else {
    Pantalla& p = pantalla;
    p.mnuEines = false;
    p.cineEsborrar = p.cineNoDades = p.arxiuExcel = true;
    TempsOrigen = 0;
    p.txtDadesVisible = true;
    TextDades = std::string(kTitol) + kCRLF;
    MostraDades();
    const Grup grup = GrupActual();
    if (grup != Grup::Cap) {
      std::string cap = "Temps\t" + EtiquetaA + '\t';
      if (grup == Grup::Dues) {
        cap += EtiquetaB2;
      } else {
        cap += EtiquetaB + '\t' + EtiquetaC;
        if (grup == Grup::Quatre) cap += '\t' + EtiquetaD;
      }
      TextDades += cap + kCRLF;
      TextDades += TabsKActual + "K = " + common::TextNumeric(ConstantK) + kCRLF;
      TextDades += Fila(common::TextNumeric(0));
    }
    MostraDades();
    TempsDarrera = static_cast<float>(clock_.Now());
  }
  pantalla.lblPropietats = TextPropietats;
  pantalla.lblPropietatsVisible = true;
}

void Simulation::EsborraDades() {
  Pantalla& p = pantalla;
  p.cineDadesCrono = true;
  p.txtDadesVisible = false;
  p.arxiuExcel = false;
  TempsDarrera = 0;
  NumDades = 0;
  p.cineIntervals = true;
  TextDades.clear();
  MostraDades();
  p.mnuEines = true;
}

void Simulation::CineInterval(float segons) {
  pantalla.cineDadesCrono = false;
  IniciaPresaDades();
  IntervalDades = segons;
}

void Simulation::CineCrono() {
  pantalla.cineIntervals = false;
  pantalla.picCronoVisible = true;
  crono.lblTempus = "Prenent dades...";
  ClickIniciCrono();
  IniciaPresaDades();
  IntervalDades = kModeCrono;
  TempsCronoAcum = 0;
  crono.TempsCrono = 0;
}

void Simulation::CineNoDades() {
  pantalla.cineDadesCrono = true;
  TempsDarrera = 0;
  NumDades = 0;
  ClickTancarCrono();
}

void Simulation::CineEsborrar() {
  IntervalDades = 0;
  EsborraDades();
}

void Simulation::ReprenPresaDades() {
  if (IntervalDades == kModeCrono) {
    CineCrono();
    return;
  }
  for (float v : {0.5f, 1.0f, 2.0f, 5.0f, 10.0f}) {
    if (IntervalDades == v) {
      CineInterval(v);
      return;
    }
  }
}

// ---- Stopwatch -------------------------------------------------------------------------------

void Simulation::ClickIniciCrono() { crono.ClickInici(static_cast<float>(clock_.Now())); }

void Simulation::TickCrono() { crono.Tick(static_cast<float>(clock_.Now())); }

void Simulation::ClickTancarCrono() {
  pantalla.picCronoVisible = false;
  crono.Tanca();
}

}  // namespace sarvel
