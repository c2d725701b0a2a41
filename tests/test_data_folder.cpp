// Every file the programs name exists in the built data folder and is a valid file of its type.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <set>
#include <string>

#include "common/clock.h"
#include "common/random_source.h"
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

TEST(DataFolder, EveryReactionPictureAndLegendPicture) {
  common::ManualClock clock(3600);
  common::RandomSource rnd(1);
  sarvel::Simulation sim(clock, rnd);
  sim.CarregaFinestra(81);
  std::set<std::string> pictures;
  for (const auto& p : sim.pantalla().picIo) {
    if (p.Visible) pictures.insert(p.imatge);   // the demonstration's reactants and products
  }
  EXPECT_EQ(pictures.size(), 2u);
  for (const sarvel::ItemMenuReaccio& item : sarvel::kMenuReaccions) {
    if (!item.ofert) continue;
    ASSERT_TRUE(sim.SeleccionaReaccio(item.nom));
    pictures.insert(sim.pantalla().picRI);
    for (const auto& p : sim.pantalla().picIo) {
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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
