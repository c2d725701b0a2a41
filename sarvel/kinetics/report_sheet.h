#pragma once
// The lab-report documents as RTF, which every word processor opens: text escaped for RTF, and
// the blank worksheet whose first line is the model's title.
#include <string>
#include <string_view>

namespace sarvel {

// UTF-8 text as RTF text: braces and backslashes escaped, every character beyond ASCII as \uN?.
std::string TextRtf(std::string_view utf8);

// The blank worksheet for the pupil's report, `titol` on its first line.
std::string FitxaRtf(std::string_view titol);

// A whole RTF document from plain text: one paragraph per line, lines starting with "# " as
// headings, empty lines as blank paragraphs, and each run of lines holding TABs as a table whose
// tab stops leave every column room for its widest cell. An A4 page with 2 cm margins, in Catalan.
std::string DocumentRtf(std::string_view text);

}  // namespace sarvel
