// The "Cinètica" menu and the stopwatch panel: taking, stopping, erasing and resuming the kinetic
// table with the current counts and the clock.
#include "common/text_numeric.h"
#include "sarvel/session/simulation.h"

namespace sarvel {

Comptes Simulation::ComptesActuals() const {
  const ParticleStore& s = motor_.Store();
  const Grup grup = GrupActual();
  return {{s.NumA, s.NumB, s.NumC, s.NumD}, grup == Grup::Quatre ? 4 : grup == Grup::Tres ? 3 : 2};
}

void Simulation::IniciaPresaDades() {
  if (taula_.NumDades() != 0) {
    // A running segment: the next one continues the time axis from where this one ends.
    taula_.Continua(static_cast<float>(clock_.Now()));
  } else {
    Pantalla& p = pantalla_;
    p.mnuEines = false;
    p.cineEsborrar = p.cineNoDades = p.arxiuExcel = true;
    p.txtDadesVisible = true;
    std::string cap;
    const Grup grup = GrupActual();
    if (grup != Grup::Cap) {
      cap = "Temps\t" + EtiquetaA_ + '\t';
      if (grup == Grup::Dues) {
        cap += EtiquetaB2_;
      } else {
        cap += EtiquetaB_ + '\t' + EtiquetaC_;
        if (grup == Grup::Quatre) cap += '\t' + EtiquetaD_;
      }
    }
    SegueixCondicions();
    if (runEnMarxa_) registre_.MarcaIniciDades(clock_.Now() - iniciRun_);
    taula_.Inicia(static_cast<float>(clock_.Now()), cap, TabsKActual_ + "K = " + TextNumericK(motor_.Regla().ConstantK),
                  ComptesActuals());
  }
  pantalla_.lblPropietats = TextPropietats_;
  pantalla_.lblPropietatsVisible = true;
}

void Simulation::EsborraDades() {
  Pantalla& p = pantalla_;
  p.cineDadesCrono = true;
  p.txtDadesVisible = false;
  p.arxiuExcel = false;
  p.cineIntervals = true;
  taula_.Esborra();
  p.mnuEines = true;
}

void Simulation::CineInterval(float segons) {
  pantalla_.cineDadesCrono = false;
  IniciaPresaDades();
  taula_.FixaInterval(segons);
}

void Simulation::CineCrono() {
  pantalla_.cineIntervals = false;
  pantalla_.picCronoVisible = true;
  crono_.lblTempus = "Prenent dades...";
  ClickIniciCrono();
  IniciaPresaDades();
  taula_.FixaInterval(TaulaCinetica::kModeCrono);
  taula_.ZeroCrono();
  crono_.TempsCrono = 0;
}

void Simulation::CineNoDades() {
  pantalla_.cineDadesCrono = true;
  taula_.Atura();
  ClickTancarCrono();
}

void Simulation::CineEsborrar() {
  taula_.FixaInterval(0);
  EsborraDades();
}

void Simulation::ReprenPresaDades() {
  const float interval = taula_.IntervalDades();
  if (interval == TaulaCinetica::kModeCrono) {
    CineCrono();
    return;
  }
  for (float v : {0.5f, 1.0f, 2.0f, 5.0f, 10.0f}) {
    if (interval == v) {
      CineInterval(v);
      return;
    }
  }
}

// ---- Stopwatch -------------------------------------------------------------------------------

void Simulation::ClickIniciCrono() { crono_.ClickInici(static_cast<float>(clock_.Now())); }

void Simulation::TickCrono() { crono_.Tick(static_cast<float>(clock_.Now())); }

void Simulation::ClickTancarCrono() {
  pantalla_.picCronoVisible = false;
  crono_.Tanca();
}

}  // namespace sarvel
