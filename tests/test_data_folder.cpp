// Every file the programs name exists in the built data folder and is a valid file of its type;
// the teaching documents hold their sources' text.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "common/clock.h"
#include "common/random_source.h"
#include "sarvel/kinetics/report_sheet.h"
#include "sarvel/session/simulation.h"

namespace {

// Runs from the folder that holds the data folder, as the programs do.
void ExpectPicture(const std::string& path, const char* format) {
  SCOPED_TRACE(path);
  QImageReader reader(QString::fromStdString(path));
  EXPECT_EQ(reader.format(), QByteArray(format));
  const QImage image = reader.read();
  ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
  EXPECT_GT(image.width(), 8);
  EXPECT_GT(image.height(), 8);
}

// The text a PDF written by Qt shows, page after page in drawing order: each page's content
// stream (deflated) read for its fonts ("/F7 11 Tf") and glyph strings ("<0001002A> Tj"), every
// glyph turned into its characters through its font's ToUnicode map. Objects are found through
// the cross-reference table.
class TextPdf {
 public:
  explicit TextPdf(QByteArray pdf) : pdf_(std::move(pdf)) {
    const qsizetype start = pdf_.lastIndexOf("startxref");
    qsizetype at = pdf_.indexOf("xref", pdf_.mid(start + 9).trimmed().toLongLong());
    at = pdf_.indexOf('\n', at) + 1;
    const QList<QByteArray> head = pdf_.mid(at, pdf_.indexOf('\n', at) - at).trimmed().split(' ');
    at = pdf_.indexOf('\n', at) + 1;
    for (int k = 0; k < head.value(1).toInt(); ++k) {
      const QByteArray entry = pdf_.mid(at + 20 * k, 18);
      if (entry.endsWith('n')) offsets_[head[0].toInt() + k] = entry.left(10).toLongLong();
    }
  }

  QString Text() {
    QString text;
    const QByteArray root = Object(Ref(Object(Ref(pdf_.mid(pdf_.lastIndexOf("/Root")), "/Root")), "/Pages"));
    const QRegularExpression kid(QStringLiteral("(\\d+) 0 R"));
    const QString kids = QString::fromLatin1(root.mid(root.indexOf("/Kids")));
    for (auto m = kid.globalMatch(kids.left(kids.indexOf(QLatin1Char(']')))); m.hasNext();) {
      const QByteArray page = Object(m.next().captured(1).toInt());
      const QByteArray resources = Object(Ref(page, "/Resources"));
      const QByteArray fonts = resources.mid(resources.indexOf("/Font"));
      const QString content = QString::fromLatin1(Stream(Ref(page, "/Contents")));
      const QRegularExpression token(QStringLiteral("/(\\w+)\\s+[\\d.]+\\s+Tf|<([0-9A-Fa-f]*)>"));
      QHash<int, QString> map;
      for (auto t = token.globalMatch(content); t.hasNext();) {
        const QRegularExpressionMatch g = t.next();
        if (g.capturedLength(1) > 0) {
          map = ToUnicode(Object(Ref(fonts, "/" + g.captured(1).toLatin1())));
          continue;
        }
        const QString hex = g.captured(2);
        for (qsizetype k = 0; k + 4 <= hex.size(); k += 4) text += map.value(hex.mid(k, 4).toInt(nullptr, 16));
      }
    }
    return text;
  }

