/*
 * Toggles the demonstration's texts, bar and bar caption; moving the bar records its position and
 * turns it into a constant.
 */
#include "sarvel/session/demonstration.h"

#include "common/text_catalogue.h"
#include "sarvel/reactions/equilibrium_constant.h"

namespace sarvel {

void Demostracio::Mostra() {
  textsVisibles_ = true;
  barraVisible_ = true;
  textBarra_ = common::Tx("(Menor)       Constant d'equilibri        (Major)");
  textBarraVisible_ = true;
}

void Demostracio::Restableix(bool demostracio) {
  // Only hides the bar; the texts are never hidden here.
  barraVisible_ = false;
  if (demostracio) textsVisibles_ = true;
}

double Demostracio::MouBarra(int valor) {
  barra_ = valor;
  return ConstantDeBarra(valor);
}

}  // namespace sarvel
