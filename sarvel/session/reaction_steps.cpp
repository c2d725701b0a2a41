// Choosing a reaction, starting its run, and the equilibrium constant's steps: the demonstration's
// scroll bar and the three items of the menu.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/rounding.h"
#include "common/text_catalogue.h"
#include "common/text_numeric.h"
#include "sarvel/session/simulation.h"

namespace sarvel {

namespace {
// Rounds with the common helper and converts to int; it turns percentage shares into particle
// counts.
int Round(double x) { return static_cast<int>(common::Round(x)); }

// The ten real reactions have a temperature; the generic ones (and the demonstration) do not.
bool AmbTemperatura(std::string_view codi) {
  // Any code not in this list, unknown ones included, counts as real and gets a temperature.
  for (const std::string_view generica : {"AB", "A2B", "ABC", "AB2C", "ABCD"}) {
    if (codi == generica) return false;
  }
  return true;
}
}  // namespace

void Simulation::RadisDeReaccio() {
  const EntradaCataleg* e = BuscaReaccio(Reaccio_);
  // The AB type keeps the radii IniciDemostracio set, and an unknown code leaves them untouched.
  if (e == nullptr || e->tipus == Tipus::AB) return;
  const int especies = NombreEspecies(e->tipus);
  for (int k = 0; k < especies; ++k) {
    const auto esp = static_cast<Especie>(k);
    // Each radius is half the catalogue factor times the unit radius, so a factor of 2 gives
    // exactly RadiUnitat.
    radis_[esp] = static_cast<float>(e->factors[static_cast<std::size_t>(k)] * eines_.RadiUnitat() / 2);
  }
  // The reference radius follows the catalogue's reference species and reaches the engine on the
  // next NetejaParticules.
  RadiRef_ = radis_[e->especieRef];
}

bool Simulation::SeleccionaReaccio(std::string_view nom) {
  // A copy: the caller may pass the current code itself, which this step replaces.
  const std::string codi(nom);
  // BuscaReaccio is dereferenced without a check, so every code OfertAlMenu accepts must be in the
  // catalogue.
  if (!OfertAlMenu(codi)) return false;
  const EntradaCataleg& e = *BuscaReaccio(codi);
  FixaReaccio(codi);
  pantalla_.imatgeReaccio = PathImatgeReaccio(codi);
  // Order matters. PreparaCondicions resets the screen and menus for the new code, then the radii,
  // texts and count visibility are set, and only then is the box cleared and refilled.
  PreparaCondicions();
  RadisDeReaccio();
  pantalla_.descripcio1 = common::Tx(e.lblDS1);
  pantalla_.descripcio2 = common::Tx(e.lblDS2);
  TextPropietats_ = common::Tx(e.textPropietats);
  // This overrides the all-visible boxes PreparaCondicions set. Index 3 is C's box, which A2B
  // hides, and index 4 is D's box, which only ABCD shows.
  if (e.tipus == Tipus::A2B) pantalla_.comptesVisibles[3] = false;
  if (e.tipus == Tipus::ABCD) pantalla_.comptesVisibles[4] = true;
  NetejaParticules();
  IniciReaccio();
  return true;
}

void Simulation::AplicaRadis() {
  RadisDeReaccio();
  NetejaParticules();
  IniciReaccio();
}

// The reaction start: counts from the composition, then the engine fills the box; labels and
// count boxes.
void Simulation::IniciReaccio() {
  const Tipus tipus = TipusActual();
  const EntradaCataleg* entrada = BuscaReaccio(Reaccio_);
  // With no type or no catalogue entry only the legend is redrawn, and the box stays as
  // NetejaParticules left it.
  if (tipus == Tipus::Cap || entrada == nullptr) {
    DibuixaLlegenda();
    return;
  }

  // Labels.
  const auto& et = entrada->etiquetes;
  EtiquetaA_ = std::string(et[A]);
  // Two-species reactions label B through EtiquetaB2_, the others through EtiquetaB_ and
  // EtiquetaC_; EscriuComptes reads the same split.
  if (tipus == Tipus::AB || tipus == Tipus::A2B) {
    EtiquetaB2_ = std::string(et[B]);
  } else {
    EtiquetaB_ = std::string(et[B]);
    EtiquetaC_ = std::string(et[C]);
    if (tipus == Tipus::ABCD) EtiquetaD_ = std::string(et[D]);
  }
  if (tipus != Tipus::AB) {
    // The AB composition keeps its labels. Other types copy all four catalogue labels, unused
    // slots included.
    for (int k = 0; k < 4; ++k) compo_.FixaEtiqueta(static_cast<Especie>(k), std::string(et[static_cast<std::size_t>(k)]));
  }

  // Counts; C and D keep what they were where the reaction has no such species.
  if (tipus == Tipus::AB) {
    // AB always starts half and half, whatever the composition held.
    compo_.FixaPercent(A, 50);
    compo_.FixaPercent(B, 50);
  }
  const int n = eines_.NombreParticules();
  const std::array<float, 4>& percent = compo_.Percent();
  // A count is the rounded share of the particle total: 64 particles at 25% give 16.
  auto compte = [&](Especie e) { return Round(double(n) * percent[e] / 100); };
  const ParticleStore& s = motor_.Store();
  std::array<int, 4> comptes = {compte(A), compte(B), s.NumC, s.NumD};
  switch (tipus) {
    // Only AB takes the default case and keeps the store's leftover C and D.
    case Tipus::A2B: comptes[C] = comptes[D] = 0; break;
    case Tipus::ABC:
    case Tipus::AB2C: comptes[C] = compte(C); comptes[D] = 0; break;
    case Tipus::ABCD: comptes[C] = compte(C); comptes[D] = compte(D); break;
    default: break;
  }
  motor_.Omple(comptes);
  // The run counts as started only if the engine placed at least one particle. An empty
  // composition leaves runEnMarxa_ false, and Tick then records nothing.
  particulesInicials_ = motor_.ParticulesVives();
  runEnMarxa_ = particulesInicials_ > 0;
  pertorbacions_.IniciRun();
  IniciaRegistre(*entrada);

  // For AB the count boxes are not written here.
  if (tipus != Tipus::AB) EscriuComptes();
  DibuixaLlegenda();
}

// The record starts empty with the run: its row at 0 comes with the first tick, before the
// particles move.
void Simulation::IniciaRegistre(const EntradaCataleg& entrada) {
  std::vector<std::string> etiquetes;
  // One label per species of the reaction, in slot order A, B, C, D.
  for (int k = 0; k < NombreEspecies(entrada.tipus); ++k) {
    etiquetes.emplace_back(entrada.etiquetes[static_cast<std::size_t>(k)]);
  }
  registre_.Inicia(std::move(etiquetes), AmbTemperatura(entrada.codi));
  // The run's time origin: Tick and IniciaPresaDades measure times from iniciRun_.
  iniciRun_ = clock_.Now();
  velocitats_.Inicia();
}

void Simulation::EscriuComptes() {
  const ParticleStore& s = motor_.Store();
  const Tipus tipus = TipusActual();
  auto caixa = [](const std::string& etiqueta, int n) {
    return "      " + etiqueta + ": " + common::TextNumeric(n);
  };
  ++comptesEscrits_;
  auto& comptes = pantalla_.comptes;
  comptes[0] = common::Tf("Partícules totals: %1", common::TextNumeric(s.NumParticules));
  comptes[1] = caixa(EtiquetaA_, s.NumA);
  // Two-species reactions fill only the total, A and B, and clear the C and D boxes so no text
  // from an earlier reaction remains.
  if (tipus == Tipus::A2B || tipus == Tipus::AB) {
    comptes[2] = caixa(EtiquetaB2_, s.NumB);
    comptes[3].clear();
    comptes[4].clear();
    return;
  }
  comptes[2] = caixa(EtiquetaB_, s.NumB);
  comptes[3] = caixa(EtiquetaC_, s.NumC);
  if (tipus == Tipus::ABCD) {
    comptes[4] = caixa(EtiquetaD_, s.NumD);
  } else {
    comptes[4].clear();
  }
}

// ---- The constant --------------------------------------------------------------------------

void Simulation::PreparaCondicions() {
  Pantalla& p = pantalla_;
  // RestableixPantalla reads Reaccio_, so FixaReaccio must already have run.
  RestableixPantalla();
  demo_.Amaga();
  menus_.accions = menus_.eines = menus_.condicions = menus_.cine = true;
  p.imatgeReaccioVisible = true;
  for (int k = 0; k < 4; ++k) p.comptesVisibles[static_cast<std::size_t>(k)] = true;
  // The constant is set only when the constant helper has a value for this code; otherwise the
  // previous K stays.
  if (const std::optional<double> k = constant_.PreparaPer(Reaccio_)) FixaConstant(*k);
}

void Simulation::IniciDemostracio() {
  Pantalla& p = pantalla_;
  // The code must be AB before NetejaParticules, which then uses the classical model and the
  // demonstration box; IniciReaccio next fills the box half and half.
  FixaReaccio("AB");
  const float radi = eines_.RadiUnitat();
  RadiRef_ = radi;
  radis_[A] = radis_[B] = radi;
  p.imatgeReaccioVisible = false;
  for (int k = 0; k < 4; ++k) p.comptesVisibles[static_cast<std::size_t>(k)] = false;
  menus_.accions = menus_.eines = menus_.condicions = menus_.cine = false;
  NetejaParticules();
  IniciReaccio();
  FixaIntervalRellotge(1);   // the speed bar's minimum
  // K is set to 1 and then replaced by whatever demo_.MouBarra maps position 20 to.
  FixaConstant(1.0);
  demo_.Mostra();
  MouBarraK(20);
}

void Simulation::MouBarraK(int valor) { FixaConstant(demo_.MouBarra(valor)); }

void Simulation::TriaConstant(ItemK item) {
  // A note reaches the kinetic table only when the item actually changed the constant.
  const bool canvia = constant_.Tria(Reaccio_, item);
  FixaConstant(constant_.Valor());
  if (canvia) dades_.AfegeixNota(constant_.Tabs() + "K = " + TextNumericK(motor_.Regla().ConstantK));

  const ParticleStore& s = motor_.Store();
  if (s.NumParticules > 0) {
    const int comptes[4] = {s.NumA, s.NumB, s.NumC, s.NumD};
    const int total = s.NumParticules;
    for (int k = 0; k < 4; ++k) {
      // The composition becomes the current rounded shares: 30 of 64 particles is 46.875%, which
      // rounds to 47.
      const double percent = common::Round(double(comptes[k]) * 100 / total);
      const auto valor = static_cast<float>(percent);
      compo_.FixaPercent(static_cast<Especie>(k), valor);
      compo_.CanviaText(static_cast<Especie>(k), std::to_string(static_cast<int>(valor)));
    }
    compo_.MarcaValidada();
  } else {
    // An empty box has no shares, so the composition is marked invalid instead.
    compo_.Invalida();
  }
  compo_.ComprovaSuma();
}

}  // namespace sarvel
