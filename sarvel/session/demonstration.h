#pragma once
// The demonstration the program opens with: two species of one colour each, its seven
// explanatory texts, and a bar that sets its constant from smaller to larger. It owns the texts'
// and the bar's state; the simulation runs its box like any other.
#include <array>
#include <string>
#include <string_view>

#include "common/text_catalogue.h"

namespace sarvel {

// The explanatory texts of the demonstration, by label element (3 and 4 stay empty), in Catalan:
// a front end shows them through common::Tx.
constexpr std::array<std::string_view, 7> kTextsTipus = {
    common::Tn("La constant d'equilibri, Kc, és igual al quocient de les concentra"
               "cions dels productes i els reactius en l'equilibri, a una temperatura "
               "determinada. El valor de la constant d'equilibri varia amb la temperatura."),
    common::Tn("Partint d'una situació d'equilibri, si Kc disminueix, l'equilibri"
               " es desplaça cap a l'esquerra, augmentant la concentració dels reactius"
               " i disminuint la dels productes."),
    common::Tn("Si Kc augmenta, l'equilibri es desplaça cap a la dreta, augmentant"
               " la concentració dels productes i disminuint la dels reactius."),
    "",
    "",
    common::Tn("Quan en una reacció química els productes reaccionen per formar de "
               "nou els reactius, la reacció transcorre en sentit directe i invers "
               "alhora, fins que es fan iguals les velocitats en ambdós sentits. "
               "S'ha arribat a l'equilibri químic."),
    common::Tn("Les reaccions que es poden produir en els dos sentits s'anomenen "
               "reaccions reversibles."),
};

class Demostracio {
 public:
  // The seven explanatory labels.
  bool TextsVisibles() const { return textsVisibles_; }
  // The bar (1 .. 40), whether it shows, and its caption above it.
  int Barra() const { return barra_; }
  bool BarraVisible() const { return barraVisible_; }
  const std::string& TextBarra() const { return textBarra_; }
  bool TextBarraVisible() const { return textBarraVisible_; }

  // The demonstration shown: its texts, its bar and the bar's caption.
  void Mostra();
  // Another state: no bar; the texts stay for the demonstration itself (`demostracio`).
  void Restableix(bool demostracio);
  // A reaction chosen: neither the texts nor the bar's caption.
  void Amaga() { textsVisibles_ = textBarraVisible_ = false; }
  // The bar moved to `valor`: the constant it sets, K_c.
  double MouBarra(int valor);

 private:
  bool textsVisibles_ = false;
  int barra_ = 20;
  bool barraVisible_ = false;
  std::string textBarra_;
  bool textBarraVisible_ = false;
};

}  // namespace sarvel
