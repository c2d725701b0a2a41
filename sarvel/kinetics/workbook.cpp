#include "sarvel/kinetics/workbook.h"

#include <xlsxwriter.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "common/safe_file.h"
#include "common/text_catalogue.h"
#include "sarvel/reactions/catalogue.h"

namespace sarvel {

namespace {

// The sheet's geometry as the spreadsheet measures it, 96 px an inch: a column of the default
// width is 64 px, a row 20 px; a column `w` characters wide is w x 7 + 5 px (7 px the widest
// digit of the default font, 5 px of padding).
constexpr int kColumnaPx = LXW_DEF_COL_WIDTH_PIXELS;
constexpr int kFilaPx = LXW_DEF_ROW_HEIGHT_PIXELS;
// What an A4 landscape page (297 x 210 mm) leaves inside the sheet's default margins (0.7 in
// left and right, 0.75 in top and bottom), px.
constexpr double kAmplePaginaPx = (297 / 25.4 - 2 * 0.7) * 96;   // 987 px
constexpr double kAltPaginaPx = (210 / 25.4 - 2 * 0.75) * 96;    // 650 px
// The chart the library draws at scale 1, px; it is drawn 1.5 times as tall.
constexpr int kGraficaAmplePx = 480, kGraficaAltPx = 288 * 3 / 2;
// The chart's least width, px: narrower, its title no longer fits on one line. A table wider
// than the page then gets the chart at this width, and the fit to the page's width shrinks both.
constexpr int kGraficaAmpleMinPx = 6 * kColumnaPx;

// The program named in the file's properties (docProps/app.xml), where the library writes
// "Microsoft Excel".
constexpr std::string_view kAplicacio = "Sarvel";

int AmpleColumnaPx(double caracters) { return static_cast<int>(caracters * 7 + 0.5) + 5; }

// The characters of a UTF-8 text (its bytes but the continuation bytes).
std::size_t Caracters(std::string_view t) {
  return static_cast<std::size_t>(std::count_if(t.begin(), t.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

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


// The zip archive the library leaves, read and rewritten with one member replaced: enough of the
// format (PKWARE APPNOTE 4.3/4.4) for what the library writes, members without data descriptors
// and without zip64, which it uses only for files past 4 GiB.
std::uint32_t Llegeix(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
  return v;
}

void Posa(std::string& b, std::size_t at, std::uint32_t v, int bytes) {
  for (int k = 0; k < bytes; ++k) b[at + static_cast<std::size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

// A deflated member's text; nothing when it does not inflate to `mida` bytes.
std::optional<std::string> Infla(std::string_view dades, std::uint32_t mida) {
  std::string text(mida, '\0');
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dades.data()));
  z.avail_in = static_cast<uInt>(dades.size());
  z.next_out = reinterpret_cast<Bytef*>(text.data());
  z.avail_out = static_cast<uInt>(text.size());
  const int r = inflate(&z, Z_FINISH);
  const bool ok = r == Z_STREAM_END && z.total_out == mida;
  inflateEnd(&z);
  if (!ok) return std::nullopt;
  return text;
}

// The archive with its member `nom` passed through `canvia` and stored uncompressed (a member
// of a few hundred bytes); nothing when the archive is not of the plain kind above.
std::optional<std::string> CanviaMembre(const std::string& zip, std::string_view nom,
                                        const std::function<std::string(std::string)>& canvia) {
  constexpr std::uint32_t kLocal = 0x04034b50, kCentral = 0x02014b50, kFinal = 0x06054b50;
  if (zip.size() < 22) return std::nullopt;
  const std::size_t fi = zip.rfind(std::string("PK\x05\x06", 4));
  if (fi == std::string::npos || fi + 22 > zip.size() || Llegeix(zip, fi, 4) != kFinal) return std::nullopt;
  const std::uint32_t membres = Llegeix(zip, fi + 10, 2);
  std::size_t c = Llegeix(zip, fi + 16, 4);
  std::string locals, centrals;
  for (std::uint32_t m = 0; m < membres; ++m) {
    if (c + 46 > fi || Llegeix(zip, c, 4) != kCentral) return std::nullopt;
    const std::uint32_t senyals = Llegeix(zip, c + 8, 2), metode = Llegeix(zip, c + 10, 2);
    const std::uint32_t comprimit = Llegeix(zip, c + 20, 4), mida = Llegeix(zip, c + 24, 4);
    const std::uint32_t n = Llegeix(zip, c + 28, 2), extra = Llegeix(zip, c + 30, 2), comentari = Llegeix(zip, c + 32, 2);
    const std::size_t local = Llegeix(zip, c + 42, 4);
    const std::size_t llarg = 46 + n + extra + comentari;
    if ((senyals & 0x0008) != 0 || comprimit == 0xFFFFFFFF || mida == 0xFFFFFFFF || c + llarg > fi) return std::nullopt;
    if (local + 30 > zip.size() || Llegeix(zip, local, 4) != kLocal) return std::nullopt;
    const std::size_t dades = local + 30 + Llegeix(zip, local + 26, 2) + Llegeix(zip, local + 28, 2);
    if (dades + comprimit > zip.size()) return std::nullopt;
    std::string central = zip.substr(c, llarg);
    Posa(central, 42, static_cast<std::uint32_t>(locals.size()), 4);
    if (zip.compare(c + 46, n, nom) == 0 && n == nom.size()) {
      const std::string_view original(zip.data() + dades, comprimit);
      std::optional<std::string> text = metode == 0 ? std::optional<std::string>(std::string(original))
                                        : metode == 8 ? Infla(original, mida)
                                                      : std::nullopt;
      if (!text) return std::nullopt;
      const std::string nou = canvia(std::move(*text));
      const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(nou.data()),
                                                        static_cast<uInt>(nou.size())));
      // The local header as the central one says: stored, its sizes and CRC, no extra field.
      std::string capcalera = zip.substr(local, 30);
      Posa(capcalera, 8, 0, 2);
      Posa(capcalera, 14, crc, 4);
      Posa(capcalera, 18, static_cast<std::uint32_t>(nou.size()), 4);
      Posa(capcalera, 22, static_cast<std::uint32_t>(nou.size()), 4);
      Posa(capcalera, 28, 0, 2);
      locals += capcalera;
      locals.append(nom);
      locals += nou;
      Posa(central, 10, 0, 2);
      Posa(central, 16, crc, 4);
      Posa(central, 20, static_cast<std::uint32_t>(nou.size()), 4);
      Posa(central, 24, static_cast<std::uint32_t>(nou.size()), 4);
    } else {
      locals.append(zip, local, dades + comprimit - local);
    }
    centrals += central;
    c += llarg;
  }
  std::string cua = zip.substr(fi);
  Posa(cua, 12, static_cast<std::uint32_t>(centrals.size()), 4);
  Posa(cua, 16, static_cast<std::uint32_t>(locals.size()), 4);
  std::string sortida = std::move(locals);
  sortida += centrals;
  sortida += cua;
  return sortida;
}

// Names this program as the workbook's maker in the file the library has written at `fitxer`
// (in the private folder: nobody else writes there). False with errno set when the file cannot
// be read or written again; a file of another make is left as it is.
bool PosaAplicacio(const std::string& fitxer) {
  std::string zip;
  {
    const int fd = ::open(fitxer.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char bloc[65536];
    ssize_t n = 0;
    while ((n = ::read(fd, bloc, sizeof bloc)) > 0) zip.append(bloc, static_cast<std::size_t>(n));
    const int err = errno;
    ::close(fd);
    if (n < 0) {
      errno = err;
      return false;
    }
  }
  const auto nou = CanviaMembre(zip, "docProps/app.xml", [](std::string xml) {
    const std::string obre = "<Application>", tanca = "</Application>";
    const std::size_t a = xml.find(obre);
    const std::size_t b = a == std::string::npos ? a : xml.find(tanca, a);
    if (b != std::string::npos) xml.replace(a + obre.size(), b - a - obre.size(), kAplicacio);
    return xml;
  });
  if (!nou) return true;
  const int fd = ::open(fitxer.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return false;
  for (std::size_t fet = 0; fet < nou->size();) {
    const ssize_t n = ::write(fd, nou->data() + fet, nou->size() - fet);
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      errno = err;
      return false;
    }
    fet += static_cast<std::size_t>(n);
  }
  return ::close(fd) == 0;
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

  // A column holding text wider than the default (a note such as "T =  348.15 K") is made as
  // wide as its widest text, so the text shows whole beside the next column's cells. The title,
  // alone on its line, runs on over the empty cells after it.
  std::vector<std::size_t> caracters;
  for (std::size_t i = 1; i < files.size(); ++i) {
    if (files[i].size() > caracters.size()) caracters.resize(files[i].size(), 0);
    for (std::size_t k = 0; k < files[i].size(); ++k) {
      if (!files[i][k].numero) caracters[k] = std::max(caracters[k], Caracters(files[i][k].text));
    }
  }
  if (!files.empty() && caracters.empty()) caracters.resize(1, 0);
  int amplePx = 0;   // the table's width
  for (std::size_t k = 0; k < caracters.size(); ++k) {
    const double ample = static_cast<double>(caracters[k]) + 1;
    if (ample > LXW_DEF_COL_WIDTH) {
      const auto columna = static_cast<lxw_col_t>(k);
      worksheet_set_column(full, columna, columna, ample, nullptr);
      amplePx += AmpleColumnaPx(ample);
    } else {
      amplePx += kColumnaPx;
    }
  }

  // Printed on A4 landscape, one page wide, as many pages tall as the table takes.
  worksheet_set_paper(full, 9);
  worksheet_set_landscape(full);
  worksheet_fit_to_pages(full, 1, 0);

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
    chart_title_set_name(grafica, common::Tx("Nombre de partícules en funció del temps (segons)").c_str());
    chart_axis_set_name(grafica->x_axis, common::Tx("Temps (s)").c_str());
    chart_axis_set_name(grafica->y_axis, common::Tx("Nombre de partícules").c_str());
    chart_show_blanks_as(grafica, LXW_CHART_BLANKS_AS_CONNECTED);
    // Beside the table, from its first line, in the columns after the table's last one, as
    // wide as the page leaves in whole columns and no taller than the page: table and chart
    // print together at full size on the first page, and the chart never splits over two.
    const auto primeraColumna = static_cast<lxw_col_t>(caracters.size() + 1);
    const int lliure = static_cast<int>(kAmplePaginaPx) - amplePx - kColumnaPx;
    const int columnes = std::max(lliure, kGraficaAmpleMinPx) / kColumnaPx;
    lxw_chart_options opcions{};
    opcions.x_scale = static_cast<double>(columnes * kColumnaPx) / kGraficaAmplePx;
    opcions.y_scale = static_cast<double>(kGraficaAltPx) / 288;
    worksheet_insert_chart_opt(full, 2, primeraColumna, grafica, &opcions);
    // What prints: the table's lines and the chart's columns and rows.
    const auto darreraColumna = static_cast<lxw_col_t>(primeraColumna + columnes - 1);
    const auto filesGrafica = static_cast<lxw_row_t>((kGraficaAltPx + kFilaPx - 1) / kFilaPx);
    const lxw_row_t darreraFila = std::max<lxw_row_t>(FilaDeLinia(files.size()) - 1, 2 + filesGrafica);
    worksheet_print_area(full, 0, 0, darreraFila, darreraColumna);
    static_assert(3 * kFilaPx + kGraficaAltPx <= kAltPaginaPx, "the chart fits under the page's first lines");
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
  if (!PosaAplicacio(carpeta.Fitxer())) {
    if (CausaDeFitxer(errno)) return falla(errno);
    return falla(EIO);
  }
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
