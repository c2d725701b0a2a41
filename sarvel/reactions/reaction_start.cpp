// The reaction start: counts from the composition, slot blocks sized for the largest count each
// species can reach, styled circles, random places and velocities, labels and count boxes.
#include <algorithm>
#include <string>

#include "common/rounding.h"
#include "common/text_numeric.h"
#include "sarvel/engine/placement.h"
#include "sarvel/engine/simulation.h"

namespace sarvel {

namespace {
// common::Round brought to int, for the counts and blocks below.
int Round(double x) { return static_cast<int>(common::Round(x)); }
}  // namespace

// The velocity is given first, and the radius is stored before Situa runs, so the store already
// holds the slot's radius when it is placed.
void Simulation::Posa(int slot, float r) {
  DonaVelocitat(slot);
  store.Radi[static_cast<std::size_t>(slot)] = r;
  Situa(store, slot, r, caixa, rnd_);
}

// Nothing is counted or resized for Tipus::Cap or a code missing from the catalogue; only the
// legend is redrawn.
void Simulation::IniciReaccio() {
  const Tipus tipus = TipusActual();
  const EntradaCataleg* entrada = BuscaReaccio(Reaccio);
  ParticleStore& s = store;
  if (tipus == Tipus::Cap || entrada == nullptr) {
    DibuixaLlegenda();
    return;
  }

  // Labels.
  const auto& et = entrada->etiquetes;
  EtiquetaA = std::string(et[A]);
  // AB and A2B write B's label into EtiquetaB2, which EscriuComptes reads for those two types.
  if (tipus == Tipus::AB || tipus == Tipus::A2B) {
    EtiquetaB2 = std::string(et[B]);
  } else {
    EtiquetaB = std::string(et[B]);
    EtiquetaC = std::string(et[C]);
    if (tipus == Tipus::ABCD) EtiquetaD = std::string(et[D]);
  }
  if (tipus != Tipus::AB) {
    for (int k = 0; k < 4; ++k) pantalla.lblEspecie[static_cast<std::size_t>(k)] = std::string(et[static_cast<std::size_t>(k)]);
  }

  // Counts.
  if (tipus == Tipus::AB) Percent[A] = Percent[B] = 50;
  // Each count is the rounded share of NombreParticules. For example, 81 particles at 30 % gives
  // 24.3, so 24. AB was forced to 50/50 just above.
  const int n = NombreParticules;
  auto compte = [&](Especie e) { return Round(double(n) * Percent[e] / 100); };
  s.NumA = compte(A);
  s.NumB = compte(B);
  // AB falls to the default and leaves NumC and NumD as they were.
  switch (tipus) {
    case Tipus::A2B: s.NumC = s.NumD = 0; break;
    case Tipus::ABC:
    case Tipus::AB2C: s.NumC = compte(C); s.NumD = 0; break;
    case Tipus::ABCD: s.NumC = compte(C); s.NumD = compte(D); break;
    default: break;
  }

  // Blocks.
  const int a = s.NumA, b = s.NumB, c = s.NumC;
  // A block holds the most particles a species can reach. For A2B with a = 10 and b = 6, A can
  // reach 6/2 + 10 = 13 and B can reach 2·10 + 6 = 26. For ABC with 5, 3 and 2, the blocks are 7,
  // 5 and 2 + min(5, 3) = 5.
  switch (tipus) {
    case Tipus::AB: s.BlocA = s.BlocB = a + b; s.BlocC = 0; break;
    case Tipus::A2B: s.BlocA = Round(b / 2.0 + a); s.BlocB = 2 * a + b; s.BlocC = 0; break;
    case Tipus::ABC: s.BlocA = c + a; s.BlocB = c + b; s.BlocC = c + std::min(a, b); break;
    case Tipus::AB2C: s.BlocA = Round(c / 2.0 + a); s.BlocB = Round(c / 2.0 + b); s.BlocC = c + 2 * std::min(a, b); break;
    default: s.BlocA = s.BlocB = s.BlocC = 0; break;
  }

  // Totals; the store is sized to what this run needs.
  const Grup grup = GrupActual();
  // The four-species group has no blocks: its store holds exactly the particles. The other groups
  // size the store to all block slots.
  if (grup == Grup::Quatre) {
    s.NumParticules = s.NumA + s.NumB + s.NumC + s.NumD;
    s.Resize(s.NumParticules);
  } else {
    s.NumSlots = s.BlocA + s.BlocB + s.BlocC;
    s.NumParticules = tipus == Tipus::AB ? a + b : a + b + c;
    s.Resize(s.NumSlots);
  }

  // Circles.
  if (grup == Grup::Quatre) {
    // C's circles follow A's in AtomA, from offset NumA, and D's follow B's in AtomB. The slot
    // order below matches this.
    CreaAtoms(AtomA, s.NumA + s.NumC);
    PropietatsAtoms(AtomA, 2 * RadiA, s.NumA, 0, '0', kColorEspecie[A], ColBlauVora);
    PropietatsAtoms(AtomA, 2 * RadiC, s.NumC, s.NumA, '1', kColorEspecie[C], ColBlauVora);
    CreaAtoms(AtomB, s.NumB + s.NumD);
    PropietatsAtoms(AtomB, 2 * RadiB, s.NumB, 0, '0', kColorEspecie[B], ColBlauVora);
    PropietatsAtoms(AtomB, 2 * RadiD, s.NumD, s.NumB, '1', kColorEspecie[D], ColBlauVora);
  } else {
    CreaAtoms(AtomA, s.BlocA);
    PropietatsAtoms(AtomA, 2 * RadiA, s.BlocA, 0, '0', kColorEspecie[A], ColBlauVora);
    CreaAtoms(AtomB, s.BlocB);
    PropietatsAtoms(AtomB, 2 * RadiB, s.BlocB, 0, grup == Grup::Dues ? '1' : '0', kColorEspecie[B], ColBlauVora);
    if (grup == Grup::Tres) {
      CreaAtoms(AtomC, s.BlocC);
      PropietatsAtoms(AtomC, 2 * RadiC, s.BlocC, 0, '1', kColorEspecie[C], ColBlauVora);
    }
  }

  // The velocity table is filled and the generator reseeded from the clock before any Posa draws
  // velocities or places, so each start differs.
  TaulaVel = OmpleTaulaVel();
  rnd_.ReseedFromClock(clock_.Now());

  // Placement.
  if (grup == Grup::Quatre) {
    int slot = 0;
    // Slots run A, C, B, D, the same order as the circles created above.
    for (Especie e : {A, C, B, D}) {
      const int num = e == A ? s.NumA : e == B ? s.NumB : e == C ? s.NumC : s.NumD;
      for (int k = 0; k < num; ++k, ++slot) Posa(slot, Radi(e));
    }
  } else {
    const Especie especies[] = {A, B, C};
    for (Especie e : especies) {
      if (e == C && grup == Grup::Dues) break;
      CircleArray& atoms = Cercles(e);
      const int inici = IniciBloc(e);
      const int bloc = e == A ? s.BlocA : e == B ? s.BlocB : s.BlocC;
      const int num = Compte(e);
      // Every slot of a block is placed now. Only the first `num` are visible and marked as
      // existing; the rest wait hidden for particles the reaction produces later.
      for (int k = 0; k < bloc; ++k) {
        const int slot = inici + k;
        Posa(slot, Radi(e));
        const bool viu = k < num;
        atoms[k].Visible = viu;
        s.Existeix[static_cast<std::size_t>(slot)] = viu ? 1 : 0;
      }
    }
  }

  // The demonstration gets no count boxes.
  if (tipus != Tipus::AB) EscriuComptes();
  DibuixaLlegenda();
}

// Fills five text boxes: the total, then one per species. For AB and A2B boxes 3 and 4 are
// emptied; box 4 is emptied for all but ABCD. Each call bumps comptesEscrits.
void Simulation::EscriuComptes() {
  const ParticleStore& s = store;
  const Tipus tipus = TipusActual();
  auto caixa = [](const std::string& etiqueta, int n) {
    return "      " + etiqueta + ": " + common::TextNumeric(n);
  };
  ++comptesEscrits;
  auto& txt = pantalla.txt;
  txt[0] = "Partícules totals: " + common::TextNumeric(s.NumParticules);
  txt[1] = caixa(EtiquetaA, s.NumA);
  if (tipus == Tipus::A2B || tipus == Tipus::AB) {
    txt[2] = caixa(EtiquetaB2, s.NumB);
    txt[3].clear();
    txt[4].clear();
    return;
  }
  txt[2] = caixa(EtiquetaB, s.NumB);
  txt[3] = caixa(EtiquetaC, s.NumC);
  if (tipus == Tipus::ABCD) {
    txt[4] = caixa(EtiquetaD, s.NumD);
  } else {
    txt[4].clear();
  }
}

}  // namespace sarvel
