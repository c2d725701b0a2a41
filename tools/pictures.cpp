// Build-time generator of the data folder's pictures, all drawn by code:
//   - RI_*.bmp: the molecule of each species, ball and stick, atoms in the usual CPK colours and
//     relative sizes, the formula under it; RI_90..93 the generic A, B, C, D in the particles'
//     colours; RI_Reac / RI_Prod the reactants and products of the demonstration A <-> B;
//   - RE_<code>.bmp: each reaction's equation with its molecules, small enough for its place
//     above the box;
//   - the launcher's water background, pointing hand, and the pictures about this work and with
//     recommendations of use, at the sizes of the three screen profiles.
//   pictures OUTPUT_FOLDER
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QTextOption>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/text_catalogue.h"

namespace {

// A text of the catalogue as the toolkit's string.
QString Qs(const std::string& text) { return QString::fromStdString(text); }

// Each element's colour and radius serve Dibuixa twice: the radius sizes the sphere and also
// widens the bounding box the molecule is scaled to fit.
struct Element {
  QColor color;
  double radi;   // relative drawing radius
};

// Built once on first call and shared by every lookup; the keys are the Atom::element values. The
// generic C uses the key "Cg" so that it does not clash with carbon's "C". Lookups use at(), so a
// symbol missing here throws std::out_of_range.
const std::map<QString, Element>& Elements() {
  static const std::map<QString, Element> e = {
      {"H", {QColor(245, 245, 245), 0.55}}, {"C", {QColor(60, 60, 60), 0.78}},
      {"N", {QColor(48, 80, 248), 0.74}},   {"O", {QColor(230, 30, 30), 0.72}},
      {"F", {QColor(144, 224, 80), 0.68}},  {"Cl", {QColor(31, 200, 31), 0.92}},
      {"Br", {QColor(166, 41, 41), 1.0}},   {"I", {QColor(148, 0, 148), 1.12}},
      {"P", {QColor(255, 128, 0), 0.98}},   {"S", {QColor(235, 205, 40), 0.96}},
      // The generic species, in the colours of their particles.
      {"A", {QColor(0, 60, 255), 1.0}},     {"B", {QColor(255, 130, 255), 1.0}},
      {"Cg", {QColor(0, 190, 255), 1.0}},   {"D", {QColor(255, 100, 0), 1.0}},
  };
  return e;
}

// Coordinates are in model units that Dibuixa rescales, so only relative positions matter; y grows
// downwards, as on the painter.
struct Atom {
  QString element;
  double x, y;   // bond lengths are about 1.6
};

// `a` and `b` index the molecule's atoms vector; `ordre` is how many parallel lines the bond is
// drawn with.
struct Enllac {
  int a, b, ordre;
};

// Atom 0 is treated as the centre: Dibuixa draws it after all the others.
struct Molecula {
  QString formula;   // as written under the picture
  std::vector<Atom> atoms;
  std::vector<Enllac> enllacos;
};

// Both atoms sit on the x axis at ±0.85, so the bond is 1.7 units long and centred on the origin.
Molecula Diatomica(const QString& f, const QString& a, const QString& b, int ordre) {
  return {f, {{a, -0.85, 0}, {b, 0.85, 0}}, {{0, 1, ordre}}};
}

// `m` is half the bond angle in radians. For H2O at 104.5°, m ≈ 0.912, sin ≈ 0.791 and cos ≈
// 0.612, so the hydrogens land at x ≈ ±1.27, y ≈ 0.58, below the oxygen at y = −0.4.
Molecula Angular(const QString& f, const QString& centre, const QString& lateral, double angle, int ordre) {
  const double r = 1.6, m = angle * M_PI / 360;
  return {f,
          {{centre, 0, -0.4}, {lateral, -r * std::sin(m), -0.4 + r * std::cos(m)}, {lateral, r * std::sin(m), -0.4 + r * std::cos(m)}},
          {{0, 1, ordre}, {0, 2, ordre}}};
}

// Keyed by the species names that main's legend and reaction tables use; the generic "C" maps to
// the element key "Cg".
std::map<QString, Molecula> Molecules() {
  std::map<QString, Molecula> m;
  m["A"] = {"A", {{"A", 0, 0}}, {}};
  m["B"] = {"B", {{"B", 0, 0}}, {}};
  m["C"] = {"C", {{"Cg", 0, 0}}, {}};
  m["D"] = {"D", {{"D", 0, 0}}, {}};
  m["H2"] = Diatomica("H2", "H", "H", 1);
  m["N2"] = Diatomica("N2", "N", "N", 3);
  m["O2"] = Diatomica("O2", "O", "O", 2);
  m["F2"] = Diatomica("F2", "F", "F", 1);
  m["Cl2"] = Diatomica("Cl2", "Cl", "Cl", 1);
  m["Br2"] = Diatomica("Br2", "Br", "Br", 1);
  m["I2"] = Diatomica("I2", "I", "I", 1);
  m["HF"] = Diatomica("HF", "H", "F", 1);
  m["HCl"] = Diatomica("HCl", "H", "Cl", 1);
  m["HBr"] = Diatomica("HBr", "H", "Br", 1);
  m["HI"] = Diatomica("HI", "H", "I", 1);
  m["NO"] = Diatomica("NO", "N", "O", 2);
  m["CO"] = Diatomica("CO", "C", "O", 3);
  // Carbon is index 0, so it is drawn last, over both double bonds.
  m["CO2"] = {"CO2", {{"C", 0, 0}, {"O", -1.6, 0}, {"O", 1.6, 0}}, {{0, 1, 2}, {0, 2, 2}}};
  m["H2O"] = Angular("H2O", "O", "H", 104.5, 1);
  m["NO2"] = Angular("NO2", "N", "O", 134, 2);
  m["SO2"] = Angular("SO2", "S", "O", 119, 2);
  // The N–N single bond joins the two nitrogens, and each nitrogen has one double and one single
  // bond to its oxygens.
  m["N2O4"] = {"N2O4",
               {{"N", -0.8, 0}, {"N", 0.8, 0}, {"O", -1.7, -1.2}, {"O", -1.7, 1.2}, {"O", 1.7, -1.2}, {"O", 1.7, 1.2}},
               {{0, 1, 1}, {0, 2, 2}, {0, 3, 1}, {1, 4, 2}, {1, 5, 1}}};
  m["PCl3"] = {"PCl3",
               {{"P", 0, -0.5}, {"Cl", -1.5, 0.5}, {"Cl", 1.5, 0.5}, {"Cl", 0, 1.3}},
               {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}}};
  m["PCl5"] = {"PCl5",
               {{"P", 0, 0}, {"Cl", 0, -1.9}, {"Cl", 0, 1.9}, {"Cl", -1.8, 0.3}, {"Cl", 1.8, 0.3}, {"Cl", 0.7, -0.6}},
               {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}, {0, 5, 1}}};
  m["SO2Cl2"] = {"SO2Cl2",
                 {{"S", 0, 0}, {"O", -1.3, -1.1}, {"O", 1.3, -1.1}, {"Cl", -1.5, 1.2}, {"Cl", 1.5, 1.2}},
                 {{0, 1, 2}, {0, 2, 2}, {0, 3, 1}, {0, 4, 1}}};
  return m;
}

