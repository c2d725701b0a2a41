// Disturbing an equilibrium during a run: the amounts, the volume and the temperature carried out
// on the box. Each change is a note in the kinetic table, in the column of the "K = " notes, and
// shows in the run's record; the next run starts again from the starting box at 298.15 K.
#include <algorithm>
#include <cmath>

#include "common/text_catalogue.h"
#include "sarvel/session/simulation.h"

namespace sarvel {

// Prefixing the reaction's tabs puts every disturbance note in the column of the constant's "K = "
// notes.
void Simulation::Nota(const std::string& text) { dades_.AfegeixNota(constant_.Tabs() + text); }

void Simulation::SegueixCondicions() {
  // The temperature is recorded only when the record tracks it; otherwise no temperature is
  // passed.
  dades_.FixaCondicions(motor_.Volum(), registre_.AmbTemperatura() ? std::optional<double>(Temperatura()) : std::nullopt);
}

const std::string& Simulation::TextExportacio() const {
  // Once the run has been disturbed, the export carries the conditions; otherwise it carries only
  // the data.
  return Pertorbat() ? dades_.Taula().TextAmbCondicions() : dades_.Taula().TextDades();
}

Pertorbacions::Run Simulation::EstatRun() const {
  Pertorbacions::Run r;
  r.enMarxa = runEnMarxa_;
  // A run counts as real when its reaction has an enthalpy, the same test that allows temperature
  // changes.
  r.real = EntalpiaReaccio(Reaccio_).has_value();
  r.especies = EspeciesActuals();
  for (int k = 0; k < 4; ++k) {
    const auto e = static_cast<Especie>(k);
    const auto i = static_cast<std::size_t>(k);
    r.nombres[i] = motor_.Nombre(e);
    // Each species' add control reflects whether one step of kPas particles fits the limit.
    r.potAfegir[i] = PotAfegir(e, Pertorbacions::kPas);
    r.formules[i] = Etiqueta(e);
  }
  r.volum = motor_.Volum();
  return r;
}

// ---- Volume ----------------------------------------------------------------------------------

void Simulation::CanviVolum(double v) {
  // Changes apply only during a run, within the clamped range; an unchanged volume, such as
  // compressing at the minimum, makes no note.
  if (!runEnMarxa_) return;
  const double nou = std::clamp(v, kVolumMinim, kVolumMaxim);
  if (nou == motor_.Volum()) return;
  motor_.FixaVolum(nou);
  pertorbacions_.MarcaPertorbat();
  SegueixCondicions();
  Nota("V = " + NombreCatala(nou));
}

// ---- Amounts ---------------------------------------------------------------------------------

std::string Simulation::Etiqueta(Especie e) const {
  const std::vector<std::string>& et = registre_.Etiquetes();
  const auto k = static_cast<std::size_t>(e);
  // A species beyond the record's labels gets an empty label.
  return k < et.size() ? et[k] : std::string();
}

bool Simulation::PotAfegir(Especie e, int n) const {
  // A species beyond the reaction's count, such as D in a three-species reaction, can never be
  // added or removed.
  return runEnMarxa_ && static_cast<int>(e) < EspeciesActuals() && motor_.DinsLimit(e, n);
}

bool Simulation::PotTreure(Especie e, int n) const {
  return runEnMarxa_ && static_cast<int>(e) < EspeciesActuals() && n <= motor_.Nombre(e);
}

Simulation::Quantitat Simulation::CanviQuantitat(Especie e, int n) {
  if (!runEnMarxa_ || static_cast<int>(e) >= EspeciesActuals()) return Quantitat::NoEsDeLaReaccio;
  if (n == 0) return Quantitat::Fet;
  // The limit is tested before the engine is asked to add, so PassaLimit and SenseLloc are
  // separate failures.
  if (n > 0 && !motor_.DinsLimit(e, n)) return Quantitat::PassaLimit;
  // A negative n removes -n particles; a failure means no room when adding and too few particles
  // when removing.
  if (n > 0 ? !motor_.Afegeix(e, n) : !motor_.Treu(e, -n)) {
    return n > 0 ? Quantitat::SenseLloc : Quantitat::NoNhiHa;
  }
  SegueixComptes();
  const std::string text = (n > 0 ? "+" : "-") + std::to_string(std::abs(n)) + " " + Etiqueta(e);
  Nota(text);
  // Marks the change with the time elapsed since the run started, signed as n.
  registre_.Marca(clock_.Now() - iniciRun_, static_cast<int>(e), n);
  return Quantitat::Fet;
}

std::string Simulation::Pertorba(Accio a) {
  const auto i = static_cast<int>(a);
  if (EsAfegir(a) || EsTreure(a)) {
    const bool afegir = EsAfegir(a);
    // The species is the action's offset from the first add or remove action.
    const auto e = static_cast<Especie>(i - static_cast<int>(afegir ? Accio::PertAfegirA : Accio::PertTreureA));
    // A removal takes at most what is there: if kPas exceeds the 3 particles present, n is -3, and
    // with none present nothing happens.
    const int n = afegir ? Pertorbacions::kPas : -std::min(Pertorbacions::kPas, motor_.Nombre(e));
    if (n == 0) return {};
    const std::string formula = AmbSubindexs(Etiqueta(e));
    switch (CanviQuantitat(e, n)) {
      case Quantitat::SenseLloc:
        return common::Tf("No hi ha lloc a la caixa per a %1 partícules més de %2.", std::to_string(n), formula);
      case Quantitat::PassaLimit:
        return common::Tf("No es poden afegir %1 partícules més de %2: la reacció podria arribar a més de %3 partícules.",
                          std::to_string(n), formula, std::to_string(MotorParticules::kParticulesMaximes));
      // Other outcomes, including failed removals, give no message.
      default: return {};
    }
  }
  switch (a) {
    case Accio::PertComprimir: CanviVolum(Volum() / 2); break;
    case Accio::PertExpandir: CanviVolum(Volum() * 2); break;
    // Every volume action goes through CanviVolum, so halving below the minimum clamps to the
    // minimum.
    case Accio::PertVolumInicial: CanviVolum(1); break;
    case Accio::PertEscalfar: CanviTemperatura(Temperatura() + Pertorbacions::kPasTemperatura); break;
    case Accio::PertRefredar: CanviTemperatura(Temperatura() - Pertorbacions::kPasTemperatura); break;
    case Accio::PertTempInicial: CanviTemperatura(kTemperaturaInicial); break;
    default: break;
  }
  return {};
}

// ---- Temperature -----------------------------------------------------------------------------

double Simulation::ConstantEfectiva() const {
  const std::optional<double> entalpia = EntalpiaReaccio(Reaccio_);
  // Without an enthalpy, the chosen constant applies unchanged at any temperature.
  if (!entalpia) return constant_.Valor();
  return ConstantATemperatura(constant_.Valor(), *entalpia, Temperatura(), IncrementParticules(TipusActual()));
}

bool Simulation::TemperaturaDisponible() const { return EntalpiaReaccio(Reaccio_).has_value() && runEnMarxa_; }

void Simulation::CanviTemperatura(double kelvin) {
  if (!TemperaturaDisponible()) return;
  const double t = std::clamp(kelvin, kTemperaturaMinima, kTemperaturaMaxima);
  if (t == Temperatura()) return;
  pertorbacions_.FixaTemperatura(t);
  motor_.FixaTemperatura(t);
  motor_.FixaConstant(ConstantEfectiva());
  // Particle speeds scale with the square root of T over the starting temperature: at four times
  // the starting temperature they double.
  motor_.FixaEscalaVelocitat(static_cast<float>(std::sqrt(t / kTemperaturaInicial)));
  pertorbacions_.MarcaPertorbat();
  SegueixCondicions();
  // Two notes follow: the temperature, and then the constant read back from the engine's rule.
  Nota("T = " + TextTemperatura(t) + " K");
  // The constant the new temperature gives, as the constant's own notes write it.
  Nota("K = " + TextNumericK(motor_.Regla().ConstantK));
}

}  // namespace sarvel
