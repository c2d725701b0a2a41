#pragma once
// The particle store: parallel per-slot arrays, the species counts and the slot blocks.
//
// Lengths are twips, velocities twips per tick. The store is sized for each run to the slots
// that run needs (the blocks of the two- and three-species reactions can need more than 501
// slots at high particle numbers); no slot index ever reaches Capacity().
#include <cassert>
#include <cstdint>
#include <vector>

#include "sarvel/engine/reaction_rule.h"

namespace sarvel {

struct ParticleStore {
  // Per slot.
  std::vector<float> PosX, PosY, PosZ;   // centre; x and y in picture coordinates, z from the front face
  std::vector<float> VelX, VelY, VelZ;   // displacement per tick
  std::vector<float> Radi;
  std::vector<Especie> Especies;         // the species of the slot's particle
  std::vector<std::uint8_t> Existeix;    // 1 while the slot holds a live particle (two and three species)
  // 1 while the user follows the slot's particle by eye. The mark travels with the particle when a
  // removal moves it to another slot; a created particle and one that changes species have none.
  std::vector<std::uint8_t> Marcada;

  // Counts and slot layout.
  int NumA = 0, NumB = 0, NumC = 0, NumD = 0;
  int BlocA = 0, BlocB = 0, BlocC = 0;
  int NumSlots = 0;
  int NumParticules = 0;

  int Capacity() const { return static_cast<int>(PosX.size()); }

  // Makes room for `nSlots` slots, every one zeroed (species A); the counts and blocks are left as
  // they are.
  void Resize(int nSlots) {
    assert(nSlots >= 0);
    const auto n = static_cast<std::size_t>(nSlots);
    for (auto* v : {&PosX, &PosY, &PosZ, &VelX, &VelY, &VelZ, &Radi}) v->assign(n, 0.0f);
    Especies.assign(n, A);
    Existeix.assign(n, 0);
    Marcada.assign(n, 0);
  }
};

}  // namespace sarvel