// Draws a molecule centred in `rect`, scaled to fit, atoms as shaded spheres.
void Dibuixa(QPainter& p, const Molecula& m, const QRectF& rect) {
  // The box includes each atom's radius, so whole spheres fit. A single atom of radius 1.0 gives a
  // 2 × 2 box.
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const Atom& a : m.atoms) {
    const double r = Elements().at(a.element).radi;
    x0 = std::min(x0, a.x - r), x1 = std::max(x1, a.x + r);
    y0 = std::min(y0, a.y - r), y1 = std::max(y1, a.y + r);
  }
  // The smaller ratio keeps the whole molecule inside `rect`. For a legend's 42 × 33 area and one
  // atom of radius 1.0, escala = min(21, 16.5) = 16.5, so the sphere's radius is 16.5 px.
  const double escala = std::min(rect.width() / (x1 - x0), rect.height() / (y1 - y0));
  // Maps the model box's centre onto the rectangle's centre, so the molecule is centred on both
  // axes.
  auto punt = [&](const Atom& a) {
    return QPointF(rect.center().x() + (a.x - (x0 + x1) / 2) * escala, rect.center().y() + (a.y - (y0 + y1) / 2) * escala);
  };
  p.setRenderHint(QPainter::Antialiasing, true);
  for (const Enllac& e : m.enllacos) {
    const QPointF a = punt(m.atoms[static_cast<std::size_t>(e.a)]), b = punt(m.atoms[static_cast<std::size_t>(e.b)]);
    const QPointF d = b - a;
    const double llarg = std::hypot(d.x(), d.y());
    // Unit normal to the bond, along which the parallel lines of a multiple bond are offset.
    const QPointF n(-d.y() / llarg, d.x() / llarg);
    // Line spacing and width scale with the molecule, but never go below 1.5 px and 1 px, so small
    // pictures still show separate lines.
    const double pas = std::max(1.5, escala * 0.18);
    p.setPen(QPen(QColor(90, 90, 90), std::max(1.0, escala * 0.12), Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < e.ordre; ++k) {
      // The offsets are centred on the bond axis: order 3 gives −pas, 0 and +pas; order 2 gives
      // ±pas/2.
      const double despl = (k - (e.ordre - 1) / 2.0) * pas;
      p.drawLine(a + n * despl, b + n * despl);
    }
  }
  // Farther atoms first would need depth; these flat models draw the centre atom last.
  std::vector<std::size_t> ordre;
  for (std::size_t k = 1; k < m.atoms.size(); ++k) ordre.push_back(k);
  ordre.push_back(0);
  for (std::size_t k : ordre) {
    const Atom& a = m.atoms[k];
    const Element& el = Elements().at(a.element);
    const double r = el.radi * escala;
    const QPointF c = punt(a);
    // The gradient's centre is shifted up and to the left, which puts a highlight there and gives
    // the disc a spherical look.
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.3);
    g.setColorAt(0, el.color.lighter(170));
    g.setColorAt(0.45, el.color);
    g.setColorAt(1, el.color.darker(160));
    p.setPen(QPen(el.color.darker(200), 0.8));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
  }
}

