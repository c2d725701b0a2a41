#pragma once
// The pieces of a document's text that a translator translates: each becomes one entry of the
// catalogue (tools/text_catalogue_gen extracts them into po/documents.pot), and the programs and
// the document builders put each piece's translation in its place.
//
// Two shapes of text:
//  - by lines (the teaching documents, the worked report): every line is a piece, without the
//    blanks around it and without its mark ("# " a title, "## " a heading, "- " a bullet); a
//    picture's line "[imatge NAME.png 45%: caption]" gives its caption only;
//  - by blocks (the help): every run of lines between blank lines is a piece, its lines'
//    indentation included, since a translator sets the lines' breaks; a picture's line
//    "[imatge NAME.png]" ends a block and is no piece.
// A piece with no letter in it (numbers, a table's figures) is not one.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

enum class FormaDocument { PerLinies, PerBlocs };

// A piece, as its place in the text.
struct TrosDocument {
  std::size_t inici;
  std::size_t mida;
};

std::vector<TrosDocument> TrossosDocument(std::string_view text, FormaDocument forma);

// `text` with every piece replaced by `canvia(piece)`; the rest (marks, blanks, line ends) as it was.
std::string CanviaTrossos(std::string_view text, FormaDocument forma,
                          const std::function<std::string(std::string_view)>& canvia);

}  // namespace common
