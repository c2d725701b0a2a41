/*
 * Splits a document's text into translatable pieces, each an offset and length into the original
 * text: one per line with marks and picture syntax stripped, or one per run of non-blank lines.
 * CanviaTrossos relies on the pieces coming out in increasing order without overlap when it copies
 * the text between them.
 */
#include "common/document_paragraphs.h"

namespace common {

namespace {

constexpr std::string_view kBlancs = " \t\r";

bool TeLletra(std::string_view s) {
  for (char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Any byte of a multibyte UTF-8 character counts: the sources' letters beyond ASCII (à, ç, ·).
    if (u >= 0x80 || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) return true;
  }
  return false;
}

bool ComencaPer(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A picture's line: "[imatge NAME.png]" or "[imatge NAME.png 45%: caption]", already trimmed.
bool EsImatge(std::string_view linia) { return ComencaPer(linia, "[imatge ") && linia.back() == ']'; }

// The lines of `text`, each as [start, end) without its '\n'.
template <typename Fer>
void PerCadaLinia(std::string_view text, Fer fer) {
  // A last line without '\n' still counts; a trailing '\n' adds no empty line, since inici then
  // equals the size.
  for (std::size_t inici = 0; inici < text.size();) {
    std::size_t fi = text.find('\n', inici);
    if (fi == std::string_view::npos) fi = text.size();
    fer(inici, fi);
    inici = fi + 1;
  }
}

void PerLinies(std::string_view text, std::vector<TrosDocument>& trossos) {
  PerCadaLinia(text, [&](std::size_t inici, std::size_t fi) {
    std::string_view linia = text.substr(inici, fi - inici);
    const std::size_t primer = linia.find_first_not_of(kBlancs);
    if (primer == std::string_view::npos) return;
    linia = linia.substr(primer, linia.find_last_not_of(kBlancs) + 1 - primer);
    // desde keeps the piece's offset in the whole text while linia is cut down, so trimming and
    // stripping marks never lose its place.
    std::size_t desde = inici + primer;
    if (EsImatge(linia)) {
      const std::size_t dosPunts = linia.find(':');
      // A picture with no colon has no caption and gives nothing, as does one whose colon is
      // followed only by blanks and the bracket; "[imatge a.png: Foc]" gives "Foc".
      if (dosPunts == std::string_view::npos) return;
      std::size_t peu = linia.find_first_not_of(kBlancs, dosPunts + 1);
      if (peu == std::string_view::npos || peu >= linia.size() - 1) return;
      desde += peu;
      linia = linia.substr(peu, linia.size() - 1 - peu);
    } else {
      // Only the first matching mark is removed; a mark followed only by blanks gives no piece.
      for (std::string_view marca : {"## ", "# ", "- "}) {
        if (!ComencaPer(linia, marca)) continue;
        const std::size_t resta = linia.find_first_not_of(kBlancs, marca.size());
        if (resta == std::string_view::npos) return;
        desde += resta;
        linia = linia.substr(resta);
        break;
      }
    }
    if (TeLletra(linia)) trossos.push_back({desde, linia.size()});
  });
}

void PerBlocs(std::string_view text, std::vector<TrosDocument>& trossos) {
  std::size_t inici = 0, fi = 0;
  bool obert = false;
  // inici and fi carry the open block across lines; tanca emits it once a blank line, a picture
  // line or the end closes it.
  auto tanca = [&] {
    if (obert && TeLletra(text.substr(inici, fi - inici))) trossos.push_back({inici, fi - inici});
    obert = false;
  };
  PerCadaLinia(text, [&](std::size_t a, std::size_t b) {
    std::string_view linia = text.substr(a, b - a);
    const std::size_t primer = linia.find_first_not_of(kBlancs);
    if (primer == std::string_view::npos ||
        EsImatge(linia.substr(primer, linia.find_last_not_of(kBlancs) + 1 - primer))) {
      tanca();
      return;
    }
    // The block starts at its first line's start, indentation included, so the lines stay as the
    // translator set them.
    if (!obert) inici = a;
    obert = true;
    // A block ends at its last line's last letter or sign, a carriage return or blanks after it
    // being the file's, not the text's.
    fi = a + linia.find_last_not_of(kBlancs) + 1;
  });
  tanca();
}

}  // namespace

std::vector<TrosDocument> TrossosDocument(std::string_view text, FormaDocument forma) {
  std::vector<TrosDocument> trossos;
  if (forma == FormaDocument::PerLinies) {
    PerLinies(text, trossos);
  } else {
    PerBlocs(text, trossos);
  }
  return trossos;
}

std::string CanviaTrossos(std::string_view text, FormaDocument forma,
                          const std::function<std::string(std::string_view)>& canvia) {
  std::string out;
  out.reserve(text.size());
  // fet is the end of the last piece copied; the text before each piece is copied unchanged.
  std::size_t fet = 0;
  for (const TrosDocument& t : TrossosDocument(text, forma)) {
    out.append(text.substr(fet, t.inici - fet));
    out += canvia(text.substr(t.inici, t.mida));
    fet = t.inici + t.mida;
  }
  out.append(text.substr(fet));
  return out;
}

}  // namespace common