 private:
  QByteArray Object(int n) const {
    const qsizetype at = offsets_.value(n, -1);
    if (at < 0) return {};
    return pdf_.mid(at, pdf_.indexOf("endobj", at) - at);
  }
  // The object number that follows `key` ("/Contents 9 0 R") in `dict`.
  static int Ref(const QByteArray& dict, const QByteArray& key) {
    const qsizetype at = dict.indexOf(key + ' ');
    return at < 0 ? -1 : dict.mid(at + key.size()).trimmed().split(' ').value(0).toInt();
  }
  QByteArray Stream(int n) const {
    const qsizetype at = offsets_.value(n, -1);
    const qsizetype begin = pdf_.indexOf("stream", at) + 6;
    const qsizetype data = begin + (pdf_.at(begin) == '\r' ? 2 : 1);
    const QByteArray dict = pdf_.mid(at, begin - at);
    const qsizetype lengthAt = dict.indexOf("/Length ") + 8;
    const QList<QByteArray> length = dict.mid(lengthAt).trimmed().split(' ');
    qsizetype size = length.value(0).toLongLong();
    if (length.value(2).startsWith('R')) {
      const QByteArray object = Object(length[0].toInt());
      size = object.mid(object.indexOf("obj") + 3).trimmed().toLongLong();
    }
    const QByteArray bytes = pdf_.mid(data, size);
    if (!dict.contains("/FlateDecode")) return bytes;
    // qUncompress wants the zlib data behind a big-endian size hint, which it grows as needed.
    return qUncompress(QByteArray("\x00\x01\x00\x00", 4) + bytes);
  }
  QHash<int, QString> ToUnicode(const QByteArray& font) const {
    const QString cmap = QString::fromLatin1(Stream(Ref(font, "/ToUnicode")));
    auto utf16 = [](const QString& hex) {
      QString s;
      for (qsizetype k = 0; k + 4 <= hex.size(); k += 4) s += QChar(hex.mid(k, 4).toUShort(nullptr, 16));
      return s;
    };
    QHash<int, QString> map;
    const QRegularExpression range(QStringLiteral("<(\\w+)>\\s*<(\\w+)>\\s*(?:<(\\w+)>|\\[([^\\]]*)\\])"));
    const QRegularExpression one(QStringLiteral("<(\\w+)>"));
    for (const QString& section : {QStringLiteral("bfrange"), QStringLiteral("bfchar")}) {
      const bool ranges = section == QLatin1String("bfrange");
      const QRegularExpression block(QStringLiteral("begin%1(.*?)end%1").arg(section),
                                     QRegularExpression::DotMatchesEverythingOption);
      for (auto b = block.globalMatch(cmap); b.hasNext();) {
        const QString body = b.next().captured(1);
        if (!ranges) {
          for (auto m = QRegularExpression(QStringLiteral("<(\\w+)>\\s*<(\\w+)>")).globalMatch(body); m.hasNext();) {
            const QRegularExpressionMatch g = m.next();
            map[g.captured(1).toInt(nullptr, 16)] = utf16(g.captured(2));
          }
          continue;
        }
        for (auto m = range.globalMatch(body); m.hasNext();) {
          const QRegularExpressionMatch g = m.next();
          const int first = g.captured(1).toInt(nullptr, 16), last = g.captured(2).toInt(nullptr, 16);
          int code = first;
          if (g.capturedLength(3) > 0) {
            const QString base = utf16(g.captured(3));
            for (; code <= last; ++code) map[code] = base.left(base.size() - 1) + QChar(base.back().unicode() + code - first);
          } else {
            for (auto v = one.globalMatch(g.captured(4)); v.hasNext() && code <= last; ++code) map[code] = utf16(v.next().captured(1));
          }
        }
      }
    }
    return map;
  }