// A formula with its digits as subscripts.
void Formula(QPainter& p, const QString& f, const QRectF& rect, double punts, const QColor& color = Qt::black) {
  QTextDocument doc;
  QString html;
  // Each digit is wrapped on its own, so "N2O4" becomes N<sub>2</sub>O<sub>4</sub> and a two-digit
  // count becomes two adjacent subscripts. Other characters are HTML-escaped.
  for (QChar c : f) html += c.isDigit() ? QStringLiteral("<sub>%1</sub>").arg(c) : QString(c).toHtmlEscaped();
  QFont font(QStringLiteral("DejaVu Sans"));
  // `punts` is used as a pixel size, truncated to a whole number.
  font.setPixelSize(static_cast<int>(punts));
  doc.setDefaultFont(font);
  doc.setHtml(QStringLiteral("<span style='color:%1'>%2</span>").arg(color.name(), html));
  // With no margin, doc.size() is the text alone, so the translation below centres the text itself
  // in `rect`.
  doc.setDocumentMargin(0);
  const QSizeF mida = doc.size();
  p.save();
  p.translate(rect.center().x() - mida.width() / 2, rect.center().y() - mida.height() / 2);
  doc.drawContents(&p);
  p.restore();
}

bool Desa(const QImage& img, const QString& ruta) {
  if (!img.save(ruta)) {
    std::fprintf(stderr, "pictures: cannot write %s\n", qPrintable(ruta));
    return false;
  }
  return true;
}

// A legend picture: the molecule over its formula, on the legend's pale yellow.
// 48 pixels wide, so that even the largest disc, its gap and its picture stay within the
// 1500 twips between two discs.
// `k` draws it k times larger, for windows laid out larger than the three screen profiles.
QImage Llegenda(const Molecula& m, int ample = 48, int alt = 54, int k = 1) {
  // The image is k times larger and the painter is scaled by k, so all drawing below keeps the
  // coordinates of the ample × alt picture.
  QImage img(ample * k, alt * k, QImage::Format_RGB32);
  img.fill(QColor(255, 255, 192));
  QPainter p(&img);
  p.scale(k, k);
  // The molecule gets a 3 px margin and leaves 21 px at the bottom; the formula goes in the 15 px
  // band that starts 17 px above the bottom.
  Dibuixa(p, m, QRectF(3, 3, ample - 6, alt - 21));
  Formula(p, m.formula, QRectF(0, alt - 17, ample, 15), 11);
  return img;
}

