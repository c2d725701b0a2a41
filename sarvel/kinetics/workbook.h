#pragma once
// The spreadsheet of a kinetic table: an .xlsx workbook with the sheet "Hoja1", the table from
// cell A3 on (line i of the table in row 2 + i, its TAB fields in columns A, B, C, ...; numbers
// stored as numbers), A2 selected, and a chart of every species' count against time.
#include <string>
#include <string_view>
#include <vector>

namespace sarvel {

// The workbook group of a reaction code: "A2B", "ABC", "AB2C" or "ABCD"; empty for a code
// outside the catalogue.
std::string GrupLlibre(std::string_view codi);

// "DadesCine" + group + ".xlsx".
std::string NomLlibre(std::string_view codi);

// A field of the table as a cell: a number when the whole field reads as one.
struct Cella {
  bool numero = false;
  double valor = 0;
  std::string text;
};

// The table's lines split into fields.
std::vector<std::vector<Cella>> LlegeixTaula(std::string_view textDades);

// Writes the workbook to `path`, replacing it whole: a reader sees the old file or the new one.
// Only a regular file is replaced; anything else at `path` (a link, a device, a FIFO, a folder)
// is refused with "exists and is not a regular file". On failure, false, the cause in `error` as
// one short phrase (the system's words, e.g. "No such file or directory", "Permission denied"),
// and nothing left behind.
// `causa`, when given, gets the cause as an errno value, or common::kNotRegularFile for a name
// taken by something other than a regular file. The library's own messages on standard error
// are kept back while it writes: the caller says the failure once.
bool EscriuLlibre(const std::string& path, std::string_view textDades, std::string_view codi, std::string& error,
                  int* causa = nullptr);

}  // namespace sarvel