  QByteArray pdf_;
  QHash<int, qsizetype> offsets_;
};

// What a reader finds of a text in a document: its characters in compatibility form (a ligature
// "ﬁ" as "fi", "²" as "2"), without blanks.
QString Letters(const QString& text) {
  QString letters;
  for (const QChar c : text.normalized(QString::NormalizationForm_KC)) {
    if (!c.isSpace()) letters += c;
  }
  return letters;
}

// A picture's line in a document's source, "[imatge NAME.png: caption]" or "[imatge NAME.png 45%: caption]".
const QRegularExpression kPictureLine(QStringLiteral("^\\[imatge\\s+([\\w.-]+\\.png)(?:\\s+\\d+%)?:\\s*(.*)\\]$"));

// A document's source as the reader sees it: each line without its mark ("# ", "## ", "- ") and
// without the superscript signs ("^x", "^{x}"); of a picture's line, its caption.
QString SourceLetters(const QString& source) {
  QString text;
  for (const QString& line : source.split(QLatin1Char('\n'))) {
    QString l = line.trimmed();
    if (const QRegularExpressionMatch m = kPictureLine.match(l); m.hasMatch()) l = m.captured(2);
    for (const char* mark : {"- ", "## ", "# "}) {
      if (l.startsWith(QLatin1String(mark))) {
        l = l.mid(qsizetype(std::strlen(mark)));
        break;
      }
    }
    l.replace(QRegularExpression(QStringLiteral("\\^\\{([^}]*)\\}")), QStringLiteral("\\1"));
    text += l.remove(QLatin1Char('^'));
  }
  return Letters(text);
}

TEST(DataFolder, EveryReactionPictureAndLegendPicture) {
  common::ManualClock clock(3600);
  common::RandomSource rnd(1);
  sarvel::Simulation sim(clock, rnd);
  sim.CarregaFinestra(81);
  std::set<std::string> pictures;
  for (const auto& p : sim.EstatPantalla().llegenda) {
    if (p.Visible) pictures.insert(p.imatge);   // the demonstration's reactants and products
  }
  EXPECT_EQ(pictures.size(), 2u);
  for (const sarvel::ItemMenuReaccio& item : sarvel::kMenuReaccions) {
    if (!item.ofert) continue;
    ASSERT_TRUE(sim.SeleccionaReaccio(item.nom));
    pictures.insert(sim.EstatPantalla().imatgeReaccio);
    for (const auto& p : sim.EstatPantalla().llegenda) {
      if (p.Visible) pictures.insert(p.imatge);
    }
  }
  EXPECT_GE(pictures.size(), 14u + 26u);
  for (const std::string& p : pictures) ExpectPicture(p, "bmp");
}

TEST(DataFolder, TheLaunchersPicturesForTheThreeProfiles) {
  for (const char* name : {"SobreAquestTreball", "Recomana"}) {
    for (const char* variant : {"", "800", "1152"}) {
      ExpectPicture(std::string("Arxius_models/") + name + variant + ".jpg", "jpeg");
    }
  }
  ExpectPicture("Arxius_models/Aigua.jpg", "jpeg");
  ExpectPicture("Arxius_models/Ma.png", "png");
  QImage water("Arxius_models/Aigua.jpg");
  EXPECT_EQ(water.size(), QSize(1134, 850));
}

TEST(DataFolder, TheExportTemplates) {
  QFile text(QStringLiteral("Arxius_models/Dades.txt"));
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  QFile example(QStringLiteral("Arxius_models/InformExemSarvel.rtf"));
  ASSERT_TRUE(example.open(QIODevice::ReadOnly));
  const QByteArray rtf = example.readAll();
  EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
  EXPECT_TRUE(rtf.trimmed().endsWith("}"));
  EXPECT_EQ(rtf.count('{'), rtf.count('}'));
}

TEST(DataFolder, TheTeachingDocumentsArePdf) {
  for (const char* name : {"Presentacio_Sarvel", "T_Sarvel", "P_Sarvel", "G_Sarvel"}) {
    SCOPED_TRACE(name);
    QFile pdf(QStringLiteral("Arxius_models/%1.pdf").arg(QLatin1String(name)));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    EXPECT_GE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
  }
}

// Every line of a document's source is in its PDF once, in order: nothing lost, and no line drawn
// on two pages where a paragraph runs over a page break (hidden on paper, yet found by a search
// and copied with the text).
TEST(DataFolder, TheTeachingDocumentsHoldTheirSourceTextOnceInOrder) {
  const std::filesystem::path assets = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
  for (const char* name : {"Presentacio_Sarvel", "T_Sarvel", "P_Sarvel", "G_Sarvel"}) {
    SCOPED_TRACE(name);
    QFile source(QString::fromStdString((assets / (std::string(name) + ".txt")).string()));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << source.fileName().toStdString();
    QFile pdf(QStringLiteral("Arxius_models/%1.pdf").arg(QLatin1String(name)));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QString expected = SourceLetters(QString::fromUtf8(source.readAll()));
    const QString shown = Letters(TextPdf(pdf.readAll()).Text());
    ASSERT_GT(expected.size(), 1000);
    if (shown == expected) continue;
    qsizetype k = 0;
    while (k < shown.size() && k < expected.size() && shown[k] == expected[k]) ++k;
    ADD_FAILURE() << "the PDF's text departs from the source after \"" << expected.left(k).right(60).toStdString()
                  << "\": the PDF goes on \"" << shown.mid(k, 60).toStdString() << "\", the source \""
                  << expected.mid(k, 60).toStdString() << "\"";
  }
}

// The pictures of the program that the build makes with its own window (tools/captures.cpp) for
// the documents and the help: there, of the size they are made at, and each document holds one
// picture for every picture's line of its source.
TEST(DataFolder, TheProgramsPicturesAreMadeByTheBuildAndTheDocumentsHoldThem) {
  const std::pair<const char*, QSize> captures[] = {{"VistaClasse.png", {1920, 1080}},
                                                    {"GraficaDirecte.png", {1920, 1080}}};
  const QFileInfo library(QStringLiteral(SARVEL_SHELL_LIBRARY));
  ASSERT_TRUE(library.exists()) << SARVEL_SHELL_LIBRARY;
  for (const char* name : {"VistaClasse.png", "GraficaDirecte.png", "LiniaQK.png"}) {
    // Made again since the window's library last changed.
    const QFileInfo picture(QStringLiteral("Arxius_models/") + QLatin1String(name));
    EXPECT_GE(picture.lastModified(), library.lastModified()) << name;
  }
  for (const auto& [name, size] : captures) {
    SCOPED_TRACE(name);
    const QImage image(QStringLiteral("Arxius_models/") + QLatin1String(name));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), size);
    // Not a blank picture: the window's drawing has many colours.
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7) {
      for (int x = 0; x < image.width(); x += 7) colours.insert(image.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 20u);
  }
  // The quotient's line alone: a wide strip, far wider than high.
  const QImage line(QStringLiteral("Arxius_models/LiniaQK.png"));
  ASSERT_FALSE(line.isNull());
  EXPECT_GT(line.width(), 3 * line.height());

  const std::filesystem::path assets = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
  int picturesInSources = 0;
  for (const char* name : {"Presentacio_Sarvel", "T_Sarvel", "P_Sarvel", "G_Sarvel"}) {
    SCOPED_TRACE(name);
    QFile source(QString::fromStdString((assets / (std::string(name) + ".txt")).string()));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    std::set<QString> pictures;
    for (const QString& l : QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'))) {
      const QRegularExpressionMatch m = kPictureLine.match(l.trimmed());
      if (m.hasMatch()) pictures.insert(m.captured(1));
    }
    picturesInSources += static_cast<int>(pictures.size());
    QFile pdf(QStringLiteral("Arxius_models/%1.pdf").arg(QLatin1String(name)));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // Each picture is stored once, however often it is drawn.
    EXPECT_GE(bytes.count("/Subtype /Image"), static_cast<qsizetype>(pictures.size()));
    // Made after the pictures it holds.
    for (const QString& p : pictures) {
      const QFileInfo picture(QStringLiteral("Arxius_models/") + p);
      EXPECT_GE(QFileInfo(pdf).lastModified(), picture.lastModified()) << p.toStdString();
    }
  }
  // The guide and the presentation show the program.
  EXPECT_GE(picturesInSources, 4);
}

