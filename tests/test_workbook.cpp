// The spreadsheet of a kinetic table: workbook groups, fields as cells, failures reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sarvel/kinetics/workbook.h"

namespace sarvel {
namespace {

TEST(Workbook, GroupOfEachReaction) {
  const std::pair<const char*, const char*> cases[] = {
      {"A2B", "A2B"},   {"N2O4", "A2B"},  {"ABC", "ABC"},     {"PCl3Cl2", "ABC"}, {"SO2Cl2", "ABC"},
      {"AB2C", "AB2C"}, {"N2O2", "AB2C"}, {"H2I2", "AB2C"},   {"ABCD", "ABCD"},   {"COH2O", "ABCD"},
      {"CONO2", "ABCD"}, {"", ""},       {"AB", ""},
  };
  for (const auto& [code, group] : cases) EXPECT_EQ(GrupLlibre(code), group) << code;
  EXPECT_EQ(NomLlibre("COH2O"), "DadesCineABCD.xlsx");
}

TEST(Workbook, FieldsThatReadAsNumbersBecomeNumbers) {
  const auto files = LlegeixTaula("Temps\tA\r\n\t\t\tK =  .02\r\n 0\t 50\r\n .5\t-.25\r\n 1E-05\t 12\r\n");
  ASSERT_EQ(files.size(), 5u);
  EXPECT_FALSE(files[0][0].numero);
  EXPECT_EQ(files[0][1].text, "A");
  ASSERT_EQ(files[1].size(), 4u);
  EXPECT_TRUE(files[1][0].text.empty());
  EXPECT_FALSE(files[1][3].numero);
  EXPECT_EQ(files[1][3].text, "K =  .02");
  EXPECT_TRUE(files[2][0].numero);
  EXPECT_DOUBLE_EQ(files[2][1].valor, 50);
  EXPECT_DOUBLE_EQ(files[3][0].valor, 0.5);
  EXPECT_DOUBLE_EQ(files[3][1].valor, -0.25);
  EXPECT_DOUBLE_EQ(files[4][0].valor, 1e-5);
}

TEST(Workbook, AFolderThatCannotBeWrittenIsReportedAndLeavesNothing) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "workbook-missing-folder";
  std::filesystem::remove_all(dir);
  std::string error;
  EXPECT_FALSE(EscriuLlibre((dir / "DadesCineA2B.xlsx").string(), "Temps\tA\tB\r\n 0\t 1\t 2\r\n", "A2B", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(Workbook, AnExistingWorkbookIsReplacedWhole) {
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "DadesCineABC.xlsx";
  { std::ofstream(path) << std::string(100000, 'x'); }
  std::string error;
  ASSERT_TRUE(EscriuLlibre(path.string(), "Temps\tA\tB\tC\r\n 0\t 1\t 2\t 3\r\n", "ABC", error)) << error;
  std::ifstream in(path, std::ios::binary);
  char signature[2] = {};
  in.read(signature, 2);
  EXPECT_EQ(std::string(signature, 2), "PK");   // a zip container, not the old bytes
  EXPECT_LT(std::filesystem::file_size(path), 100000u);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
}

}  // namespace
}  // namespace sarvel