// A reaction picture: the equation with the molecules, 30 pixels high.
QImage Equacio(const std::map<QString, Molecula>& mols, const std::vector<std::pair<int, QString>>& reactius,
               const std::vector<std::pair<int, QString>>& productes, int k = 1) {
  const int alt = 30;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(15);
  const QFontMetricsF fm(font);
  // A piece of the equation: either plain text (a sign or a coefficient) with its measured width,
  // or a molecule whose width is set later.
  struct Tros {
    QString text;
    const Molecula* mol = nullptr;
    double ample = 0;
  };
  std::vector<Tros> trossos;
  // Species are separated by " + ", and a coefficient above 1 is written before its species as "2
  // ". Names must be keys of `mols`, or at() throws.
  auto costat = [&](const std::vector<std::pair<int, QString>>& especies) {
    for (std::size_t k = 0; k < especies.size(); ++k) {
      if (k > 0) trossos.push_back({QStringLiteral(" + "), nullptr, fm.horizontalAdvance(QStringLiteral(" + "))});
      if (especies[k].first > 1) {
        const QString n = QString::number(especies[k].first) + QLatin1Char(' ');
        trossos.push_back({n, nullptr, fm.horizontalAdvance(n)});
      }
      const Molecula& m = mols.at(especies[k].second);
      trossos.push_back({m.formula, &m, 0});
    }
  };
  costat(reactius);
  // Two spaces each side of ⇌ keep the arrow clear of the molecules.
  trossos.push_back({QStringLiteral("  \u21CC  "), nullptr, fm.horizontalAdvance(QStringLiteral("  \u21CC  "))});
  costat(productes);
  for (Tros& t : trossos) {
    if (!t.mol) continue;
    // A molecule piece is a square model `alt` wide plus its formula. The formula is measured with
    // the 15 px font but drawn at 14 px, hence the factor 0.9, plus 4 px of slack.
    t.ample = alt + fm.horizontalAdvance(t.text) * 0.9 + 4;   // the model, then its formula
  }
  // Starting at 8 with drawing from x = 4 leaves a 4 px margin at each end.
  double total = 8;
  for (const Tros& t : trossos) total += t.ample;
  QImage img(static_cast<int>(std::ceil(total)) * k, alt * k, QImage::Format_RGB32);
  img.fill(QColor(220, 255, 255));
  QPainter p(&img);
  p.scale(k, k);
  p.setFont(font);
  double x = 4;
  for (const Tros& t : trossos) {
    if (t.mol) {
      // The model is drawn in an (alt − 4) px square, 2 px from the top.
      Dibuixa(p, *t.mol, QRectF(x, 2, alt - 4, alt - 4));
      // The formula takes the rest of the piece's width, centred vertically in the full height.
      Formula(p, t.text, QRectF(x + alt, 0, t.ample - alt, alt), 14, QColor(0, 0, 128));
    } else {
      p.setPen(QColor(0, 0, 128));
      p.drawText(QRectF(x, 0, t.ample, alt), Qt::AlignCenter, t.text);
    }
    x += t.ample;
  }
  return img;
}

// Light-turquoise water: soft ripples of a few crossing waves.
QImage Aigua() {
  // Each term of `ona` lies within ±1, ±1 and ±0.5, so ona/5 stays within ±0.5 and `llum` within 0
  // to 1. The channels therefore stay within 150–190, 225–250 and 230–252, never above 255.
  QImage img(1134, 850, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y) {
    // In Format_RGB32 each pixel of a scan line is one QRgb, so the row is written directly.
    auto* fila = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const double ona = std::sin(x * 0.031 + std::sin(y * 0.017) * 2.1) + std::sin(y * 0.043 + x * 0.011) +
                         0.5 * std::sin((x + y) * 0.067);
      const double llum = 0.5 + ona / 5.0;
      fila[x] = qRgb(static_cast<int>(150 + 40 * llum), static_cast<int>(225 + 25 * llum),
                     static_cast<int>(230 + 22 * llum));
    }
  }
  return img;
}