// Both reports print on A4 with 2 cm margins and are marked Catalan, so a word processor neither
// falls back to US Letter nor checks the text's spelling as English.
TEST(DataFolder, BothReportsAreA4WithTwoCentimetreMarginsInCatalan) {
  QFile example(QStringLiteral("Arxius_models/InformExemSarvel.rtf"));
  ASSERT_TRUE(example.open(QIODevice::ReadOnly));
  const std::pair<const char*, QByteArray> reports[] = {
      {"InformExemSarvel", example.readAll()},
      {"InformFitxa", QByteArray::fromStdString(sarvel::FitxaRtf("Equilibri químic"))},
  };
  for (const auto& [name, rtf] : reports) {
    SCOPED_TRACE(name);
    // The document's settings stand before its first paragraph.
    const QByteArray head = rtf.left(rtf.indexOf("\\pard"));
    for (const char* word : {"\\paperw11906", "\\paperh16838", "\\margl1134", "\\margr1134", "\\margt1134",
                             "\\margb1134", "\\deflang1027", "\\lang1027"}) {
      const QRegularExpression control(QRegularExpression::escape(QLatin1String(word)) + QStringLiteral("(?![0-9])"));
      EXPECT_TRUE(control.match(QString::fromLatin1(head)).hasMatch()) << word;
    }
    // No run sets another language.
    EXPECT_FALSE(QRegularExpression(QStringLiteral("\\\\lang(?!1027\\b)\\d+")).match(QString::fromLatin1(rtf)).hasMatch());
  }
}

