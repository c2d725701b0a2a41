#pragma once
// The demonstration the program opens with: two species of one colour each, its seven
// explanatory texts, and a bar that sets its constant from smaller to larger. It owns the texts'
// and the bar's state; the simulation runs its box like any other.
#include <string>

namespace sarvel {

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
