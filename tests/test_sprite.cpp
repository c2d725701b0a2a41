// The pictures the box is made of pixel by pixel: a sprite blended over an opaque frame gives what
// the painter's own "source over" gives, for every clip and place, even partly outside the frame;
// a picture kept as runs of one colour puts back exactly the pixels of any rectangle, and no other.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <random>

#include "sarvel/visuals/flat_picture.h"
#include "sarvel/visuals/sprite.h"

namespace sarvel {
namespace {

Pixels32 View(QImage& i) {
  return {reinterpret_cast<std::uint32_t*>(i.bits()), i.width(), i.height(), static_cast<int>(i.bytesPerLine() / 4)};
}
Pixels32Const View(const QImage& i) {
  return {reinterpret_cast<const std::uint32_t*>(i.constBits()), i.width(), i.height(),
          static_cast<int>(i.bytesPerLine() / 4)};
}

// An opaque frame of flat bands, as the box's picture is, with a few odd pixels.
QImage Frame(std::mt19937& rng, int w, int h) {
  QImage f(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) f.setPixel(x, y, (x / 7 + y / 5) % 3 == 0 ? 0xFFFFFFC8u : 0xFFDCFFFFu);
  }
  for (int k = 0; k < 40; ++k) f.setPixel(static_cast<int>(rng() % w), static_cast<int>(rng() % h), 0xFF9600FFu | (rng() & 0xFF00u));
  return f;
}

// The pictures a particle and the caption are made from: antialiased discs with a border, and a
// picture whose rows hold several opaque runs and every level of transparency.
std::vector<QImage> Sprites(std::mt19937& rng) {
  std::vector<QImage> out;
  for (double d : {5.0, 8.5, 13.0, 24.25}) {
    QImage s(static_cast<int>(d) + 1, static_cast<int>(d) + 1, QImage::Format_ARGB32_Premultiplied);
    s.fill(Qt::transparent);
    QPainter p(&s);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0, 0, 150), 1.5));
    p.setBrush(QColor(static_cast<int>(rng() % 256), 40, 220));
    p.drawEllipse(QRectF(0.75, 0.75, d - 1.5, d - 1.5));
    out.push_back(s);
  }
  QImage mixed(17, 6, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < mixed.height(); ++y) {
    for (int x = 0; x < mixed.width(); ++x) {
      const int a = (x % 5 == 2) ? 0 : (x * 37 + y * 11) % 3 == 0 ? 255 : static_cast<int>(rng() % 256);
      mixed.setPixel(x, y, qPremultiply(qRgba(static_cast<int>(rng() % 256), static_cast<int>(rng() % 256), 90, a)));
    }
  }
  out.push_back(mixed);
  return out;
}

TEST(SpriteOverFrame, IsWhatThePainterDrawsForEveryPlaceAndClip) {
  std::mt19937 rng(7);
  const QImage start = Frame(rng, 64, 48);
  for (const QImage& picture : Sprites(rng)) {
    const Sprite sprite(View(picture));
    for (int k = 0; k < 60; ++k) {
      // Places reaching past every edge, and clips inside, across and outside the frame.
      const int x = static_cast<int>(rng() % 90) - 20, y = static_cast<int>(rng() % 70) - 15;
      const RectPx clip{static_cast<int>(rng() % 80) - 10, static_cast<int>(rng() % 60) - 10, static_cast<int>(rng() % 50),
                        static_cast<int>(rng() % 40)};
      SCOPED_TRACE(testing::Message() << picture.width() << " at " << x << "," << y << " clip " << clip.x << ","
                                      << clip.y << " " << clip.ample << "x" << clip.alt);
      QImage ours = start.copy();
      sprite.PintaSobre(View(ours), x, y, clip);
      QImage theirs = start.copy();
      {
        QPainter p(&theirs);
        p.setClipRect(QRect(clip.x, clip.y, clip.ample, clip.alt));
        p.drawImage(QPoint(x, y), picture);
      }
      ASSERT_EQ(ours, theirs);
    }
  }
}

TEST(FlatPicture, PutsBackExactlyTheRectangleAsked) {
  std::mt19937 rng(11);
  QImage source = Frame(rng, 50, 30);
  // Runs of one pixel too: a row that changes at every column.
  for (int x = 0; x < source.width(); ++x) source.setPixel(x, 3, 0xFF000000u | (x * 5000u));
  const ImatgePlana flat(View(std::as_const(source)));
  const RectPx cases[] = {{0, 0, 50, 30}, {3, 2, 10, 4}, {-5, -5, 12, 12}, {45, 25, 20, 20},
                          {49, 29, 1, 1}, {10, 10, 0, 5}, {60, 0, 5, 5},   {0, 3, 50, 1}};
  for (const RectPx& r : cases) {
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.ample << "x" << r.alt);
    QImage dest(source.size(), QImage::Format_RGB32);
    dest.fill(0xFF123456u);
    flat.CopiaA(View(dest), r);
    for (int y = 0; y < dest.height(); ++y) {
      for (int x = 0; x < dest.width(); ++x) {
        const bool inside = x >= r.x && x < r.x + r.ample && y >= r.y && y < r.y + r.alt;
        ASSERT_EQ(dest.pixel(x, y), inside ? source.pixel(x, y) : 0xFF123456u) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace sarvel
