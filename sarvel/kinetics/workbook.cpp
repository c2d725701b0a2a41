#include "sarvel/kinetics/workbook.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "common/safe_file.h"
#include "sarvel/reactions/catalogue.h"

namespace sarvel {

namespace {

constexpr const char* kTitolGrafica = "Nombre de partícules en funció del temps (segons)";

// Rows of the sheet (0-based): line i of the table (from 1) lands in row 2 + i (from 1).
lxw_row_t FilaDeLinia(std::size_t linia) { return static_cast<lxw_row_t>(linia + 2); }

Cella LlegeixCella(std::string_view camp) {
  Cella c;
  c.text = std::string(camp);
  std::string_view t = camp;
  if (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  if (t.empty()) return c;
  double v = 0;
  const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec == std::errc() && p == t.data() + t.size()) {
    c.numero = true;
    c.valor = v;
  }
  return c;
}

// The system's own words for an errno value.
std::string Causa(int err) { return std::error_code(err, std::generic_category()).message(); }

// The library's description of one of its errors, without the guess some of them add
// ("Usually a permissions error."): its first sentence, without the full stop.
std::string CausaDeLaLlibreria(lxw_error e) {
  std::string text = lxw_strerror(e);
  if (const std::size_t punt = text.find(". "); punt != std::string::npos) text.resize(punt);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// The library writes only to a file it opens by name, following links. So it writes inside a
// folder made here, fresh, beside the target, with mode 0700: nobody else can plant anything in
// it, and the finished file is renamed over the target within one file system. The folder and
// whatever is left in it go when this goes, on every path.
class CarpetaPrivada {
 public:
  CarpetaPrivada() = default;
  CarpetaPrivada(const CarpetaPrivada&) = delete;
  CarpetaPrivada& operator=(const CarpetaPrivada&) = delete;
  ~CarpetaPrivada() {
    if (carpeta_.empty()) return;
    ::unlink(fitxer_.c_str());
    ::rmdir(carpeta_.c_str());
  }

  // Makes the folder beside `desti` and an empty file in it for the library; false with errno
  // set when either cannot be made (a missing folder, no permission, no space).
  bool Crea(const std::filesystem::path& desti) {
    std::string plantilla = (desti.parent_path() / ".xlsx-XXXXXX").string();
    if (::mkdtemp(plantilla.data()) == nullptr) return false;
    carpeta_ = plantilla;
    fitxer_ = carpeta_ + "/llibre.xlsx";
    // Made here rather than by the library, so a failure has its real cause and the file has
    // the mode of any new file of the user's (0666 less the umask); the library then opens it
    // for writing and keeps that mode.
    const int fd = ::open(fitxer_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  }

  const std::string& Fitxer() const { return fitxer_; }

 private:
  std::string carpeta_, fitxer_;
};

// While one lives, the process's standard error goes nowhere: the library prints its own lines
// about a failure there, and the caller says it once, with its cause.
class StderrSilenciat {
 public:
  StderrSilenciat() {
    std::fflush(stderr);
    guardat_ = ::dup(STDERR_FILENO);
    const int buit = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (guardat_ >= 0 && buit >= 0) ::dup2(buit, STDERR_FILENO);
    if (buit >= 0) ::close(buit);
  }
  StderrSilenciat(const StderrSilenciat&) = delete;
  StderrSilenciat& operator=(const StderrSilenciat&) = delete;
  ~StderrSilenciat() {
    if (guardat_ < 0) return;
    const int err = errno;
    std::fflush(stderr);
    ::dup2(guardat_, STDERR_FILENO);
    ::close(guardat_);
    errno = err;
  }

 private:
  int guardat_ = -1;
};

// Whether an errno value left by a failed write says why the file could not be written.
bool CausaDeFitxer(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EIO:
    case EACCES:
    case EPERM:
    case EROFS: return true;
    default: return false;
  }
}

// Puts the finished file on disk before it takes the target's name, so a crash leaves the old
// workbook or the new one, never an empty one.
bool Sincronitza(const std::string& fitxer) {
  const int fd = ::open(fitxer.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  const int err = errno;
  ::close(fd);
  errno = err;
  return ok;
}

}  // namespace

std::string GrupLlibre(std::string_view codi) {
  switch (TipusDe(codi)) {
    case Tipus::A2B: return "A2B";
    case Tipus::ABC: return "ABC";
    case Tipus::AB2C: return "AB2C";
    case Tipus::ABCD: return "ABCD";
    case Tipus::AB:
    case Tipus::Cap: break;
  }
  return "";
}

std::string NomLlibre(std::string_view codi) { return "DadesCine" + GrupLlibre(codi) + ".xlsx"; }

std::vector<std::vector<Cella>> LlegeixTaula(std::string_view text) {
  std::vector<std::vector<Cella>> files;
  std::size_t inici = 0;
  while (inici < text.size()) {
    std::size_t fi = text.find("\r\n", inici);
    if (fi == std::string_view::npos) fi = text.size();
    const std::string_view linia = text.substr(inici, fi - inici);
    std::vector<Cella> camps;
    std::size_t c = 0;
    while (true) {
      const std::size_t tab = linia.find('\t', c);
      camps.push_back(LlegeixCella(linia.substr(c, tab == std::string_view::npos ? linia.npos : tab - c)));
      if (tab == std::string_view::npos) break;
      c = tab + 1;
    }
    files.push_back(std::move(camps));
    inici = fi + 2;
  }
  return files;
}

namespace {

bool Escriu(const std::string& path, std::string_view textDades, std::string_view codi, std::string& error, int& err) {
  auto falla = [&](int e) {
    err = e;
    error = Causa(e);
    return false;
  };
  if (path.empty()) return falla(ENOENT);
  // Only a regular file is replaced: a link is not written through nor replaced, and a device,
  // FIFO or folder under the name is left alone.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      err = common::kNotRegularFile;
      error = "exists and is not a regular file";
      return false;
    }
  } else if (errno != ENOENT) {
    return falla(errno);
  }
  // Made before the library runs, so the usual failures (a missing folder, no permission) are
  // reported once, with their cause, and the library never prints its own line about them.
  CarpetaPrivada carpeta;
  if (!carpeta.Crea(path)) return falla(errno);
  // The library prints a line of its own on standard error for any failure from here on.
  StderrSilenciat silenci;
  lxw_workbook* llibre = workbook_new(carpeta.Fitxer().c_str());
  if (llibre == nullptr) {
    err = ENOMEM;
    error = CausaDeLaLlibreria(LXW_ERROR_MEMORY_MALLOC_FAILED);
    return false;
  }
  lxw_worksheet* full = workbook_add_worksheet(llibre, "Hoja1");

  const auto files = LlegeixTaula(textDades);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const lxw_row_t fila = FilaDeLinia(i + 1) - 1;
    for (std::size_t k = 0; k < files[i].size(); ++k) {
      const Cella& c = files[i][k];
      const auto columna = static_cast<lxw_col_t>(k);
      if (c.numero) {
        worksheet_write_number(full, fila, columna, c.valor, nullptr);
      } else if (!c.text.empty()) {
        worksheet_write_string(full, fila, columna, c.text.c_str(), nullptr);
      }
    }
  }
  worksheet_set_selection(full, 1, 0, 1, 0);

