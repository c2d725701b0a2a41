#pragma once
// The geometry of the box the particles move in and the size of the picture that shows it (the
// projection into that picture is sarvel/visuals/projection.h). All lengths in twips.

namespace sarvel {

// Size constants of the window, scaled once by the screen profile when it is not the default.
struct LayoutSizes {
  float EscalaPantalla = 1.0f;
  float RadiBase = 140.0f;
  float Marge = 10.0f;
  float AltDisponible = 9700.0f;   // height available for the box
  float AltQuadre = 8000.0f;       // height of the box picture
};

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
  float AmpleQuadre = 0;   // width given to the picture
  // The picture's rectangle in the window.
  float CajaLeft = 0;
  float CajaWidth = 0;
  float CajaHeight = 0;
};

// The box for the next run. `demostracio` is true for the A <-> B demonstration, which always
// gets a smaller cube.
BoxGeometry PreparaCaixa(const LayoutSizes& sizes, float factorDiam, bool demostracio);

// The range of the relative volume of a run's box.
inline constexpr double kVolumMinim = 0.25;
inline constexpr double kVolumMaxim = 4;

// The box of relative volume `v` (0.25 .. 4) made from the starting box `inicial`: every edge and
// the back face's offset times the cube root of v, the front face's lower left corner (the floor
// the box stands on) kept in place, and the picture's rectangle unchanged. v = 1 gives `inicial`.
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
