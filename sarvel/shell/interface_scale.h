#pragma once
// The scale of the toolkit's own parts (menu bar, menus, dialogs, message boxes, tooltips) to
// follow the layout's, and the layout's scale relative to a 1920 × 1080 screen, which both these
// parts and the box picture's smallest particles are measured against.
namespace sarvel::shell {

// The main window's layout scale on a 1920 × 1080 screen: its design (15360 × 10400 twips) fitted
// to the 1920 × 980 pixels that a desktop's panel, the window's title bar and its menu bar leave.
double EscalaDisposicio1920();

// A layout scale (the model's screen scale times the window's view, FinestraSarvel::
// EscalaVisible()) relative to EscalaDisposicio1920(): about 1 on a 1920 × 1080 screen, 2 on a
// 3840 × 2160 one, below 1 on smaller screens.
double EscalaRelativa1920(double escalaDisposicio);

// Scales the application's font, the tooltips' font and the style's pixel measures (margins,
// spacings, indicators, icons, frames) of menu bars, menus, dialogs and message boxes by `escala`
// (EscalaRelativa1920 of the layout's scale). Below 1 they stay at the platform's own size. The
// sizes are taken from the platform's at the first call, so calling again with the same value
// changes nothing and a new value never compounds the old one. Widgets given a font of their own
// (the main window and everything inside it) keep that font.
void AplicaEscalaInterficie(double escala);

}  // namespace sarvel::shell
