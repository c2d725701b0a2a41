#pragma once
// The geometry of the box the particles move in, and the width of the picture plane it is
// projected on (the projection is sarvel/engine/projection.h). All lengths in the model's units:
// twips of the design layout times the model's scale (1, or the screen profile's factor the
// session was made with), so that one unit is one twip of the picture at that scale.

namespace sarvel {

// The model's lengths at scale 1, twips; each is multiplied by the model's scale.
inline constexpr float kRadiBase = 140.0f;        // radius of a generic particle
inline constexpr float kMarge = 10.0f;            // the box's layout unit
inline constexpr float kAltDisponible = 9700.0f;  // height available for the box

inline float RadiBase(float escala) { return kRadiBase * escala; }
inline float Marge(float escala) { return kMarge * escala; }

struct BoxGeometry {
  float AmpleCaixa = 0;    // W, along x
  float AltCaixa = 0;      // H, along y
  float FonsCaixa = 0;     // D, along z; always W
  float OrigenX = 0;       // picture coordinates of the front face's left and top edges
  float OrigenY = 0;
  float DespFonsX = 0;     // offset of the back face: right and up
  float DespFonsY = 0;
  float DespFons = 0;      // length of that offset
  float AngleFons = 0;     // its angle, radians
  float AmpleQuadre = 0;   // width of the picture plane the box is centred in
};

// The box for the next run at the model's scale `escala`. `demostracio` is true for the A <-> B
// demonstration, which always gets a smaller cube.
BoxGeometry PreparaCaixa(float escala, float factorDiam, bool demostracio);

// The range of the relative volume of a run's box.
inline constexpr double kVolumMinim = 0.25;
inline constexpr double kVolumMaxim = 4;

// The box of relative volume `v` (0.25 .. 4) made from the starting box `inicial`: every edge and
// the back face's offset times the cube root of v, the front face's lower left corner (the floor
// the box stands on) kept in place, and the picture plane's width unchanged. v = 1 gives `inicial`.
BoxGeometry CaixaAVolum(const BoxGeometry& inicial, double v);

// How the picture shows a box larger than the starting one: `escala` times smaller about the
// point (`ancoraX`, `ancoraY`), twips in the picture, so that it keeps the starting box's margins
// at the top and on the right. escala is 1 whenever the box fits (always for v <= 1).
struct VistaCaixa {
  float escala = 1;
  float ancoraX = 0;
  float ancoraY = 0;
};
VistaCaixa VistaDeCaixa(const BoxGeometry& inicial, const BoxGeometry& actual);

}  // namespace sarvel
