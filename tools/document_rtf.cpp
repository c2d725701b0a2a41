// Build-time generator: turns a document's text source into the RTF the programs open, each of its
// lines the text catalogue's (common/document_paragraphs.h) in its current language.
//   document-rtf SOURCE.txt OUTPUT.rtf
#include <fstream>
#include <iostream>
#include <sstream>

#include "common/text_catalogue.h"
#include "sarvel/kinetics/report_sheet.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: document-rtf SOURCE.txt OUTPUT.rtf\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "document-rtf: cannot read " << argv[1] << '\n';
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::ofstream out(argv[2], std::ios::binary);
  out << sarvel::DocumentRtf(common::TextDocument(text.str(), common::FormaDocument::PerLinies));
  out.close();
  if (!out) {
    std::cerr << "document-rtf: cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
