/*
 * Drives a run of the particle simulation. It chooses and restarts reactions, answers menu state
 * queries by delegating to the feature objects, and turns each timer tick into engine steps, count
 * boxes, kinetic samples and rows of the run's record. A run starts with NetejaParticules, which
 * empties and prepares the engine, followed by IniciReaccio, which fills it; each tool that
 * changes particle number or size goes through that pair. The demonstration, code AB, uses the
 * classical model and its own layout. The quotient, direction, rates, concentrations and relative
 * pressure are derived on demand from the engine's counts.
 */
#include "sarvel/session/simulation.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "common/rounding.h"
#include "common/text_catalogue.h"
#include "common/text_numeric.h"
#include "sarvel/engine/particle_pick.h"

namespace sarvel {

namespace {

// The counts of the species the reaction has, the others 0: the demonstration leaves C and D of
// an earlier run in the store.
std::array<int, 4> ComptesDe(const MotorParticules& motor) {
  // Species beyond the reaction's count are zeroed: under A2B a leftover C of 12 reads as 0.
  const ParticleStore& s = motor.Store();
  std::array<int, 4> n = {s.NumA, s.NumB, s.NumC, s.NumD};
  for (int k = NombreEspecies(motor.Regla().tipus); k < 4; ++k) n[static_cast<std::size_t>(k)] = 0;
  return n;
}

}  // namespace

// The engine, the kinetic data and this class all read the same clock, so every time they use is
// on one scale.
Simulation::Simulation(const common::Clock& clock, common::RandomSource& rnd, common::ScreenProfile profile)
    : clock_(clock), motor_(clock, rnd), dades_(clock), escala_(profile.EscalaPantalla) {}

// A single query builds a fresh Run each time, while Estats builds it once for all items.
EstatAccio Simulation::Estat(Accio a) const { return Estat(a, EstatRun()); }

std::array<EstatAccio, kNombreAccions> Simulation::Estats() const {
  const Pertorbacions::Run run = EstatRun();
  std::array<EstatAccio, kNombreAccions> estats;
  for (std::size_t i = 0; i < kNombreAccions; ++i) estats[i] = Estat(static_cast<Accio>(i), run);
  return estats;
}

// Each action without its own case is answered by the disturbances object with the same Run.
EstatAccio Simulation::Estat(Accio a, const Pertorbacions::Run& run) const {
  EstatAccio e;
  switch (a) {
    case Accio::MenuAccions: e.enabled = menus_.accions; break;
    case Accio::MenuEines: e.enabled = menus_.eines; break;
    case Accio::MenuReaccions: e.enabled = menus_.reaccions; break;
    case Accio::MenuCondicions: e.enabled = menus_.condicions; break;
    case Accio::MenuCine: e.enabled = menus_.cine; break;
    case Accio::AccionsCongelar:
      // The menu text is the caption CommutaCongelat last stored, while the button and the help
      // follow the timer flag directly.
      e.text = common::Tx(congelarText_);
      e.boto = pantalla_.tmrRellotge ? common::Tx("Congelar") : common::Tx("Continuar");
      e.ajuda = pantalla_.tmrRellotge ? common::Tx("Atura les partícules") : common::Tx("Torna a moure les partícules");
      break;
    case Accio::AccionsPas:
      e.enabled = !pantalla_.tmrRellotge;
      e.boto = common::Tx("Un pas");
      e.ajuda = common::Tx("Avança un pas mentre la imatge està congelada");
      break;
    case Accio::K001: return constant_.Estat(ItemK::K001);
    case Accio::K1: return constant_.Estat(ItemK::K1);
    case Accio::K100: return constant_.Estat(ItemK::K100);
    case Accio::ArxiuExcel:
    case Accio::CineDadesCrono:
    case Accio::CineDades05:
    case Accio::CineDades1:
    case Accio::CineDades2:
    case Accio::CineDades5:
    case Accio::CineDades10: return dades_.Estat(a);
    case Accio::AccionsMarcar:
    case Accio::EinesNPPre:
    case Accio::EinesNPA:
    case Accio::EinesNPD:
    case Accio::EinesDiamPre:
    case Accio::EinesDiam15:
    case Accio::EinesVel: return eines_.Estat(a);
    case Accio::CondiModelClassic:
      e.checked = model_ == Model::Classic;
      e.boto = SenseTecla(CaptionAccio(a));
      e.ajuda = common::Tx("Cada xoc reacciona segons Q i K: directa mentre Q ≤ K, inversa mentre Q ≥ K");
      break;
    case Accio::CondiModelDinamic:
      e.checked = model_ == Model::Dinamic;
      e.boto = SenseTecla(CaptionAccio(a));
      e.ajuda =
          common::Tx("Cada xoc reacciona a l'atzar en tots dos sentits des del principi, amb energies d'activació");
      break;
    case Accio::CondiCatalitzador:
      e.checked = catalitzador_;
      // Enabled only under the dynamic model, though the check mark shows the stored choice under
      // either model.
      e.enabled = model_ == Model::Dinamic;
      e.boto = SenseTecla(CaptionAccio(a));
      e.ajuda = common::Tx("Rebaixa igual les dues energies d'activació: el mateix equilibri, assolit abans");
      break;
    case Accio::RitmeMoltLent:
    case Accio::RitmeLent:
    case Accio::RitmeMitja:
    case Accio::RitmeNormal:
      // A pace action missing from kPassosRitme breaks out and gets a default EstatAccio.
      for (const PasRitme& pas : kPassosRitme) {
        if (pas.accio == a) return eines_.EstatRitme(pas, pantalla_.caixaVisible);
      }
      break;
    default: return pertorbacions_.Estat(a, run);
  }
  return e;
}

void Simulation::FixaReaccio(std::string_view codi) {
  Reaccio_ = std::string(codi);
  tipus_ = TipusDe(Reaccio_);
}

void Simulation::FixaConstant(double k) {
  constant_.Fixa(k);
  motor_.FixaConstant(ConstantEfectiva());
}

void Simulation::CarregaFinestra(int nombrePredet) {
  // The default particle count must lie in 64..225; the check only runs in debug builds.
  assert(nombrePredet >= 64 && nombrePredet <= 225);
  eines_.Inicia(nombrePredet, RadiBase());
  FixaIntervalRellotge(50);
  TornaAlInici();
}

void Simulation::TornaAlInici() {
  FixaReaccio("AB");
  compo_.Buida();
  compo_.Tanca();
  eines_.AmagaBarra();
  eines_.Reinicia();
  motor_.OblidaParticules();
  runEnMarxa_ = false;
  RadiRef_ = RadiBase();
  RestableixPantalla();
  // The demonstration starts after the screen reset. The constant is then reset and forced to 1,
  // replacing the value the demonstration's scroll bar set.
  IniciDemostracio();
  dades_.AmagaCrono();
  eines_.AmagaBarra();
  compo_.Amaga();
  compo_.Buida();
  constant_.Reinicia();
  FixaConstant(1.0);
}

void Simulation::RestableixPantalla() {
  Pantalla& p = pantalla_;
  // The layout depends on the current code, so FixaReaccio must run first.
  const bool demostracio = Reaccio_ == "AB";
  p.caixaVisible = demostracio;
  demo_.Restableix(demostracio);
  EsborraDades();
  dades_.FixaTextCrono(common::Tx("Tempus fugit"));
  p.notaVisible = false;
  TextPropietats_.clear();
  menus_ = Menus{};
  eines_.HabilitaNombre();
  p.descripcio1.clear();
  p.descripcio2.clear();
  for (EntradaLlegenda& l : p.llegenda) l.Visible = false;
  p.imatgeReaccioVisible = false;
  p.comptesVisibles = {};
  eines_.DesmarcaVelocitat();
  // The demonstration's timer interval is set to 10 ms here.
  if (demostracio) FixaIntervalRellotge(10);
}

void Simulation::CommutaCongelat() {
  Pantalla& p = pantalla_;
  // The stored caption names what the item will do next: "Descongelar" while frozen.
  if (!p.tmrRellotge) {
    p.tmrRellotge = true;
    congelarText_ = common::Tn("Congelar Imatge");
  } else {
    p.tmrRellotge = false;
    congelarText_ = common::Tn("Descongelar Imatge");
  }
}

void Simulation::AvancaUnPas() {
  // Only while frozen; while the timer runs the call does nothing.
  if (!pantalla_.tmrRellotge) Tick();
}

// ---- Particles -----------------------------------------------------------------------------

// Every (re)start of a run empties the box before the reaction start populates it again.
void Simulation::NetejaParticules() {
  runEnMarxa_ = false;
  // Every run starts at the temperature of the constants' items.
  if (pertorbacions_.Temperatura() != kTemperaturaInicial) {
    pertorbacions_.FixaTemperatura(kTemperaturaInicial);
    motor_.FixaConstant(constant_.Valor());
    motor_.FixaEscalaVelocitat(1);
  }
  const float factorDiam = eines_.FactorDiam();
  const bool demostracio = Reaccio_ == "AB";
  // The engine is rebuilt from the current tools: the particle count, a box from the screen scale
  // and diameter factor, the reference radius per diameter factor, the species radii and the
  // model, which is forced to classical for the demonstration.
  motor_.Prepara({tipus_, eines_.NombreParticules(), PreparaCaixa(escala_, factorDiam, demostracio), factorDiam,
                  RadiRef_ / (2 * factorDiam), radis_, demostracio ? Model::Classic : model_, MassesMolars(Reaccio_)});
  motor_.FixaTemperatura(kTemperaturaInicial);
  motor_.FixaCatalitzador(catalitzador_);
  pantalla_.caixaVisible = true;
  pantalla_.nota = TextPropietats_;
  pantalla_.notaVisible = true;
}

// One firing of the simulation timer: a kinetic sample when one is due, then a tick of the
// particles.
void Simulation::Tick() {
  // TempsAra_ is stamped before the group check, so it advances even when nothing else runs.
  TempsAra_ = static_cast<float>(clock_.Now());
  if (GrupActual() == Grup::Cap) return;

  // The record's row at 0 is the state the run starts from, with the constant in effect when its
  // particles first move (the demonstration sets its constant after filling the box). Nothing is
  // recorded while the box is empty (a composition still being typed): the run's time starts
  // when its particles exist.
  if (runEnMarxa_ && registre_.Files().empty()) MostraRegistre(0);

  // A timed sample, and a lap of the stopwatch.
  dades_.Mostra(ComptesActuals());

  // The event counters are read before and after the engine tick, and their differences are this
  // tick's events: 120 before and 123 after give 3.
  const long long directes = motor_.EventsDirectes(), inverses = motor_.EventsInversos();
  motor_.Tick();
  SegueixComptes();
  if (runEnMarxa_) {
    // Record times are measured from iniciRun_ on the shared clock.
    const double t = clock_.Now() - iniciRun_;
    velocitats_.Afegeix(t, motor_.EventsDirectes() - directes, motor_.EventsInversos() - inverses);
    MostraRegistre(t);
  }
}

std::array<int, 4> Simulation::ComptesEspecies() const { return ComptesDe(motor_); }

void Simulation::MostraRegistre(double t) {
  // The record decides whether t is due for a row; when it is not, nothing else is computed.
  if (!registre_.FaFila(t)) return;
  const std::array<int, 4> n = ComptesDe(motor_);
  const std::optional<double> temperatura =
      registre_.AmbTemperatura() ? std::optional<double>(pertorbacions_.Temperatura()) : std::nullopt;
  VelocitatsFila v;
  if (const std::optional<VelocitatsReaccio::Velocitats> ara = velocitats_.Ara()) {
    v.directa = ara->directa;
    v.inversa = ara->inversa;
  }
  if (const std::optional<Sentit> sentit = SentitActual()) {
    // The direction becomes one character: '>' forward, '<' reverse, '=' equilibrium. With no
    // direction the field keeps its default.
    v.sentit = *sentit == Sentit::Directe ? '>' : *sentit == Sentit::Invers ? '<' : '=';
  }
  registre_.Mostra(t, n, QuocientMostrat(), motor_.Regla().ConstantK, motor_.Volum(), temperatura, v);
}

std::optional<double> Simulation::QuocientMostrat() const {
  const std::optional<double> qn = QuocientDefinit(TipusActual(), ComptesDe(motor_));
  // An undefined quotient, or a concentration factor of exactly 1, returns the bare quotient;
  // otherwise the quotient is scaled, so 0.8 with factor 2 gives 1.6.
  if (!qn || motor_.FactorConcentracio() == 1) return qn;
  return *qn * motor_.FactorConcentracio();
}

std::optional<Sentit> Simulation::SentitActual() const {
  const std::optional<Sentit> mirat = SentitDe(TipusActual(), ComptesDe(motor_), motor_.LlindarComptes());
  // The count-based direction stands for the classical model, outside a run, before any tick has
  // been timed, or when it is undefined. Only a dynamic run refines it with event rates.
  if (ModelRun() != Model::Dinamic || !runEnMarxa_ || velocitats_.Ticks() == 0 || !mirat) return mirat;
  const VelocitatsReaccio::Unitats u = velocitats_.PerAlSentit();
  if (u.directes + u.inverses < VelocitatsReaccio::kEventsSentit) {
    // Too few events to tell: whether the counts lie within the fluctuations of the equilibrium
    // they settle on (two standard deviations of the extent).
    const std::optional<ExtensioCanonica> e = ExtensioEquilibri(TipusActual(), ComptesDe(motor_), motor_.LlindarComptes());
    // With a mean extent of 3 and an sd of 2, 3 ≤ 4 reads as equilibrium; a mean of 5 reads as
    // forward.
    if (!e || std::fabs(e->mitjana) <= 2 * e->sd) return Sentit::Equilibri;
    return e->mitjana > 0 ? Sentit::Directe : Sentit::Invers;
  }
  const auto f = static_cast<double>(u.directes), b = static_cast<double>(u.inverses);
  // A difference within twice the square root of the total counts as noise: with 60 forward and 40
  // reverse events, 20 ≤ 2·√100 = 20, so the result is still equilibrium.
  if (std::fabs(f - b) <= 2 * std::sqrt(f + b)) return Sentit::Equilibri;
  return f > b ? Sentit::Directe : Sentit::Invers;
}

void Simulation::TriaModel(Model model) {
  // Choosing the current model does nothing. Otherwise a running non-demonstration run restarts,
  // because NetejaParticules passes model_ to the engine.
  if (model == model_) return;
  model_ = model;
  if (Reaccio_ != "AB" && runEnMarxa_) ReiniciaRun();
}

void Simulation::CommutaCatalitzador() {
  catalitzador_ = !catalitzador_;
  motor_.FixaCatalitzador(catalitzador_);
  // The engine always gets the new flag, but a note is written only during a dynamic run.
  if (runEnMarxa_ && ModelRun() == Model::Dinamic) {
    Nota(catalitzador_ ? common::Tx("Amb catalitzador") : common::Tx("Sense catalitzador"));
  }
}

std::string Simulation::TextQK() const {
  return sarvel::TextQK(QuocientMostrat(), motor_.Regla().ConstantK, SentitActual());
}

std::optional<VelocitatsReaccio::Velocitats> Simulation::Velocitats() const {
  if (!runEnMarxa_) return std::nullopt;
  return velocitats_.Ara();
}

std::string Simulation::TextVelocitats() const {
  if (!runEnMarxa_) return {};
  const std::optional<VelocitatsReaccio::Velocitats> v = velocitats_.Ara();
  // The same glyphs as with numbers, so the line keeps its height.
  if (!v) return common::Tx("v directa = — s⁻¹   v inversa = — s⁻¹");
  return common::Tf("v directa = %1 s⁻¹   v inversa = %2 s⁻¹", NombreCatala(v->directa), NombreCatala(v->inversa));
}

std::array<double, 4> Simulation::Concentracions() const {
  const std::array<int, 4> n = ComptesDe(motor_);
  // The divisor is volume times the run's particles over kParticulesUnitat: with volume 0.5, 200
  // particles and a unit of 100, it is 1, and each count is its own concentration.
  const double unitats = motor_.Volum() * motor_.ParticulesRun() / kParticulesUnitat;
  std::array<double, 4> c{};
  for (std::size_t k = 0; k < 4; ++k) c[k] = n[k] / unitats;
  return c;
}

std::optional<double> Simulation::PressioRelativa() const {
  if (!runEnMarxa_ || particulesInicials_ == 0) return std::nullopt;
  // Particles relative to the start, times T over the starting temperature, divided by the volume:
  // halving the volume with unchanged counts and temperature gives 2.
  return double(motor_.ParticulesVives()) / particulesInicials_ * (pertorbacions_.Temperatura() / kTemperaturaInicial) /
         motor_.Volum();
}

std::string Simulation::TextConcentracions() const {
  if (!runEnMarxa_ || TipusActual() == Tipus::AB) return {};
  const std::array<double, 4> c = Concentracions();
  std::string text;
  for (int k = 0; k < EspeciesActuals(); ++k) {
    if (k > 0) text += "   ";
    text += "[" + Etiqueta(static_cast<Especie>(k)) + "] = " + NombreCatala(c[static_cast<std::size_t>(k)]);
  }
  // The pressure is appended only when it is defined, that is, during a run that started with
  // particles.
  if (const std::optional<double> p = PressioRelativa()) text += "   P/P₀ = " + NombreCatala(*p);
  return text;
}

Simulation::Lectures Simulation::TextLectures() const {
  if (!runEnMarxa_ || TipusActual() == Tipus::AB) return {};
  Lectures l;
  // The temperature line appears only for reactions with a known enthalpy.
  if (EntalpiaReaccio(Reaccio_)) {
    const double t = Temperatura();
    l.temperatura = "T = " + TextTemperatura(t) + " K (" + NombreCatalaDecimals(t - 273.15, 2) + " °C)";
  }
  l.volum = "V = " + NombreCatalaDecimals(Volum(), 3);
  // The constant's part of the quotient's line, so both read the same.
  const std::string qk = sarvel::TextQK(std::nullopt, motor_.Regla().ConstantK, std::nullopt);
  // Only the text from "K = " onwards is kept; if the marker is absent, the whole text is used.
  const std::size_t k = qk.find("K = ");
  l.constant = k == std::string::npos ? qk : qk.substr(k);
  return l;
}

void Simulation::ComprovaXoc(int slot) {
  motor_.ComprovaXoc(slot);
  SegueixComptes();
}

void Simulation::SegueixComptes() {
  // The counts are rewritten only when the engine's change counter has moved since the last look,
  // so ticks without reactions leave the boxes as they are.
  if (motor_.ComptesCanviats() == comptesVistos_) return;
  comptesVistos_ = motor_.ComptesCanviats();
  EscriuComptes();
}

// ---- Tools ---------------------------------------------------------------------------------

void Simulation::ReiniciaRun() {
  // Each tool change restarts the run through this pair, so the box is emptied and refilled with
  // the new settings.
  NetejaParticules();
  IniciReaccio();
}

void Simulation::NombrePredeterminat() {
  eines_.NombrePredeterminat();
  ReiniciaRun();
}

void Simulation::MesParticules() {
  eines_.MesParticules();
  ReiniciaRun();
}

void Simulation::MenysParticules() {
  eines_.MenysParticules();
  ReiniciaRun();
}

void Simulation::DiametrePredeterminat() {
  eines_.DiametrePredeterminat();
  // AplicaRadis recomputes the species radii from the new diameter before restarting the run.
  AplicaRadis();
}

void Simulation::Diametre15() {
  eines_.Diametre15();
  AplicaRadis();
}

void Simulation::AfinaDiametreMes() {
  eines_.AfinaMes();
  AplicaRadis();
}

void Simulation::AfinaDiametreMenys() {
  eines_.AfinaMenys();
  AplicaRadis();
}

void Simulation::FixaIntervalRellotge(int valor) {
  // The tools' speed bar and the screen's timer interval are kept equal.
  eines_.FixaVelocitat(valor);
  pantalla_.intervalRellotge = valor;
}

void Simulation::TriaRitme(Accio pas) {
  for (const PasRitme& p : kPassosRitme) {
    // Each matching entry is applied, and an action not in the table leaves the interval
    // unchanged.
    if (p.accio == pas) FixaIntervalRellotge(p.interval);
  }
}

void Simulation::MarcaA(float x, float y) {
  // Clicks act only in marking mode; each particle under the point then has its mark changed by
  // the engine.
  if (!eines_.Marcant()) return;
  for (const int slot : ParticulesTocades(motor_, x, y)) motor_.CanviaMarca(slot);
}

}  // namespace sarvel
