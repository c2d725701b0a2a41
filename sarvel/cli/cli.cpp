#include "sarvel/cli/cli.h"

#include <cerrno>
#include <ostream>
#include <system_error>

#include "common/one_line.h"
#include "common/safe_file.h"
#include "common/text_catalogue.h"
#include "sarvel/kinetics/workbook.h"

namespace sarvel::cli {

namespace {

// Writes `text` whole to `out` and flushes it. A failure is said on `err` in one line, with the
// system's cause when the failing write left one in errno (a full disk, a closed descriptor),
// and gives status 1: a table cut short must not pass for a whole one. `fallada` says what could
// not be written.
int Escriu(std::ostream& out, std::ostream& err, const std::string& text, const std::string& fallada) {
  errno = 0;
  out << text;
  out.flush();
  if (out) return 0;
  const int causa = errno;
  err << "sarvel-cli: "
      // TRANSLATORS: %1 says what could not be written, %2 is the system's cause.
      << (causa == 0 ? fallada : common::Tf("%1: %2", fallada, std::error_code(causa, std::generic_category()).message()))
      << '\n';
  return 1;
}

}  // namespace

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Lectura l = LlegeixOpcions(args);
  if (!l.opcions) {
    err << "sarvel-cli: " << l.error << '\n';
    return 2;
  }
  if (l.opcions->ajuda) return Escriu(out, err, Us(), common::Tx("cannot write the usage to standard output"));
  const Opcions& o = *l.opcions;
  const Resultat r = ExecutaExperiment(o, !o.traca.empty());
  for (const std::string& avis : r.avisos) err << "sarvel-cli: " << avis << '\n';
  if (!o.xlsx.empty()) {
    std::string error;
    if (!EscriuLlibre(o.xlsx, r.exportacio, o.definicio.reaccio, error)) {
      err << "sarvel-cli: " << common::Tf("cannot write the workbook %1: %2", common::OneLine(o.xlsx), error) << '\n';
      return 1;
    }
  }
  if (!o.traca.empty()) {
    std::string error;
    if (!common::WriteFileReplacing(o.traca, r.registre, error)) {
      err << "sarvel-cli: " << common::Tf("cannot write the trace %1: %2", common::OneLine(o.traca), error) << '\n';
      return 1;
    }
  }
  return Escriu(out, err, r.taula, common::Tx("cannot write the table to standard output"));
}

}  // namespace sarvel::cli
