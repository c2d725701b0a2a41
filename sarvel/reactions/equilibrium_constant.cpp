#include "sarvel/reactions/equilibrium_constant.h"

#include <cmath>
#include <charconv>

#include "common/rounding.h"
#include "common/text_numeric.h"
#include "sarvel/reactions/catalogue.h"
#include "sarvel/engine/simulation.h"

namespace sarvel {

float EscalaK(std::string_view codi, int n) {
  switch (TipusDe(codi)) {
    case Tipus::A2B: return static_cast<float>(common::Round(n / 2.0));
    case Tipus::ABC: return static_cast<float>(common::Round(200.0 / n) / 100);
    default: return 1.0f;
  }
}

std::string TabsK(std::string_view codi) {
  switch (TipusDe(codi)) {
    case Tipus::A2B: return std::string(3, '\t');
    case Tipus::ABC: return std::string(4, '\t');
    default: return std::string(5, '\t');
  }
}

CaptionsK CaptionsPerEscala(float escalaK, char separador) {
  CaptionsK c;
  const double petit = 0.01 * escalaK;
  c.k001 = common::TextNumeric(petit);
  if (escalaK < 1) {
    // Five decimals written without the C library's locale, which the window toolkit sets to
    // the user's: a Catalan desktop would otherwise get a comma here and a point elsewhere.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, petit, std::chars_format::fixed, 5);
    c.k001.assign(buf, r.ptr);
    for (char& ch : c.k001) {
      if (ch == '.') ch = separador;
    }
  }
  c.k1 = common::TextNumeric(escalaK);
  c.k100 = common::TextNumeric(100 * escalaK);
  return c;
}

float ConstantDeBarra(int valor) {
  return static_cast<float>(std::pow(10.0, valor / 10.0 - 2));
}

}  // namespace sarvel

// ---- The window's constant steps ------------------------------------------------------------

namespace sarvel {

void Simulation::PreparaCondicions() {
  Pantalla& p = pantalla;
  RestableixPantalla();
  p.lblDS0Visible = false;
  p.lblTipusVisible = false;
  p.mnuAccions = p.mnuEines = p.mnuCondicions = p.mnuCine = true;
  p.picRIVisible = true;
  for (int k = 0; k < 4; ++k) p.txtVisible[static_cast<std::size_t>(k)] = true;
  TabsKActual = TabsK(Reaccio);
  EscalaKActual = EscalaK(Reaccio, NombreParticules);
  const CaptionsK captions = CaptionsPerEscala(EscalaKActual);
  p.kCaption = {captions.k001, captions.k1, captions.k100};
  for (int k = 0; k < 3; ++k) {
    if (p.kMarcat[static_cast<std::size_t>(k)]) {
      ConstantK = static_cast<float>(kMultiplicadorK[k] * EscalaKActual);
    }
  }
  const bool halogen = Reaccio == "H2F2" || Reaccio == "H2Cl2" || Reaccio == "H2Br2" || Reaccio == "H2I2";
  p.lblPropietatsTop = (halogen ? 7350 : 7730) * mides.EscalaPantalla;
}

void Simulation::IniciDemostracio() {
  Pantalla& p = pantalla;
  Reaccio = "AB";
  RadiA = RadiB = RadiRef = RadiUnitat;
  p.picRIVisible = false;
  for (int k = 0; k < 4; ++k) p.txtVisible[static_cast<std::size_t>(k)] = false;
  p.lblTipusVisible = true;
  p.mnuAccions = p.mnuEines = p.mnuCondicions = p.mnuCine = false;
  NetejaParticules();
  IniciReaccio();
  FixaIntervalRellotge(1);   // the speed bar's minimum
  ConstantK = 1.0f;
  p.hScrollKVisible = true;
  CanviHScrollK(20);
  p.lblDS0 = "(Menor)       Constant d'equilibri        (Major)";
  p.lblDS0Visible = true;
}

void Simulation::CanviHScrollK(int valor) {
  pantalla.hScrollK = valor;
  ConstantK = ConstantDeBarra(valor);
}

void Simulation::ClickK(ItemK item) {
  const auto idx = static_cast<std::size_t>(item);
  const float nova = static_cast<float>(kMultiplicadorK[idx] * EscalaKActual);
  KAnterior = ConstantK;
  ConstantK = nova;
  if (nova != KAnterior) {
    TextDades += TabsKActual + "K = " + common::TextNumeric(ConstantK) + kCRLF;
  }
  pantalla.kMarcat = {};
  pantalla.kMarcat[idx] = true;
  pantalla.kCaption[idx] = common::TextNumeric(ConstantK);

  ParticleStore& s = store;
  if (s.NumParticules > 0) {
    const int comptes[4] = {s.NumA, s.NumB, s.NumC, s.NumD};
    for (int k = 0; k < 4; ++k) {
      const double percent = common::Round(double(comptes[k]) * 100 / s.NumParticules);
      const auto valor = static_cast<float>(percent);
      Percent[static_cast<std::size_t>(k)] = valor;
      CanviCaixa(static_cast<Especie>(k), std::to_string(static_cast<int>(valor)));
    }
    CompoValidada = true;
  } else {
    CompoValidada = false;
  }
  ComprovaSuma();
}

}  // namespace sarvel