  // The chart: one series per species column, the counts against the time column of the data
  // rows (the rows whose first field is a number; "K = " notes in between stay blank there).
  const int especies = NombreEspecies(TipusDe(codi));
  std::size_t primera = 0, darrera = 0;
  for (std::size_t i = 2; i < files.size(); ++i) {
    if (!files[i].empty() && files[i][0].numero) {
      if (primera == 0) primera = i;
      darrera = i;
    }
  }
  if (especies > 0 && primera > 0 && files.size() > 1) {
    lxw_chart* grafica = workbook_add_chart(llibre, LXW_CHART_SCATTER_STRAIGHT);
    const lxw_row_t r0 = FilaDeLinia(primera + 1) - 1, r1 = FilaDeLinia(darrera + 1) - 1;
    const lxw_row_t capcalera = FilaDeLinia(2) - 1;
    for (int e = 0; e < especies; ++e) {
      lxw_chart_series* serie = chart_add_series(grafica, nullptr, nullptr);
      const auto columna = static_cast<lxw_col_t>(e + 1);
      chart_series_set_categories(serie, "Hoja1", r0, 0, r1, 0);
      chart_series_set_values(serie, "Hoja1", r0, columna, r1, columna);
      chart_series_set_name_range(serie, "Hoja1", capcalera, columna);
    }
    chart_title_set_name(grafica, kTitolGrafica);
    chart_axis_set_name(grafica->x_axis, "Temps (s)");
    chart_axis_set_name(grafica->y_axis, "Nombre de partícules");
    chart_show_blanks_as(grafica, LXW_CHART_BLANKS_AS_CONNECTED);
    lxw_chart_options opcions{};
    opcions.x_scale = 1.5;
    opcions.y_scale = 1.5;
    worksheet_insert_chart_opt(full, 2, 7, grafica, &opcions);
  }

  errno = 0;
  const lxw_error resultat = workbook_close(llibre);
  if (resultat != LXW_NO_ERROR) {
    // A full disk shows in the library's result only as a failed file operation; the system's
    // cause, when the failing write left one, says more.
    if (CausaDeFitxer(errno)) return falla(errno);
    err = EIO;
    error = CausaDeLaLlibreria(resultat);
    return false;
  }
  // rename() replaces the name without following it: a link planted there since the check
  // above is replaced, never written through.
  if (!Sincronitza(carpeta.Fitxer()) || ::rename(carpeta.Fitxer().c_str(), path.c_str()) != 0) return falla(errno);
  return true;
}

}  // namespace

bool EscriuLlibre(const std::string& path, std::string_view textDades, std::string_view codi, std::string& error,
                  int* causa) {
  int err = 0;
  const bool ok = Escriu(path, textDades, codi, error, err);
  if (causa != nullptr) *causa = ok ? 0 : err;
  return ok;
}

}  // namespace sarvel