// The pointing hand: a white hand with a cyan cuff, 32 x 32.
QImage Ma() {
  // Transparent ARGB, so only the hand shows when the picture is used as a pointer.
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath ma;
  ma.addRoundedRect(QRectF(11, 2, 5, 16), 2.5, 2.5);    // the pointing finger
  ma.addRoundedRect(QRectF(8, 12, 17, 11), 4, 4);       // the palm and folded fingers
  ma.addRoundedRect(QRectF(4, 14, 6, 5), 2.5, 2.5);     // the thumb
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::white);
  // simplified() merges the three overlapping rectangles into one outline, so no edges are stroked
  // inside the hand.
  p.drawPath(ma.simplified());
  p.setBrush(QColor(0, 220, 230));
  // The cuff is drawn after the hand, covering the bottom of the palm.
  p.drawRoundedRect(QRectF(9, 23, 15, 7), 1.5, 1.5);     // the cuff
  return img;
}

// The application's icon: the box in oblique projection with a few particles, at `n` pixels.
QImage Icona(int n) {
  // All coordinates below are in a 64-unit square, scaled to `n`, so every size draws the same
  // picture.
  QImage img(n, n, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(n / 64.0, n / 64.0);
  const QPolygonF davant({QPointF(6, 20), QPointF(46, 20), QPointF(46, 58), QPointF(6, 58)});
  const QPolygonF dalt({QPointF(6, 20), QPointF(18, 8), QPointF(58, 8), QPointF(46, 20)});
  const QPolygonF dreta({QPointF(46, 20), QPointF(58, 8), QPointF(58, 46), QPointF(46, 58)});
  p.setPen(QPen(QColor(150, 0, 255), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(255, 255, 200));
  // The top and right faces come first and the front face last, so the front overlaps their shared
  // edges.
  p.drawPolygon(dalt);
  p.drawPolygon(dreta);
  p.drawPolygon(davant);
  // The ball colours are those of the particles A, B and Cg in Elements.
  const std::pair<QPointF, QColor> boles[] = {{{16, 33}, QColor(0, 60, 255)},   {{33, 29}, QColor(255, 130, 255)},
                                             {{24, 47}, QColor(255, 130, 255)}, {{38, 46}, QColor(0, 60, 255)},
                                             {{51, 30}, QColor(0, 190, 255)}};
  for (const auto& [c, color] : boles) {
    QRadialGradient g(c - QPointF(2, 2), 7);
    g.setColorAt(0, color.lighter(160));
    g.setColorAt(1, color.darker(130));
    p.setPen(QPen(QColor(0, 0, 255), 0.8));
    p.setBrush(g);
    p.drawEllipse(c, 5.5, 5.5);
  }
  return img;
}

// A text picture for the launcher: a title and paragraphs on a light background, filling the
// picture area of the given size.
QImage Text(const QString& titol, const QStringList& paragrafs, QSize mida, double escala) {
  QImage img(mida, QImage::Format_RGB32);
  img.fill(QColor(255, 255, 235));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(0, 0, 160), 3));
  p.drawRect(QRectF(4, 4, mida.width() - 8, mida.height() - 8));
  QTextDocument doc;
  QFont font(QStringLiteral("DejaVu Sans"));
  // The 14 px text scales with the variant: at 0.78125 it is 10.9, rounded to 11 px.
  font.setPixelSize(static_cast<int>(std::lround(14 * escala)));
  doc.setDefaultFont(font);
  // The text width leaves 18 × escala on each side, matching the translation before drawing.
  doc.setTextWidth(mida.width() - 36 * escala);
  // Catalogue texts are escaped, so apostrophes and angle quotes show literally instead of being
  // read as markup.
  QString html = QStringLiteral("<h2 style='color:#0000a0'>%1</h2>").arg(titol.toHtmlEscaped());
  for (const QString& par : paragrafs) html += QStringLiteral("<p>%1</p>").arg(par.toHtmlEscaped());
  doc.setHtml(html);
  p.translate(18 * escala, 18 * escala);
  doc.drawContents(&p);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform lets the tool draw fonts without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: pictures OUTPUT_FOLDER\n");
    return 2;
  }
  const QDir sortida(QString::fromLocal8Bit(argv[1]));
  // The folder's creation is not checked; a failed write is still reported by Desa for each
  // picture.
  QDir().mkpath(sortida.path());
  auto ruta = [&](const QString& nom) { return sortida.filePath(nom); };
  bool ok = true;
  // Built once and read by both the legend and the reaction loops.
  const auto mols = Molecules();

  // Legend pictures. RI_119 is nitrogen, N2, in N2 + O2; nitrogen dioxide has RI_100.
  const std::pair<const char*, const char*> llegenda[] = {
      {"RI_90", "A"},     {"RI_91", "B"},     {"RI_92", "C"},     {"RI_93", "D"},     {"RI_100", "NO2"},
      {"RI_101", "N2O4"}, {"RI_102", "PCl3"}, {"RI_103", "Cl2"},  {"RI_104", "PCl5"}, {"RI_105", "SO2"},
      {"RI_106", "SO2Cl2"}, {"RI_107", "HI"}, {"RI_108", "H2"},   {"RI_109", "I2"},   {"RI_110", "HBr"},
      {"RI_111", "Br2"},  {"RI_112", "HCl"},  {"RI_113", "Cl2"},  {"RI_114", "HF"},   {"RI_115", "F2"},
      {"RI_116", "CO"},   {"RI_117", "H2O"},  {"RI_118", "CO2"},  {"RI_119", "N2"},   {"RI_120", "NO"},
      {"RI_121", "O2"},
  };
  // Each picture also drawn three times larger (x3/), from which a window laid out larger than the
  // screen profiles takes its pictures, reduced to size rather than enlarged.
  constexpr int kGran = 3;
  // The enlarged copies go into the x3 subfolder, always as PNG whatever the first picture's
  // extension.
  QDir().mkpath(sortida.filePath(QStringLiteral("x3")));
  auto rutaGran = [&](const QString& nom) { return sortida.filePath(QStringLiteral("x3/") + nom + QStringLiteral(".png")); };
  for (const auto& [nom, mol] : llegenda) {
    // `ok &=` carries on after a failure, so every picture is attempted and main still returns 1
    // at the end.
    ok &= Desa(Llegenda(mols.at(QLatin1String(mol))), ruta(QLatin1String(nom) + ".bmp"));
    ok &= Desa(Llegenda(mols.at(QLatin1String(mol)), 48, 54, kGran), rutaGran(QLatin1String(nom)));
  }
  {
    // Copies of A and B whose text under the picture is replaced by the catalogue's label in its
    // current language.
    Molecula reactius = mols.at("A");
    reactius.formula = Qs(common::Tx("Reactius: A"));
    Molecula productes = mols.at("B");
    productes.formula = Qs(common::Tx("Productes: B"));
    // Wider and taller than the default 48 × 54, so the longer labels fit.
    ok &= Desa(Llegenda(reactius, 110, 58), ruta("RI_Reac.bmp"));
    ok &= Desa(Llegenda(productes, 110, 58), ruta("RI_Prod.bmp"));
    ok &= Desa(Llegenda(reactius, 110, 58, kGran), rutaGran(QStringLiteral("RI_Reac")));
    ok &= Desa(Llegenda(productes, 110, 58, kGran), rutaGran(QStringLiteral("RI_Prod")));
  }

  // Reaction pictures.
  using Costat = std::vector<std::pair<int, QString>>;
  // Each entry is the code in the file name RE_<code>, the reactants and the products, each as a
  // coefficient and a key of `mols`.
  const std::vector<std::tuple<const char*, Costat, Costat>> reaccions = {
      {"A2B", {{1, "A"}}, {{2, "B"}}},
      {"N2O4", {{1, "N2O4"}}, {{2, "NO2"}}},
      {"ABC", {{1, "A"}, {1, "B"}}, {{1, "C"}}},
      {"PCl3Cl2", {{1, "PCl3"}, {1, "Cl2"}}, {{1, "PCl5"}}},
      {"SO2Cl2", {{1, "SO2"}, {1, "Cl2"}}, {{1, "SO2Cl2"}}},
      {"AB2C", {{1, "A"}, {1, "B"}}, {{2, "C"}}},
      {"N2O2", {{1, "N2"}, {1, "O2"}}, {{2, "NO"}}},
      {"H2F2", {{1, "H2"}, {1, "F2"}}, {{2, "HF"}}},
      {"H2Cl2", {{1, "H2"}, {1, "Cl2"}}, {{2, "HCl"}}},
      {"H2Br2", {{1, "H2"}, {1, "Br2"}}, {{2, "HBr"}}},
      {"H2I2", {{1, "H2"}, {1, "I2"}}, {{2, "HI"}}},
      {"ABCD", {{1, "A"}, {1, "B"}}, {{1, "C"}, {1, "D"}}},
      {"COH2O", {{1, "CO"}, {1, "H2O"}}, {{1, "CO2"}, {1, "H2"}}},
      {"CONO2", {{1, "CO"}, {1, "NO2"}}, {{1, "CO2"}, {1, "NO"}}},
  };
  for (const auto& [codi, reactius, productes] : reaccions) {
    ok &= Desa(Equacio(mols, reactius, productes), ruta(QStringLiteral("RE_") + QLatin1String(codi) + ".bmp"));
    ok &= Desa(Equacio(mols, reactius, productes, kGran), rutaGran(QStringLiteral("RE_") + QLatin1String(codi)));
  }

  // The launcher.
  ok &= Desa(Aigua(), ruta("Aigua.jpg"));
  ok &= Desa(Ma(), ruta("Ma.png"));
  // The icon is drawn directly at each size rather than scaled from one image.
  for (int n : {48, 64, 128, 256}) ok &= Desa(Icona(n), ruta(QStringLiteral("icona-%1.png").arg(n)));
  const QString titolSobre = Qs(common::Tx("Sobre aquest treball"));
  const QStringList sobre = {
      Qs(common::Tx("Equilibri químic és un model de l'equilibri químic en fase gasosa basat en la teoria "
                    "cineticomolecular. Les partícules es mouen a l'atzar dins d'una caixa; quan dues xoquen, "
                    "el programa compara el quocient de reacció amb la constant d'equilibri i decideix si "
                    "reaccionen en un sentit, en l'altre o si no reaccionen.")),
      Qs(common::Tx("Està pensat per a l'alumnat d'educació secundària i de batxillerat i per al professorat "
                    "de química: permet veure com s'arriba a l'equilibri, com influeixen la constant i la "
                    "composició inicial, i prendre dades cinètiques per fer-ne gràfiques.")),
      Qs(common::Tx("Conté el programa de simulació Sarvel, amb catorze reaccions, i aquest llançador.")),
      Qs(common::Tx("Versió 0.1. Programari lliure: es pot fer servir, copiar i modificar lliurement amb "
                    "finalitats educatives.")),
  };
  const QString titolRecom = Qs(common::Tx("Recomanacions d'ús"));
  const QStringList recom = {
      Qs(common::Tx("Comenceu amb la demostració A ⇌ B: moveu la barra de la constant i observeu com "
                    "canvia la proporció de partícules.")),
      Qs(common::Tx("Trieu després una reacció, escriviu la composició inicial en percentatge molar i "
                    "premeu «Validar dades».")),
      Qs(common::Tx("Preneu dades cinètiques cada 0,5 o 1 segon i passeu-les al full de càlcul per "
                    "dibuixar les corbes.")),
      Qs(common::Tx("Canvieu la constant d'equilibri durant la presa de dades per veure com es desplaça "
                    "l'equilibri.")),
      Qs(common::Tx("Amb el projector de l'aula, feu servir la vista de classe (F11): tot es veu en gran i "
                    "les pertorbacions tenen botons. Amb un ritme lent es pot seguir una partícula marcada.")),
      Qs(common::Tx("Prepareu les lliçons abans de la classe: «Arxiu», «Desar la situació…» desa la reacció "
                    "en un fitxer que després l'obre directament.")),
  };
  // An empty suffix gives the base pictures. At 0.78125, 401 × 601 becomes 313 × 470 and 297 × 613
  // becomes 232 × 479; at 1.125 the first becomes 451 × 676.
  const std::pair<const char*, double> variants[] = {{"", 1.0}, {"800", 0.78125}, {"1152", 1.125}};
  for (const auto& [sufix, s] : variants) {
    const QString v = QLatin1String(sufix);
    ok &= Desa(Text(titolSobre, sobre, QSize(static_cast<int>(std::lround(401 * s)), static_cast<int>(std::lround(601 * s))), s),
               ruta("SobreAquestTreball" + v + ".jpg"));
    ok &= Desa(Text(titolRecom, recom, QSize(static_cast<int>(std::lround(297 * s)), static_cast<int>(std::lround(613 * s))), s),
               ruta("Recomana" + v + ".jpg"));
  }
  // Exits with 1 if any picture failed to save, after trying all of them.
  return ok ? 0 : 1;
}
