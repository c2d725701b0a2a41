// What the "Cinètica" menu means for the run: the table's head and notes come from the reaction
// and its constant, its rows from the counts, and taking data locks the tools until the table is
// erased.
#include "common/text_catalogue.h"
#include "sarvel/session/simulation.h"

namespace sarvel {

Comptes Simulation::ComptesActuals() const {
  const ParticleStore& s = motor_.Store();
  const Grup grup = GrupActual();
  return {{s.NumA, s.NumB, s.NumC, s.NumD}, grup == Grup::Quatre ? 4 : grup == Grup::Tres ? 3 : 2};
}

void Simulation::IniciaPresaDades() {
  if (dades_.TeDades()) {
    // A running segment: the next one continues the time axis from where this one ends.
    dades_.Continua();
  } else {
    menus_.eines = false;
    std::string cap;
    const Grup grup = GrupActual();
    if (grup != Grup::Cap) {
      cap = common::Tx("Temps") + '\t' + EtiquetaA_ + '\t';
      if (grup == Grup::Dues) {
        cap += EtiquetaB2_;
      } else {
        cap += EtiquetaB_ + '\t' + EtiquetaC_;
        if (grup == Grup::Quatre) cap += '\t' + EtiquetaD_;
      }
    }
    SegueixCondicions();
    if (runEnMarxa_) registre_.MarcaIniciDades(clock_.Now() - iniciRun_);
    dades_.Inicia(cap, constant_.Tabs() + "K = " + TextNumericK(motor_.Regla().ConstantK), ComptesActuals());
  }
  pantalla_.nota = TextPropietats_;
  pantalla_.notaVisible = true;
}

void Simulation::EsborraDades() {
  dades_.Esborra();
  menus_.eines = true;
}

void Simulation::PrenDadesCada(float segons) {
  dades_.TriaInterval();
  IniciaPresaDades();
  dades_.FixaInterval(segons);
}

void Simulation::PrenDadesAmbCrono() {
  dades_.TriaCrono();
  IniciaPresaDades();
  dades_.FixaInterval(TaulaCinetica::kModeCrono);
  dades_.ZeroCrono();
}

void Simulation::AturaDades() { dades_.Atura(); }

void Simulation::EsborraTaula() {
  dades_.FixaInterval(0);
  EsborraDades();
}

void Simulation::ReprenPresaDades() {
  const float interval = dades_.Interval();
  if (interval == TaulaCinetica::kModeCrono) {
    PrenDadesAmbCrono();
    return;
  }
  for (float v : kIntervalsMostra) {
    if (interval == v) {
      PrenDadesCada(v);
      return;
    }
  }
}

}  // namespace sarvel
