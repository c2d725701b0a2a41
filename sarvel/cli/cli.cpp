#include "sarvel/cli/cli.h"

#include <cerrno>
#include <ostream>
#include <system_error>

#include "common/one_line.h"
#include "common/safe_file.h"
#include "sarvel/kinetics/workbook.h"

namespace sarvel::cli {

namespace {

// Writes `text` whole to `out` and flushes it. A failure is said on `err` in one line, with the
// system's cause when the failing write left one in errno (a full disk, a closed descriptor),
// and gives status 1: a table cut short must not pass for a whole one.
int Escriu(std::ostream& out, std::ostream& err, const std::string& text, const char* que) {
  errno = 0;
  out << text;
  out.flush();
  if (out) return 0;
  const int causa = errno;
  err << "sarvel-cli: cannot write the " << que << " to standard output";
  if (causa != 0) err << ": " << std::error_code(causa, std::generic_category()).message();
  err << '\n';
  return 1;
}

}  // namespace

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Lectura l = LlegeixOpcions(args);
  if (!l.opcions) {
    err << "sarvel-cli: " << l.error << '\n';
    return 2;
  }
  if (l.opcions->ajuda) return Escriu(out, err, Us(), "usage");
  const Opcions& o = *l.opcions;
  const Resultat r = ExecutaExperiment(o, !o.traca.empty());
  for (const std::string& avis : r.avisos) err << "sarvel-cli: " << avis << '\n';
  if (!o.xlsx.empty()) {
    std::string error;
    if (!EscriuLlibre(o.xlsx, r.exportacio, o.definicio.reaccio, error)) {
      err << "sarvel-cli: cannot write the workbook " << common::OneLine(o.xlsx) << ": " << error << '\n';
      return 1;
    }
  }
  if (!o.traca.empty()) {
    std::string error;
    if (!common::WriteFileReplacing(o.traca, r.registre, error)) {
      err << "sarvel-cli: cannot write the trace " << common::OneLine(o.traca) << ": " << error << '\n';
      return 1;
    }
  }
  return Escriu(out, err, r.taula, "table");
}

}  // namespace sarvel::cli
