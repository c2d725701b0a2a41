#include "sarvel/session/simulation.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "common/rounding.h"
#include "common/text_numeric.h"
#include "sarvel/visuals/particle_view.h"

namespace sarvel {

namespace {

// The counts of the species the reaction has, the others 0: the demonstration leaves C and D of
// an earlier run in the store.
std::array<int, 4> ComptesDe(const MotorParticules& motor) {
  const ParticleStore& s = motor.Store();
  std::array<int, 4> n = {s.NumA, s.NumB, s.NumC, s.NumD};
  for (int k = NombreEspecies(motor.Regla().tipus); k < 4; ++k) n[static_cast<std::size_t>(k)] = 0;
  return n;
}

}  // namespace

Simulation::Simulation(const common::Clock& clock, common::RandomSource& rnd, common::ScreenProfile profile)
    : clock_(clock), motor_(clock, rnd) {
  mides_.EscalaPantalla = profile.EscalaPantalla;
  if (profile.PantallaEscalada) {
    const float s = profile.EscalaPantalla;
    mides_.RadiBase *= s;
    mides_.AltQuadre *= s;
    mides_.AltDisponible *= s;
    mides_.Marge *= s;
    cajaTop_ *= s;
  }
}

void Simulation::FixaReaccio(std::string_view codi) {
  Reaccio_ = std::string(codi);
  tipus_ = TipusDe(Reaccio_);
}

void Simulation::FixaConstant(double k) {
  KItem_ = k;
  ConstantK_ = static_cast<float>(k);
  motor_.FixaConstant(ConstantEfectiva());
}

void Simulation::CarregaFinestra(int nombrePredet) {
  assert(nombrePredet >= 64 && nombrePredet <= 225);
  NombrePredet_ = nombrePredet;
  FactorDiam_ = 1.0f;
  FixaIntervalRellotge(50);
  AccionsInici();
}

void Simulation::AccionsInici() {
  FixaReaccio("AB");
  Percent_ = {};
  pantalla_.txtEspecie = {};
  pantalla_.frmCompoIniVisible = false;
  pantalla_.cmdValidarVisible = false;
  pantalla_.vScrollVelVisible = false;
  NombreParticules_ = NombrePredet_;
  PartPerCostat_ = static_cast<int>(common::Round(std::sqrt(double(NombrePredet_))));
  motor_.OblidaParticules();
  runEnMarxa_ = false;
  FactorDiam_ = 1.0f;
  RadiUnitat_ = mides_.RadiBase;
  RadiRef_ = mides_.RadiBase;
  RestableixPantalla();
  IniciDemostracio();
  pantalla_.picCronoVisible = false;
  pantalla_.vScrollVelVisible = false;
  pantalla_.frmCompoIniVisible = false;
  Percent_ = {};
  EscalaKActual_ = KAnterior_ = 1.0f;
  FixaConstant(1.0);
  pantalla_.kMarcat = {false, true, false};
  pantalla_.einesNPPre = true;
  pantalla_.einesDiamPre = true;
  pantalla_.einesNPA = pantalla_.einesNPD = pantalla_.einesDiam15 = false;
}

void Simulation::RestableixPantalla() {
  Pantalla& p = pantalla_;
  const bool demostracio = Reaccio_ == "AB";
  p.cajaVisible = demostracio;
  p.arxiuExcel = false;
  p.hScrollKVisible = false;
  EsborraDades();
  crono_.lblTempus = "Tempus fugit";
  p.txtDadesVisible = false;
  p.lblPropietatsVisible = false;
  TextPropietats_.clear();
  if (demostracio) p.lblTipusVisible = true;
  p.mnuAccions = false;
  p.mnuEines = false;
  p.mnuReaccions = true;
  p.mnuCondicions = false;
  p.mnuCine = false;
  p.einesNPAEnabled = p.einesNPDEnabled = true;
  p.lblDS1.clear();
  p.lblDS2.clear();
  for (DiscLlegenda& d : p.cercleAux) d.Visible = false;
  for (ImatgeLlegenda& i : p.picIo) i.Visible = false;
  p.picRIVisible = false;
  p.txtVisible = {};
  p.einesVel = false;
  if (demostracio) FixaIntervalRellotge(10);
}

void Simulation::AccionsCongelar() {
  Pantalla& p = pantalla_;
  if (!p.tmrRellotge) {
    p.tmrRellotge = true;
    p.accionsCongelar = "Congelar Imatge";
  } else {
    p.tmrRellotge = false;
    p.accionsCongelar = "Descongelar Imatge";
  }
}

void Simulation::AccionsPas() {
  if (!pantalla_.tmrRellotge) Tick();
}

// ---- Particles -----------------------------------------------------------------------------

// Every (re)start of a run empties the box before the reaction start populates it again.
void Simulation::NetejaParticules() {
  runEnMarxa_ = false;
  // Every run starts at the temperature of the constants' items.
  if (Temperatura_ != kTemperaturaInicial) {
    Temperatura_ = kTemperaturaInicial;
    motor_.FixaConstant(KItem_);
    motor_.FixaEscalaVelocitat(1);
  }
  motor_.Prepara({tipus_, NombreParticules_, PreparaCaixa(mides_, FactorDiam_, Reaccio_ == "AB"), FactorDiam_,
                  RadiRef_ / (2 * FactorDiam_), radis_});
  pantalla_.cajaVisible = true;
  pantalla_.lblPropietats = TextPropietats_;
  pantalla_.lblPropietatsVisible = true;
}

// One firing of the simulation timer: a kinetic sample when one is due, then a tick of the
// particles.
void Simulation::Tick() {
  TempsAra_ = static_cast<float>(clock_.Now());
  if (GrupActual() == Grup::Cap) return;

  // The record's row at 0 is the state the run starts from, with the constant in effect when its
  // particles first move (the demonstration sets its constant after filling the box). Nothing is
  // recorded while the box is empty (a composition still being typed): the run's time starts
  // when its particles exist.
  if (runEnMarxa_ && registre_.Files().empty()) MostraRegistre(0);

  // Timed sample.
  taula_.MostraSiCal(TempsAra_, ComptesActuals());

  // Stopwatch sample: the lap becomes a row and the stopwatch starts again from zero.
  if (crono_.TempsCrono > 0) {
    const float volta = crono_.TempsCrono;
    const Comptes comptes = ComptesActuals();
    crono_.TempsCrono = 0;
    ClickIniciCrono();
    taula_.AfegeixVolta(volta, comptes);
  }

  motor_.Tick();
  SegueixComptes();
  if (runEnMarxa_) MostraRegistre(clock_.Now() - iniciRun_);
}

void Simulation::MostraRegistre(double t) {
  const std::array<int, 4> n = ComptesDe(motor_);
  const std::optional<double> temperatura =
      registre_.AmbTemperatura() ? std::optional<double>(Temperatura_) : std::nullopt;
  registre_.Mostra(t, n, QuocientMostrat(), motor_.Regla().ConstantK, motor_.Volum(), temperatura);
}

std::optional<double> Simulation::QuocientMostrat() const {
  const std::optional<double> qn = QuocientDefinit(TipusActual(), ComptesDe(motor_));
  if (!qn || motor_.FactorConcentracio() == 1) return qn;
  return *qn * motor_.FactorConcentracio();
}

std::optional<Sentit> Simulation::SentitActual() const {
  return SentitDe(TipusActual(), ComptesDe(motor_), motor_.LlindarComptes());
}

std::string Simulation::TextQK() const {
  return sarvel::TextQK(QuocientMostrat(), motor_.Regla().ConstantK, SentitActual());
}

std::array<double, 4> Simulation::Concentracions() const {
  const std::array<int, 4> n = ComptesDe(motor_);
  const double unitats = motor_.Volum() * motor_.ParticulesRun() / kParticulesUnitat;
  std::array<double, 4> c{};
  for (std::size_t k = 0; k < 4; ++k) c[k] = n[k] / unitats;
  return c;
}

std::optional<double> Simulation::PressioRelativa() const {
  if (!runEnMarxa_ || particulesInicials_ == 0) return std::nullopt;
  return double(motor_.ParticulesVives()) / particulesInicials_ * (Temperatura_ / kTemperaturaInicial) / motor_.Volum();
}

std::string Simulation::TextConcentracions() const {
  if (!runEnMarxa_ || TipusActual() == Tipus::AB) return {};
  const std::array<double, 4> c = Concentracions();
  std::string text;
  for (int k = 0; k < EspeciesActuals(); ++k) {
    if (k > 0) text += "   ";
    text += "[" + Etiqueta(static_cast<Especie>(k)) + "] = " + NombreCatala(c[static_cast<std::size_t>(k)]);
  }
  if (const std::optional<double> p = PressioRelativa()) text += "   P/P₀ = " + NombreCatala(*p);
  return text;
}

void Simulation::ComprovaXoc(int slot) {
  motor_.ComprovaXoc(slot);
  SegueixComptes();
}

void Simulation::SegueixComptes() {
  if (motor_.ComptesCanviats() == comptesVistos_) return;
  comptesVistos_ = motor_.ComptesCanviats();
  EscriuComptes();
}

// ---- Tools ---------------------------------------------------------------------------------

void Simulation::EinesNPPre() {
  PartPerCostat_ = static_cast<int>(common::Round(std::sqrt(double(NombrePredet_))));
  NombreParticules_ = PartPerCostat_ * PartPerCostat_;
  pantalla_.einesNPPre = true;
  pantalla_.einesNPA = pantalla_.einesNPD = false;
  pantalla_.einesNPAEnabled = pantalla_.einesNPDEnabled = true;
  NetejaParticules();
  IniciReaccio();
}

void Simulation::EinesNPA() {
  if (PartPerCostat_ < 15) {
    ++PartPerCostat_;
    pantalla_.einesNPDEnabled = true;
  }
  if (PartPerCostat_ > 14) pantalla_.einesNPAEnabled = false;
  NombreParticules_ = PartPerCostat_ * PartPerCostat_;
  pantalla_.einesNPA = true;
  pantalla_.einesNPPre = pantalla_.einesNPD = false;
  NetejaParticules();
  IniciReaccio();
}

void Simulation::EinesNPD() {
  if (PartPerCostat_ > 8) {
    --PartPerCostat_;
    pantalla_.einesNPAEnabled = true;
  }
  if (PartPerCostat_ < 9) pantalla_.einesNPDEnabled = false;
  NombreParticules_ = PartPerCostat_ * PartPerCostat_;
  pantalla_.einesNPD = true;
  pantalla_.einesNPPre = pantalla_.einesNPA = false;
  NetejaParticules();
  IniciReaccio();
}

void Simulation::EinesDiamPre() {
  RadiUnitat_ = mides_.RadiBase;
  FactorDiam_ = 1.0f;
  pantalla_.einesDiamPre = true;
  pantalla_.einesDiam15 = false;
  AplicaRadis();
}

void Simulation::EinesDiam15() {
  RadiUnitat_ = mides_.RadiBase * 1.5f;
  FactorDiam_ = 1.5f;
  pantalla_.einesDiamPre = false;
  pantalla_.einesDiam15 = true;
  AplicaRadis();
}

void Simulation::EinesDiamAfAu() {
  if (static_cast<float>(mides_.RadiBase * 1.52) > RadiUnitat_) RadiUnitat_ = static_cast<float>(RadiUnitat_ * 1.01);
  AplicaRadis();
}

void Simulation::EinesDiamAfDi() {
  if (static_cast<float>(mides_.RadiBase * 0.96) < RadiUnitat_) RadiUnitat_ = static_cast<float>(RadiUnitat_ * 0.99);
  AplicaRadis();
}

void Simulation::EinesVel() {
  pantalla_.einesVel = !pantalla_.einesVel;
  pantalla_.vScrollVelVisible = pantalla_.einesVel;
}

void Simulation::EinesCrono() { pantalla_.picCronoVisible = true; }

void Simulation::FixaIntervalRellotge(int valor) {
  assert(valor >= 1 && valor <= 100);
  pantalla_.vScrollVel = valor;
  pantalla_.intervalRellotge = valor;
}

void Simulation::CanviVScrollVel(int valor) {
  assert(valor >= 1 && valor <= 100);
  pantalla_.vScrollVel = valor;
  pantalla_.intervalRellotge = valor;
}

// ---- Marking -------------------------------------------------------------------------------

// Marking single particles so a pupil can follow them by eye.
void Simulation::AccionsMarcar() {
  Marcant_ = !Marcant_;
  pantalla_.accionsMarcar = Marcant_;
}

void Simulation::MouseDownCaja(float x, float y) {
  if (!Marcant_) return;
  for (const int slot : ParticulesTocades(motor_, x, y)) motor_.CanviaMarca(slot);
}

}  // namespace sarvel
