// Build-time generator of the teaching documents: each text source of assets/ becomes a PDF.
//   documents doc|slides SOURCE.txt OUTPUT.pdf
// Sources: "# " a title, "## " a heading, "- " a bullet, other lines paragraphs. Digits after a
// letter or a closing bracket are set as subscripts (chemical formulas), except in the function
// keys F3 to F12 ("F11"); "^x" (letters and digits, optionally after a minus sign) and
// "^{any text}" are set as superscripts. In slides every "# " starts a new page. A line
// "[imatge NAME.png: caption]" places the picture NAME.png of the output's folder (the data
// folder, where the build has made it) across the text's width, no taller than a part of the
// page, with its caption centred under it; "[imatge NAME.png 45%: caption]" across that part of
// the text's width.
// Each line's text is the text catalogue's (common/document_paragraphs.h), in its current language.
// The PDF's title is the source's first "# " line, as plain text; its creator, this program.
// Every line of text is drawn on exactly one page: a paragraph that runs over a page break is
// split there into two, so that no page draws (clipped away, yet present in the PDF's text) a
// line of the page before.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "common/text_catalogue.h"

namespace {

// "[imatge VistaClasse.png: La vista de classe]": the picture's file name and its caption;
// "[imatge LiniaQK.png 45%: …]" no wider than that part of the text's width.
const QRegularExpression& MarcaImatge() {
  static const QRegularExpression marca(QStringLiteral("^\\[imatge\\s+([\\w.-]+\\.png)(?:\\s+(\\d+)%)?:\\s*(.*)\\]$"));
  return marca;
}

QString Linia(const QString& text) {
  QString t = text.toHtmlEscaped();
  // Not the function keys F3 to F12 (F2 is fluorine).
  t.replace(QRegularExpression(QStringLiteral("(?<=[A-Za-z\\)\\]])(?<!\\bF(?=(?:[3-9]|1[0-2])\\b))(\\d+)")),
            QStringLiteral("<sub>\\1</sub>"));
  t.replace(QRegularExpression(QStringLiteral("\\^\\{([^}]*)\\}")), QStringLiteral("<sup>\\1</sup>"));
  t.replace(QRegularExpression(QStringLiteral("\\^([-−]?\\w+)")), QStringLiteral("<sup>\\1</sup>"));
  return t;
}

// The source's first "# " line without its mark and its superscript signs: the PDF's title, as a
// reader's window and a library's list show it.
QString Titol(const QString& font) {
  for (const QString& l : font.split(QLatin1Char('\n'))) {
    const QString linia = l.trimmed();
    if (!linia.startsWith(QLatin1String("# "))) continue;
    QString t = linia.mid(2).trimmed();
    t.replace(QRegularExpression(QStringLiteral("\\^\\{([^}]*)\\}")), QStringLiteral("\\1"));
    return t.remove(QLatin1Char('^'));
  }
  return {};
}

// One HTML page per "# " block for slides; the whole text as one page otherwise. A picture is an
// <img> named "imatge:NAME" whose width `ample` gives (in the document's pixels) for its part of
// the text's width (percent).
QStringList Html(const QString& font, bool diapositives, const std::function<int(const QString&, int)>& ample) {
  QStringList pagines;
  QString html, llista;
  auto tancaLlista = [&] {
    if (!llista.isEmpty()) html += QStringLiteral("<ul>") + llista + QStringLiteral("</ul>");
    llista.clear();
  };
  for (const QString& l : font.split(QLatin1Char('\n'))) {
    const QString linia = l.trimmed();
    if (linia.startsWith(QLatin1String("- "))) {
      llista += QStringLiteral("<li>") + Linia(linia.mid(2)) + QStringLiteral("</li>");
      continue;
    }
    tancaLlista();
    if (linia.isEmpty()) continue;
    if (const QRegularExpressionMatch m = MarcaImatge().match(linia); m.hasMatch()) {
      const int percent = m.capturedLength(2) > 0 ? std::clamp(m.captured(2).toInt(), 1, 100) : 100;
      html += QStringLiteral("<p align=\"center\" style=\"margin-top:8px;margin-bottom:0px\">"
                             "<img src=\"imatge:%1\" width=\"%2\"></p><p align=\"center\" class=\"peu\"><i>%3</i></p>")
                  .arg(m.captured(1))
                  .arg(ample(m.captured(1), percent))
                  .arg(Linia(m.captured(3)));
      continue;
    }
    if (linia.startsWith(QLatin1String("## "))) {
      html += QStringLiteral("<h2>") + Linia(linia.mid(3)) + QStringLiteral("</h2>");
    } else if (linia.startsWith(QLatin1String("# "))) {
      if (diapositives && !html.isEmpty()) {
        pagines << html;
        html.clear();
      }
      html += QStringLiteral("<h1>") + Linia(linia.mid(2)) + QStringLiteral("</h1>");
    } else {
      html += QStringLiteral("<p>") + Linia(linia) + QStringLiteral("</p>");
    }
  }
  tancaLlista();
  if (!html.isEmpty()) pagines << html;
  return pagines;
}

// The page (0, 1, …) of a height `y` of the laid-out document.
int Pagina(qreal y, qreal alcada) { return static_cast<int>(y / alcada); }

// QTextDocument::drawContents clipped to a page also draws the last line above the clip of a
// paragraph that goes on into the page: hidden by the clip on paper, but its text is in the PDF
// twice, found by a search and copied with the text. Splitting each such paragraph where the
// page breaks leaves every paragraph on one page. The part on the new page keeps the paragraph's
// indentation without a bullet of its own, and no margin is left between the two parts, so it
// reads on as the same paragraph. A heading left as the last thing on a page moves to the next
// one, beside its text.
void PartiraSaltsDePagina(QTextDocument& doc, qreal alcada) {
  for (bool canviat = true; canviat;) {
    canviat = false;
    for (QTextBlock b = doc.begin(); b.isValid() && !canviat; b = b.next()) {
      const qreal dalt = doc.documentLayout()->blockBoundingRect(b).top();
      const QTextLayout* capa = b.layout();
      if (capa->lineCount() == 0) continue;
      const QTextBlock seguent = b.next();
      if (b.blockFormat().headingLevel() > 0 && seguent.isValid() && seguent.layout()->lineCount() > 0 &&
          b.blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_Auto) {
        const qreal seguentDalt = doc.documentLayout()->blockBoundingRect(seguent).top();
        if (Pagina(dalt + capa->lineAt(0).y(), alcada) !=
            Pagina(seguentDalt + seguent.layout()->lineAt(0).y(), alcada)) {
          QTextCursor c(b);
          QTextBlockFormat f = b.blockFormat();
          f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
          c.setBlockFormat(f);
          canviat = true;
          continue;
        }
      }
      for (int i = 1; i < capa->lineCount(); ++i) {
        const QTextLine anterior = capa->lineAt(i - 1), linia = capa->lineAt(i);
        if (Pagina(dalt + anterior.y(), alcada) == Pagina(dalt + linia.y(), alcada)) continue;
        QTextBlockFormat f = b.blockFormat();
        if (const QTextList* llista = b.textList()) {
          f.clearProperty(QTextFormat::ObjectIndex);
          f.setIndent(llista->format().indent());
        }
        f.setTopMargin(0);
        f.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        QTextCursor c(b);
        QTextBlockFormat primera = b.blockFormat();
        primera.setBottomMargin(0);
        c.setBlockFormat(primera);
        c.setPosition(b.position() + linia.textStart());
        c.insertBlock(f, c.charFormat());
        canviat = true;
        break;
      }
    }
    // Laid out again whole: after such a change the layout's incremental pass can leave the
    // blocks further down without lines (and so off every page).
    if (canviat) doc.markContentsDirty(0, doc.characterCount());
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: documents doc|slides SOURCE.txt OUTPUT.pdf\n");
    return 2;
  }
  const bool diapositives = QByteArray(argv[1]) == "slides";
  QFile font(QString::fromLocal8Bit(argv[2]));
  if (!font.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "documents: cannot read %s\n", argv[2]);
    return 1;
  }
  const QString sortida = QString::fromLocal8Bit(argv[3]);
  // Each line of the source in the catalogue's current language.
  const QString text = QString::fromStdString(
      common::TextDocument(font.readAll().toStdString(), common::FormaDocument::PerLinies));
  QPdfWriter pdf(sortida);
  pdf.setCreator(QStringLiteral("Sarvel"));
  pdf.setTitle(Titol(text));
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageOrientation(diapositives ? QPageLayout::Landscape : QPageLayout::Portrait);
  pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
  pdf.setResolution(120);
  const QString estil = diapositives
                            ? QStringLiteral("h1{color:#0000c0;font-size:34pt;margin-bottom:30px}"
                                             "li{margin-bottom:18px} .peu{font-size:16pt;color:#404040}")
                            : QStringLiteral("h1{font-family:'DejaVu Sans';color:#0000a0;font-size:20pt}"
                                             "h2{font-family:'DejaVu Sans';color:#0000a0;font-size:14pt}"
                                             "p{margin-bottom:6px} li{margin-bottom:3px}"
                                             ".peu{font-size:9pt;color:#404040}");
  QPainter p(&pdf);
  if (!p.isActive()) {
    std::fprintf(stderr, "documents: cannot write %s\n", argv[3]);
    return 1;
  }
  const QRectF pagina = pdf.pageLayout().paintRectPixels(pdf.resolution());

