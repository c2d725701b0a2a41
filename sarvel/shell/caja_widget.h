#pragma once
// The box picture: the box drawn once per run preparation into an image, and over it the visible
// particle circles as the model last placed them.
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>

#include "sarvel/session/simulation.h"
#include "sarvel/visuals/box_drawing.h"

namespace sarvel {
class Simulation;
}

namespace sarvel::shell {

class CajaWidget : public QWidget {
  Q_OBJECT
 public:
  CajaWidget(const Simulation& sim, QWidget* parent);

  // Draws the box of the prepared run again and takes the picture's rectangle from the model.
  void PreparaCaixa();
  // Frames painted since the last call.
  int FramesPintats();
  // What a mouse button pressed on the picture does, with the point in pixels.
  void FixaClic(std::function<void(double, double)> clic) { clic_ = std::move(clic); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  const Simulation& sim_;
  QImage caixa_;
  std::array<RectangleVora, 2> shpCara_{};
  int frames_ = 0;
  std::function<void(double, double)> clic_;
};

// A disc of the molecule legend.
class DiscLlegendaWidget : public QWidget {
  Q_OBJECT
 public:
  explicit DiscLlegendaWidget(QWidget* parent) : QWidget(parent) {}
  void Fixa(const DiscLlegenda& d);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Rgb fons_{}, vora_{};
};

}  // namespace sarvel::shell
