/*
 * Checks the translation catalogue and the tools around it. Lookups in a table the build generates
 * give back the Catalan text whenever no usable entry matches the language, context and text.
 * Numbered places are filled in whatever order a translation asks for. The Tx, Tc and Tf wrappers
 * follow the language set by EstableixIdioma. Documents are cut into translatable pieces given as
 * offsets, and CanviaTrossos can replace those pieces while leaving the marks around them alone.
 */
#include "common/text_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/document_paragraphs.h"
#include "shells/qt_text.h"

// The table the build generates from tests/text_catalogue/es.po and en.po.
namespace proves {
extern const std::span<const common::EntradaTraduccio> kTraduccionsProva;
}

namespace {

using common::Idioma;

struct CasTaula {
  Idioma idioma;
  std::string_view context;
  std::string_view id;
  std::string_view esperat;
};

TEST(TextCatalogueTest, GeneratedTableGivesTheTranslationOrTheCatalan) {
  // The table must be ordered by common::AbansDe, and the lookups below are only tried once that
  // holds.
  ASSERT_TRUE(std::is_sorted(proves::kTraduccionsProva.begin(), proves::kTraduccionsProva.end(), common::AbansDe));
  // An entry that is untranslated, fuzzy, obsolete or absent gives back the Catalan id, and an
  // entry only matches when its context matches too.
  const CasTaula casos[] = {
      {Idioma::Es, "", "Obre", "Abre"},
      {Idioma::En, "", "Obre", "Open"},
      {Idioma::Ca, "", "Obre", "Obre"},
      {Idioma::Es, "", "Tanca", "Tanca"},        // untranslated in es.po
      {Idioma::En, "", "Tanca", "Close"},        // and translated in en.po
      {Idioma::Es, "", "Desa", "Desa"},          // fuzzy
      {Idioma::Es, "", "Vell", "Vell"},          // obsolete
      {Idioma::Es, "", "Enlloc", "Enlloc"},      // in neither file
      {Idioma::Es, "menú", "Arxiu", "Archivo"},
      {Idioma::Es, "", "Arxiu", "Arxiu"},        // the same text without the context
      {Idioma::En, "menú", "Arxiu", "Arxiu"},
      {Idioma::Es, "", "Línia \"u\"\ni dos", "Línea \"uno\"\ny dos"},
  };
  for (const CasTaula& c : casos) {
    EXPECT_EQ(common::BuscaTraduccio(proves::kTraduccionsProva, c.idioma, c.context, c.id), c.esperat)
        << c.context << " | " << c.id;
  }
}

TEST(TextCatalogueTest, TranslatedMessageTakesItsArgumentsInItsOwnOrder) {
  const std::string_view patro =
      common::BuscaTraduccio(proves::kTraduccionsProva, Idioma::Es, "", "Falten %1 partícules de %2");
  // With %1 = 3 and %2 = 81, the Spanish pattern names %2 first.
  const std::string_view arguments[] = {"3", "81"};
  EXPECT_EQ(common::Omple(patro, arguments), "De 81 faltan 3 partículas");
}

struct CasOmple {
  std::string_view patro;
  std::vector<std::string_view> arguments;
  std::string_view esperat;
};

TEST(TextCatalogueTest, PlacesAreFilledByNumber) {
  // A missing argument leaves its place as written, %% gives one percent sign, and text put in
  // from an argument is not scanned for places again.
  const CasOmple casos[] = {
      {"%1 i %2", {"a", "b"}, "a i b"},
      {"%2 i %1", {"a", "b"}, "b i a"},
      {"%1, %1", {"a"}, "a, a"},
      {"%1 i %3", {"a", "b"}, "a i %3"},      // no third argument: the place shows
      {"50 %% de %1", {"81"}, "50 % de 81"},
      {"50 % i %", {}, "50 % i %"},           // a percent sign before no number stays
      {"%1", {"%2"}, "%2"},                   // an argument is not filled again
  };
  for (const CasOmple& c : casos) EXPECT_EQ(common::Omple(c.patro, c.arguments), c.esperat) << c.patro;
}

TEST(TextCatalogueTest, MessagesAndTextsReadInCatalanUntilTranslated) {
  // Catalan is taken as the starting language, and it is set back at the end because the language
  // chosen by EstableixIdioma persists between calls.
  ASSERT_EQ(common::IdiomaActual(), Idioma::Ca);
  EXPECT_EQ(common::Tf("%2 de %1", std::string("81"), "3"), "3 de 81");
  EXPECT_EQ(common::Text(common::Missatge{"Falten %1 de %2", {"3", "81"}}), "Falten 3 de 81");
  common::EstableixIdioma(Idioma::En);
  EXPECT_EQ(common::Tx("Text que cap catàleg no té"), "Text que cap catàleg no té");
  EXPECT_EQ(common::Tc("menú", "Text que cap catàleg no té"), "Text que cap catàleg no té");
  common::EstableixIdioma(Idioma::Ca);
}

TEST(TextCatalogueTest, WindowMessagesTakeToolkitAndStandardStrings) {
  EXPECT_EQ(shells::Tq("Text que cap catàleg no té"), QStringLiteral("Text que cap catàleg no té"));
  // Tq takes QString and std::string arguments alike and returns a QString.
  EXPECT_EQ(shells::Tq("%2 de %1", QStringLiteral("N₂O₄"), std::string("3")), QStringLiteral("3 de N₂O₄"));
}

struct CasDocument {
  std::string_view text;
  common::FormaDocument forma;
  std::vector<std::string_view> trossos;
};

TEST(TextCatalogueTest, DocumentsAreCutIntoTheirPieces) {
  using common::FormaDocument;
  // PerLinies trims each line and drops heading and bullet marks, a line of numbers, and an image
  // mark without a caption. PerBlocs keeps a run of lines as one piece, inner breaks included, and
  // an image line ends the piece.
  const CasDocument casos[] = {
      {"# Títol\n## 1. Apartat\nUn paràgraf.\n- Un punt\n\n", FormaDocument::PerLinies,
       {"Títol", "1. Apartat", "Un paràgraf.", "Un punt"}},
      {"  Sagnat  \r\n0,5\t69\t24\nTemps (s)\tN2O4\n", FormaDocument::PerLinies, {"Sagnat", "Temps (s)\tN2O4"}},
      {"[imatge A.png 45%: El peu]\n[imatge B.png]\n", FormaDocument::PerLinies, {"El peu"}},
      {"Arxiu:\n\n-- Obre: \n    un fitxer.\n[imatge A.png]\nFi\n", FormaDocument::PerBlocs,
       {"Arxiu:", "-- Obre: \n    un fitxer.", "Fi"}},
  };
  for (const CasDocument& c : casos) {
    std::vector<std::string_view> trossos;
    for (const common::TrosDocument& t : common::TrossosDocument(c.text, c.forma)) {
      // Each piece is an offset and a length into the original text, so the expected strings are
      // substrings of it.
      trossos.push_back(c.text.substr(t.inici, t.mida));
    }
    EXPECT_EQ(trossos, c.trossos) << c.text;
  }
}

TEST(TextCatalogueTest, DocumentKeepsItsMarksAroundTranslatedPieces) {
  const auto claudators = [](std::string_view s) { return "[" + std::string(s) + "]"; };
  EXPECT_EQ(common::CanviaTrossos("# Títol\n- punt \n[imatge A.png: peu]\n12\n", common::FormaDocument::PerLinies,
                                  claudators),
            "# [Títol]\n- [punt] \n[imatge A.png: [peu]]\n12\n");
}

}  // namespace