  // The pictures, read once from the output's folder; a picture that is not there stops the build.
  // The document counts an <img>'s width in pixels of a 96 dpi screen, which it then scales to the
  // page's resolution.
  std::map<QString, QImage> imatges;
  bool falta = false;
  const double pixelsPagina = pdf.logicalDpiX() / 96.0;
  const double alcadaMax = pagina.height() * (diapositives ? 0.72 : 0.42);
  auto ample = [&](const QString& nom, int percent) {
    auto [it, nou] = imatges.try_emplace(nom);
    if (nou) it->second = QImage(QFileInfo(sortida).absolutePath() + QLatin1Char('/') + nom);
    if (it->second.isNull()) {
      std::fprintf(stderr, "documents: cannot read the picture %s beside %s\n", qPrintable(nom), argv[3]);
      falta = true;
      return 1;
    }
    const QImage& im = it->second;
    const double ampleMax = (pagina.width() - 4) * percent / 100;
    const double a = std::min(ampleMax, alcadaMax * im.width() / im.height());
    return static_cast<int>(a / pixelsPagina);
  };
  const QStringList pagines = Html(text, diapositives, ample);
  if (falta) return 1;

  bool primera = true;
  for (const QString& html : pagines) {
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&pdf);   // font sizes in points of the page, not the screen
    QFont lletra(diapositives ? QStringLiteral("DejaVu Sans") : QStringLiteral("DejaVu Serif"));
    lletra.setPointSizeF(diapositives ? 24 : 11);
    // Any letter spacing other than 0 turns the shaper's ligatures off: "fi", "ff" and "fl" stay
    // two letters each, so a reader's search and copy find "gràficament" and "Hoff" as written.
    // A hundredth of a pixel (1/12000 in at 120 dpi) moves no letter visibly.
    lletra.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    doc.setDefaultFont(lletra);
    doc.setDefaultStyleSheet(estil);
    for (const auto& [nom, imatge] : imatges) {
      doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("imatge:") + nom), imatge);
    }
    doc.setHtml(html);
    doc.setPageSize(pagina.size());
    PartiraSaltsDePagina(doc, pagina.height());
    // A long text runs over as many pages as it needs.
    for (int k = 0; k < doc.pageCount(); ++k) {
      if (!primera) pdf.newPage();
      primera = false;
      p.save();
      p.translate(0, -k * pagina.height());
      doc.drawContents(&p, QRectF(0, k * pagina.height(), pagina.width(), pagina.height()));
      p.restore();
    }
  }
  return 0;
}
