// Build-time generator of the teaching documents: each text source of assets/ becomes a PDF.
//   documents doc|slides SOURCE.txt OUTPUT.pdf
// Sources: "# " a title, "## " a heading, "- " a bullet, other lines paragraphs. Digits after a
// letter or a closing bracket are set as subscripts (chemical formulas), "^x" as a superscript.
// In slides every "# " starts a new page.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <cstdio>

namespace {

QString Linia(const QString& text) {
  QString t = text.toHtmlEscaped();
  t.replace(QRegularExpression(QStringLiteral("(?<=[A-Za-z\\)\\]])(\\d+)")), QStringLiteral("<sub>\\1</sub>"));
  t.replace(QRegularExpression(QStringLiteral("\\^(\\w+)")), QStringLiteral("<sup>\\1</sup>"));
  return t;
}

// One HTML page per "# " block for slides; the whole text as one page otherwise.
QStringList Html(const QString& font, bool diapositives) {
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
  const QStringList pagines = Html(QString::fromUtf8(font.readAll()), diapositives);

  QPdfWriter pdf(QString::fromLocal8Bit(argv[3]));
  pdf.setCreator(QStringLiteral("Equilibri químic"));
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageOrientation(diapositives ? QPageLayout::Landscape : QPageLayout::Portrait);
  pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
  pdf.setResolution(120);
  const QString estil = diapositives
                            ? QStringLiteral("h1{color:#0000c0;font-size:34pt;margin-bottom:30px}"
                                             "li{margin-bottom:18px}")
                            : QStringLiteral("h1{font-family:'DejaVu Sans';color:#0000a0;font-size:20pt}"
                                             "h2{font-family:'DejaVu Sans';color:#0000a0;font-size:14pt}"
                                             "p{margin-bottom:6px} li{margin-bottom:3px}");
  QPainter p(&pdf);
  if (!p.isActive()) {
    std::fprintf(stderr, "documents: cannot write %s\n", argv[3]);
    return 1;
  }
  const QRectF pagina = pdf.pageLayout().paintRectPixels(pdf.resolution());
  bool primera = true;
  for (const QString& html : pagines) {
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&pdf);   // font sizes in points of the page, not the screen
    QFont lletra(diapositives ? QStringLiteral("DejaVu Sans") : QStringLiteral("DejaVu Serif"));
    lletra.setPointSizeF(diapositives ? 24 : 11);
    doc.setDefaultFont(lletra);
    doc.setDefaultStyleSheet(estil);
    doc.setHtml(html);
    doc.setPageSize(pagina.size());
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
