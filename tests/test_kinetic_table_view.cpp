// The kinetic table as the window shows it: laid out in the text box's own font and tab stop,
// every column of a long run's table starts at the same x on every line, at the window's first
// size and after its view has changed with the window's size.
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <map>
#include <string>
#include <vector>

#include "sarvel/kinetics/kinetic_table.h"
#include "support/window_fixture.h"

namespace sarvel::shell {
namespace {

Comptes Tres(int a, int b, int c) { return Comptes{{a, b, c, 0}, 3}; }

// A long run of the reaction with the widest head ("SO2Cl2"): half-second rows to 30 s, then
// ten-second rows past 1000 s, counts up to 500, notes between rows; then a table of stopwatch
// laps whose accumulated time passes 1234 s with its hundredths.
std::string TaulesLlargues() {
  TaulaCinetica t;
  t.FixaInterval(0.5f);
  t.Inicia(1, "Temps\tSO2\tCl2\tSO2Cl2", "\t\t\t\tK =  1", Tres(81, 0, 0));
  float ara = 1;
  for (int i = 0; i < 60; ++i) t.MostraSiCal(ara += 0.5f, Tres(81 - i, i, 500 - i));
  t.AfegeixNota("\t\t\t\t+10 Cl2");
  t.AfegeixNota("\t\t\t\tV =  .5");
  t.FixaInterval(10);
  t.Continua(ara);
  for (int i = 0; i < 110; ++i) t.MostraSiCal(ara += 10, Tres(500, 499, 1));
  std::string text = t.TextDades();

  TaulaCinetica crono;
  crono.FixaInterval(TaulaCinetica::kModeCrono);
  crono.Inicia(1, "Temps\tSO2\tCl2\tSO2Cl2", "\t\t\t\tK =  100", Tres(0, 0, 225));
  for (float volta : {9.87f, 123.45f, 1101.24f, 0.01f, 8765.43f}) crono.AfegeixVolta(volta, Tres(12, 345, 500));
  return text + crono.TextDades();
}

// The x at which each TAB-separated cell of each line starts, the lines laid out as the text box
// lays them out: `font`, tab stops every `tab` px, no wrapping.
std::vector<std::vector<qreal>> Inicis(const std::string& taula, const QFont& font, qreal tab) {
  QTextDocument doc;
  doc.setDefaultFont(font);
  QTextOption opcio = doc.defaultTextOption();
  opcio.setTabStopDistance(tab);
  opcio.setWrapMode(QTextOption::NoWrap);
  doc.setDefaultTextOption(opcio);
  doc.setPlainText(QString::fromStdString(taula).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  doc.size();   // lays the whole text out
  std::vector<std::vector<qreal>> inicis;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (b.layout()->lineCount() == 0) continue;
    const QTextLine linia = b.layout()->lineAt(0);
    std::vector<qreal> xs{linia.cursorToX(0)};
    const QString text = b.text();
    for (int i = 0; i < text.size(); ++i) {
      if (text[i] == QLatin1Char('\t')) xs.push_back(linia.cursorToX(i + 1));
    }
    inicis.push_back(xs);
  }
  return inicis;
}

void ExpectColumnsLineUp(const QPlainTextEdit& caixa) {
  const std::string taula = TaulesLlargues();
  const auto inicis = Inicis(taula, caixa.font(), caixa.tabStopDistance());
  ASSERT_GT(inicis.size(), 170u);
  std::map<std::size_t, qreal> columna;
  for (std::size_t l = 0; l < inicis.size(); ++l) {
    for (std::size_t k = 0; k < inicis[l].size(); ++k) {
      const auto [it, nova] = columna.try_emplace(k, inicis[l][k]);
      if (!nova) {
        EXPECT_NEAR(inicis[l][k], it->second, 0.5) << "line " << l << ", column " << k;
      }
    }
  }
  // Time, three counts and the notes.
  ASSERT_EQ(columna.size(), 5u);
  for (std::size_t k = 1; k < columna.size(); ++k) EXPECT_GT(columna[k], columna[k - 1]);
}

class TaulaEnPantalla : public FinestraDeProva {};

TEST_F(TaulaEnPantalla, TheColumnsOfALongRunLineUpAtEveryView) {
  auto* caixa = Child<QPlainTextEdit>("txtDades");
  ASSERT_NE(caixa, nullptr);
  // The table's own widest times are in it.
  const std::string taula = TaulesLlargues();
  for (const char* temps : {"\n 10.5\t", "\n 1030\t", "\n 1234.56\t", "\n 10000\t"}) {
    EXPECT_NE(taula.find(std::string(temps).replace(0, 1, "\r\n")), std::string::npos) << temps;
  }
  {
    SCOPED_TRACE("first view");
    ExpectColumnsLineUp(*caixa);
  }
  // A larger window: the layout, its fonts and the table's tab stop grow together.
  const double punts = caixa->font().pointSizeF();
  w->resize(1600, 1150);
  ASSERT_GT(caixa->font().pointSizeF(), punts * 1.2);
  {
    SCOPED_TRACE("larger view");
    ExpectColumnsLineUp(*caixa);
  }
}

}  // namespace
}  // namespace sarvel::shell
