#include "sarvel/kinetics/workbook.h"

#include <xlsxwriter.h>

#include <charconv>
#include <cstdio>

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

bool EscriuLlibre(const std::string& path, std::string_view textDades, std::string_view codi, std::string& error) {
  const std::string temporal = path + ".part";
  lxw_workbook* llibre = workbook_new(temporal.c_str());
  if (llibre == nullptr) {
    error = "cannot create " + temporal;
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

  const lxw_error resultat = workbook_close(llibre);
  if (resultat != LXW_NO_ERROR) {
    error = lxw_strerror(resultat);
    std::remove(temporal.c_str());
    return false;
  }
  if (std::rename(temporal.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path;
    std::remove(temporal.c_str());
    return false;
  }
  return true;
}

}  // namespace sarvel
