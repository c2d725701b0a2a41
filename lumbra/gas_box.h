#pragma once
// The gas of the launcher: particles bouncing in a box seen in perspective, exchanging velocity
// components when they touch. The launcher's window shows one as decoration; its benchmark runs
// one, drawn in the colour of the background, to find how many particles the machine animates in
// time. Plain C++: the window only draws the discs.
//
// Lengths in twips; X, Y, Z are the corner of a particle's bounding cube inside the box.
#include <array>
#include <cstdint>

#include "common/clock.h"
#include "common/random_source.h"
#include "common/rgb.h"

namespace lumbra {

using common::Rgb;

// One drawn disc: position and diameter in the drawing area, colour, visibility.
struct Disc {
  float Left = 0, Top = 0, Diametre = 0;
  Rgb Color{};
  bool Visible = false;
};

class GasBox {
 public:
  static constexpr int kMaxim = 400;          // discs; the arrays hold one slot more
  static constexpr double kPi = 3.14159265358979;

  // Which instance: the benchmark draws every disc at d in the background colour; the launcher
  // colours each particle and draws it smaller the deeper it is.
  enum class Tipus { Benchmark, Llancador };

  GasBox(Tipus tipus, const common::Clock& clock, common::RandomSource& rnd);

  // The box: extent, particle diameter, perspective shift of the back face (dx right, dy up),
  // lower bounds of the positions. Computes L and theta.
  void Configura(float bx, float by, float bz, float d, float dx, float dy, float xmin, float ymin, float zmin);

  void Create(int n);        // hides all discs, places and launches particles 0 .. n - 1
  void Collide(int k);       // contacts of particle k with every later particle
  void Tick();               // one animation step of all particles
  void Project(int i);       // SX[i], SY[i]
  // The same gas in a box `factor` times as large, for a window laid out again at another scale:
  // the box, the diameter, the perspective shift, every position and velocity are multiplied, the
  // lower bounds stay as they are (they are not scaled), and every particle is kept inside the
  // bounds and drawn anew. Nothing is created again, so the motion (or a frozen picture) goes on.
  void Reescala(float factor);

  // Disc order for the frozen picture, back to front: of two overlapping discs the smaller,
  // farther one goes behind.
  std::array<int, kMaxim> OrdreProfunditat() const;

  int N = 0;
  float Bx = 0, By = 0, Bz = 0, d = 0, dx = 0, dy = 0, L = 0, theta = 0;
  float Xmin = 0, Ymin = 0, Zmin = 0;
  std::array<float, kMaxim + 1> X{}, Y{}, Z{}, VX{}, VY{}, VZ{}, SX{}, SY{}, S{};
  std::array<Disc, kMaxim> discs{};
  Rgb colorBenchmark{192, 255, 255};

 private:
  void Situa(int i);
  void Llanca(int i);
  float Diametre(int i) const;
  void MouDisc(int i);

  Tipus tipus_;
  const common::Clock& clock_;
  common::RandomSource& rnd_;
};

}  // namespace lumbra
