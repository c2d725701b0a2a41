/*
 * Decides how each disturbance item of the menus appears: whether it is visible and enabled, its
 * menu text, its button caption and its help text. Estat combines the Run the caller fills in with
 * the temperature this object holds. The add and remove items share one branch driven by the
 * species' formula, and the volume and temperature items go through a switch. Any other action
 * gets a default EstatAccio.
 */
#include "sarvel/session/disturbances.h"

#include <algorithm>

#include "common/text_catalogue.h"
#include "sarvel/engine/box_geometry.h"
#include "sarvel/engine/particle_engine.h"
#include "sarvel/reactions/catalogue.h"
#include "sarvel/reactions/quotient.h"

namespace sarvel {

EstatAccio Pertorbacions::Estat(Accio a, const Run& run) const {
  EstatAccio e;
  const auto i = static_cast<int>(a);
  if (EsAfegir(a) || EsTreure(a)) {
    // The species' items are captioned for the reaction ("+10 NO₂", "−10 N₂O₄", fewer when fewer
    // are left) and shown only for its species.
    const bool afegir = EsAfegir(a);
    // The offset from the first add or remove action is the species slot, 0 for A up to 3 for D,
    // and it indexes the Run arrays.
    const auto k = static_cast<std::size_t>(i - static_cast<int>(afegir ? Accio::PertAfegirA : Accio::PertTreureA));
    // An item for a species the reaction lacks stays hidden and disabled, but formules[k] is still
    // read, so k must stay below 4.
    const bool te = static_cast<int>(k) < run.especies;
    const std::string formula = AmbSubindexs(run.formules[k]);
    e.visible = te;
    if (afegir) {
      e.enabled = te && run.enMarxa && run.potAfegir[k];
      e.text = "+" + std::to_string(kPas) + " " + formula;
      e.boto = e.text;
      // Only a reaction that could grow past the box's limit gets the explaining help; a stopped
      // run or a missing species gets the plain text.
      if (te && run.enMarxa && !run.potAfegir[k]) {
        e.ajuda = common::Tf("Afegeix %1 partícules de %2: no es pot, perquè la reacció podria arribar a més de %3 "
                             "partícules",
                             std::to_string(kPas), formula, std::to_string(MotorParticules::kParticulesMaximes));
      } else {
        e.ajuda = common::Tf("Afegeix %1 partícules de %2", std::to_string(kPas), formula);
      }
    } else {
      // Removal is capped by what is left. With 7 particles left, treure is 7 and the text reads
      // "−7". With none left the item is disabled and the text falls back to kPas.
      const int treure = std::min(kPas, run.nombres[k]);
      e.enabled = te && run.enMarxa && treure > 0;
      e.text = "−" + std::to_string(treure > 0 ? treure : kPas) + " " + formula;
      // The button always shows the fixed step, whatever remains.
      e.boto = "−" + std::to_string(kPas) + " " + formula;
      e.ajuda = common::Tf("Treu %1 partícules de %2", std::to_string(kPas), formula);
    }
    return e;
  }
  // Temperature items need a real reaction and a running run; generic reactions also hide the heat
  // and cool items.
  const bool temperatura = run.real && run.enMarxa;
  switch (a) {
    case Accio::MenuPertorbacions: e.enabled = run.enMarxa; break;
    case Accio::PertComprimir:
      e.enabled = run.enMarxa && run.volum > kVolumMinim;
      e.boto = "V × ½";
      e.ajuda = common::Tx("Comprimeix la caixa a la meitat del volum");
      break;
    case Accio::PertExpandir:
      e.enabled = run.enMarxa && run.volum < kVolumMaxim;
      e.boto = "V × 2";
      e.ajuda = common::Tx("Expandeix la caixa al doble del volum");
      break;
    case Accio::PertVolumInicial:
      // Disabled exactly when the volume already equals the starting volume the caption names.
      e.enabled = run.enMarxa && run.volum != 1;
      e.boto = "V = 1";
      e.ajuda = common::Tx("Torna al volum inicial");
      break;
    case Accio::PertVolumAra:
      // An information-only item: always disabled, carrying only its text.
      e.enabled = false;
      e.text = common::Tf("Ara: V = %1", NombreCatala(run.volum));
      break;
    case Accio::MenuTemperatura: e.enabled = temperatura; break;
    case Accio::PertEscalfar:
      e.enabled = temperatura && temperatura_ < kTemperaturaMaxima;
      e.visible = run.real;
      e.boto = "+" + std::to_string(static_cast<int>(kPasTemperatura)) + " K";
      e.ajuda = common::Tf("Escalfa %1 K", std::to_string(static_cast<int>(kPasTemperatura)));
      break;
    case Accio::PertRefredar:
      e.enabled = temperatura && temperatura_ > kTemperaturaMinima;
      e.visible = run.real;
      e.boto = "−" + std::to_string(static_cast<int>(kPasTemperatura)) + " K";
      e.ajuda = common::Tf("Refreda %1 K", std::to_string(static_cast<int>(kPasTemperatura)));
      break;
    case Accio::PertTempInicial: e.enabled = temperatura && temperatura_ != kTemperaturaInicial; break;
    case Accio::PertTempAra:
      e.enabled = false;
      // Celsius is kelvin minus 273.15, so 298.15 K is shown together with 25 °C.
      e.text = common::Tf("Ara: %1 K (%2 °C)", TextTemperatura(temperatura_), TextTemperatura(temperatura_ - 273.15));
      break;
    default: break;
  }
  return e;
}

}  // namespace sarvel