// The worked example's table: each cell, measured in the report's own face and size (12-point
// Liberation Sans), ends before the tab stop of the next column, so "N2O4" never stands over the
// "NO2" column. At a pixel size of 240 a pixel is a twip.
TEST(DataFolder, TheWorkedExamplesTableGivesEveryColumnRoomForItsWidestCell) {
  QFont face(QStringLiteral("Liberation Sans"));
  face.setPixelSize(240);
  ASSERT_EQ(QFontInfo(face).family(), QStringLiteral("Liberation Sans"));
  const QFontMetricsF metrics(face);
  QFile example(QStringLiteral("Arxius_models/InformExemSarvel.rtf"));
  ASSERT_TRUE(example.open(QIODevice::ReadOnly));
  const QString rtf = QString::fromLatin1(example.readAll());
  const QRegularExpression row(QStringLiteral("\\{\\\\pard[^ ]*?((?:\\\\tx\\d+)+) ([^\\n]*)\\\\par\\}"));
  int rows = 0;
  for (auto it = row.globalMatch(rtf); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    QList<double> stops;
    for (const QString& tx : m.captured(1).split(QStringLiteral("\\tx"), Qt::SkipEmptyParts)) stops << tx.toDouble();
    const QStringList cells = m.captured(2).split(QStringLiteral("\\tab "));
    SCOPED_TRACE(m.captured(2).toStdString());
    ASSERT_LE(cells.size(), stops.size() + 1);
    for (qsizetype k = 0; k + 1 < cells.size(); ++k) {
      const double start = k == 0 ? 0 : stops[k - 1];
      EXPECT_LT(start + metrics.horizontalAdvance(cells[k]), stops[k]) << cells[k].toStdString();
    }
    ++rows;
  }
  // The head and the twelve rows of the extract.
  EXPECT_EQ(rows, 13);
  EXPECT_TRUE(rtf.contains(QStringLiteral("N2O4\\tab NO2")));
}

// The teaching PDFs as a reader shows them (Poppler's pdfinfo and pdftotext): titled with their
// first heading, made by Sarvel, and without ligature characters, so that a search or a copy
// finds "fi", "ff" and "fl" as the letters the source has.
TEST(DataFolder, TheTeachingDocumentsHaveATitleAndPlainLetters) {
  const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdfinfo.isEmpty() || pdftotext.isEmpty()) GTEST_SKIP() << "Poppler's tools are not installed";
  auto run = [](const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    EXPECT_TRUE(p.waitForFinished(-1));
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  const std::filesystem::path assets = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
  int hoff = 0;
  for (const char* name : {"Presentacio_Sarvel", "T_Sarvel", "P_Sarvel", "G_Sarvel"}) {
    SCOPED_TRACE(name);
    QFile source(QString::fromStdString((assets / (std::string(name) + ".txt")).string()));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(source.readAll());
    const QString heading = text.section(QLatin1Char('\n'), 0, 0).mid(2).trimmed();
    ASSERT_FALSE(heading.isEmpty());
    const QString path = QStringLiteral("Arxius_models/%1.pdf").arg(QLatin1String(name));

    const QString info = run(pdfinfo, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("^Title: +") + QRegularExpression::escape(heading) +
                                                 QStringLiteral("$"),
                                                 QRegularExpression::MultilineOption)))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("^Creator: +Sarvel$"),
                                                 QRegularExpression::MultilineOption)))
        << info.toStdString();

    const QString shown = run(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    for (const QChar c : shown) {
      EXPECT_FALSE(c.unicode() >= 0xFB00 && c.unicode() <= 0xFB06) << "ligature U+" << std::hex << int{c.unicode()};
    }
    // Each word of the source holding one of those pairs is found as written.
    for (const char* word : {"Hoff", "gràficament", "final", "fletxa", "eficaç"}) {
      const QString w = QString::fromUtf8(word);
      if (text.contains(w)) {
        EXPECT_TRUE(shown.contains(w)) << word;
      }
    }
    if (text.contains(QStringLiteral("Hoff"))) ++hoff;
  }
  // Van 't Hoff's equation is in the presentation, the theory and the guide.
  EXPECT_EQ(hoff, 3);
}

}  // namespace
