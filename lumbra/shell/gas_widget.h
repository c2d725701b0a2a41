#pragma once
// A drawing area that shows the discs of a gas, clipped to it, in a given order.
#include <QWidget>
#include <array>

#include "lumbra/gas_box.h"

namespace lumbra::shell {

class GasWidget : public QWidget {
  Q_OBJECT
 public:
  GasWidget(const GasBox& gas, QColor fons, QWidget* parent);
  // Back-to-front order of the discs (the identity until a start freezes the gas).
  void FixaOrdre(const std::array<int, GasBox::kMaxim>& ordre) { ordre_ = ordre; }
  void OrdreNatural();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const GasBox& gas_;
  QColor fons_;
  std::array<int, GasBox::kMaxim> ordre_{};
};

}  // namespace lumbra::shell
