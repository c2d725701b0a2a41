#pragma once
// The box picture: the box drawn once per run preparation (and per change of its size, scale or
// volume) into an image, and over it the live particles, each placed from a picture drawn once per
// kind (species' colours, drawn size, border) at the present scale. A box expanded beyond the
// picture is shown smaller, circles included, about its floor's front left corner; while the volume
// or the temperature is not the starting one, a caption inside the box says so.
//
// Painting follows the model rather than a clock: Segueix compares what the model shows now with
// the frame asked for last and asks a repaint of the places that differ only (cells around a
// particle's old and new square, the caption), so a frozen or an empty box is never painted again
// and a run is painted once per timer event that moved it. The paint makes those places itself,
// pixel by pixel, in the window's own picture: the box picture put back from its runs of one
// colour, then the particles that reach into them blended over it. The cost of a frame is then the
// pixels that changed, with no copy of the whole box and no painter clipping every particle.
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <map>
#include <tuple>
#include <QWidget>
#include <functional>
#include <vector>

#include "sarvel/session/simulation.h"
#include "sarvel/visuals/box_drawing.h"
#include "sarvel/visuals/box_picture.h"
#include "sarvel/visuals/flat_picture.h"
#include "sarvel/visuals/particle_view.h"
#include "sarvel/visuals/sprite.h"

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
  // The floor of the particles' drawn diameters (DiametreDibuixat) at `escalaRelativa` times a
  // 1920 × 1080 screen's, whatever the view; 0: the view's own (the default).
  void FixaTerra(double escalaRelativa);
  // Whether the caption of the volume and the temperature is drawn in the box (the default).
  void FixaRotolVisible(bool visible);
  // Where a particle is drawn, in the widget's pixels: its diameter as DiametreDibuixat gives it,
  // centred on the centre of its projected square.
  QRectF RectangleDibuixat(const ParticulaDibuixada& c) const;
  // Frames painted since the last call.
  int FramesPintats();
  // Follows the model: asks a repaint of what changed since the frame asked for last (particles
  // moved, added, removed or marked, the caption), nothing when nothing did. The window calls it
  // after every timer event that ran ticks and after every handler.
  void Segueix();
  // Repaints asked for since the widget was made, and the region (pixels) of the last one.
  int Peticions() const { return peticions_; }
  const QRegion& DarreraPeticio() const { return darreraPeticio_; }
  // Whether the last paint made the frame straight in the window's pixels (rather than in a
  // picture of its own, as for a grab).
  bool PintatALaFinestra() const { return directe_; }
  // The cached pictures: the box's, and the one the particle of `slot` is drawn from in the frame
  // asked for last (0 when it is not drawn). A key changes when its picture is drawn again.
  qint64 ClauImatgeCaixa() const { return clauCaixa_; }
  qint64 ClauImatgeParticula(int slot) const;
  // The side of the cells a repaint's region is made of, pixels: the squares that changed are
  // gathered into them, and the cells into one rectangle per run of a row. Smaller cells make
  // fewer pixels but more rectangles, each of which costs the paint and the display server more
  // than 32-pixel cells save (measured with 8, 16, 32 and 64).
  static constexpr int kCella = 32;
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
  struct ImatgeCercle {
    Sprite sprite;
    qint64 clau = 0;   // new for every picture drawn
  };
  const ImatgeCercle& Cercle(const ParticulaDibuixada& c, QSizeF mida);
  // One particle of a frame: its picture, where its top left corner goes (device pixels) and the
  // rectangle it covers (pixels).
  struct Peca {
    const ImatgeCercle* imatge = nullptr;   // in cercles_, which keeps it until the box is drawn again
    QPoint lloc;
    QRect rect;
    int slot = 0;
    bool operator==(const Peca& o) const { return imatge == o.imatge && lloc == o.lloc; }
    QRect RectPx() const { return {lloc, QSize(imatge->sprite.Ample(), imatge->sprite.Alt())}; }
  };
  // The caption as drawn: its text, its picture and the rectangle it covers (pixels).
  struct Rotol {
    QString text;
    Sprite imatge;
    QRect rect;
  };
  // The frame the model shows now.
  void Fotograma(std::vector<Peca>& peces);
  void FixaRotol(Rotol& r);
  void Demana(const QRegion& regio);
  // Makes the frame inside `rects` (device pixels of the box) in `desti`: the box picture, then
  // every particle and the caption that reach into them, in the order they are drawn.
  void Compon(Pixels32 desti, const std::vector<QRect>& rects);
  // The window's own pixels under the box, when this paint goes straight to them.
  bool PixelsDeLaFinestra(Pixels32& desti);
  // The side of the cells Compon finds the particles by, device pixels.
  static constexpr int kGraella = 32;

  // A picture twip of the model to one of the drawing: the view of a box larger than the
  // starting one (1 otherwise).
  double EnDibuix(double x, double ancora) const {
    return caixaVista_.escala == 1 ? x : ancora + (x - ancora) * caixaVista_.escala;
  }
  // The relative volume and the temperature, while they are not the starting ones.
  QString TextCondicions() const;

  const Simulation& sim_;
  VistaCaixa caixaVista_;
  double vista_ = 1;
  double gruix_ = 1;
  double escalaRelativa_ = 1;   // the view's layout scale over a 1920 × 1080 screen's
  double escalaTerra_ = 0;      // the floor's, where it is not the view's (FixaTerra)
  bool rotolVisible_ = true;
  std::map<Forma, ImatgeCercle> cercles_;
  std::vector<ParticulaDibuixada> particules_;   // the model's particles, room kept between frames
  std::vector<Peca> mostrat_;                    // the frame asked for last: what the widget paints
  std::vector<Peca> nou_;                        // the next one, room kept between frames
  Rotol rotol_;
  std::vector<QRect> canvis_;                    // squares that changed, pixels
  std::vector<QRect> rectsPx_;                   // what a paint event makes, device pixels
  std::vector<int> graellaInici_, graellaOmplert_, graellaPeces_, trobades_;   // Compon's cells, room kept
  std::vector<unsigned char> cellesBrutes_;
  int peticions_ = 0;
  QRegion darreraPeticio_;
  ImatgePlana fons_;  // the box with its outline rectangles, device pixels, as runs of one colour
  QImage fotograma_;  // where a frame painted to another device than the window is made
  qint64 claus_ = 0;      // the last key given to a picture drawn
  qint64 clauCaixa_ = 0;
  int frames_ = 0;
  bool directe_ = false;
  std::function<void(double, double)> clic_;
};

// A disc of the molecule legend.
class DiscLlegendaWidget : public QWidget {
  Q_OBJECT
 public:
  explicit DiscLlegendaWidget(QWidget* parent) : QWidget(parent) {}
  void Fixa(const EntradaLlegenda& d);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Rgb fons_{}, vora_{};
};

}  // namespace sarvel::shell
