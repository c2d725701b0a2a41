#pragma once
// The box picture: the box drawn once per run preparation (and per change of its volume) into an
// image, and over it the live particles, projected and styled from the engine at each paint. A box expanded
// beyond the picture is shown smaller, circles included, about its floor's front left corner; while
// the volume or the temperature is not the starting one, a caption inside the box says so.
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <map>
#include <tuple>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "sarvel/session/simulation.h"
#include "sarvel/visuals/box_drawing.h"
#include "sarvel/visuals/particle_view.h"

namespace sarvel {
class Simulation;
}

namespace sarvel::shell {

// The smallest diameter a particle is drawn at on a 1920 × 1080 screen, pixels: the hydrogen
// molecules, a fifth of the generic particles' size, stay visible from the back of a classroom.
inline constexpr double kDiametreMinim1920 = 8;

// The diameter a particle is drawn at, in pixels, from the one the model's geometry gives it at
// the present view (`diametre`, pixels) and the layout's scale relative to a 1920 × 1080 screen
// (`escalaRelativa`, EscalaRelativa1920). The floor is kDiametreMinim1920 × escalaRelativa;
// diameters below twice the floor are mapped affinely onto [floor, 2 × floor], so that distinct
// sizes stay distinct and in the same order, and from twice the floor up they are unchanged.
// Only the drawing changes: collisions keep the model's radii.
double DiametreDibuixat(double diametre, double escalaRelativa);

class CajaWidget : public QWidget {
  Q_OBJECT
 public:
  CajaWidget(const Simulation& sim, QWidget* parent);

  // Draws the box of the prepared run again and takes the picture's rectangle from the model.
  void PreparaCaixa();
  // The window's layout is shown `vista` times the size the model was laid out at: the box is
  // drawn again at that size (and at the screen's pixel density), the circles are painted larger,
  // and clicks are taken back to the model's scale. The model itself does not change.
  // `gruix` multiplies the widths of the box's lines and of the circles' borders.
  void FixaVista(double vista, double gruix);
  // Where a particle is drawn, in the widget's pixels: its diameter as DiametreDibuixat gives it,
  // centred on the centre of its projected square.
  QRectF RectangleDibuixat(const ParticulaDibuixada& c) const;
  // Frames painted since the last call.
  int FramesPintats();
  // What a mouse button pressed on the picture does, with the point in pixels.
  void FixaClic(std::function<void(double, double)> clic) { clic_ = std::move(clic); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // The picture of one kind of circle at the present view, by its drawn size (pixels).
  struct Forma {
    float w, h;
    Rgb fons, vora;
    int gruix;
    bool operator<(const Forma& o) const {
      return std::tie(w, h, fons.r, fons.g, fons.b, vora.r, vora.g, vora.b, gruix) <
             std::tie(o.w, o.h, o.fons.r, o.fons.g, o.fons.b, o.vora.r, o.vora.g, o.vora.b, o.gruix);
    }
  };
  const QPixmap& Cercle(const ParticulaDibuixada& c, QSizeF mida);

  // A picture twip of the model to one of the drawing: the view of a box larger than the
  // starting one (1 otherwise).
  double EnDibuix(double x, double ancora) const {
    return caixaVista_.escala == 1 ? x : ancora + (x - ancora) * caixaVista_.escala;
  }
  // The relative volume and the temperature, while they are not the starting ones.
  void PintaCondicions(QPainter& p);

  const Simulation& sim_;
  VistaCaixa caixaVista_;
  double vista_ = 1;
  double gruix_ = 1;
  double escalaRelativa_ = 1;   // the view's layout scale over a 1920 × 1080 screen's
  std::map<Forma, QPixmap> cercles_;
  std::vector<ParticulaDibuixada> particules_;   // the frame's particles, room kept between frames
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
