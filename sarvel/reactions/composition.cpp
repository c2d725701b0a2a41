#include "sarvel/reactions/composition.h"

#include <charconv>
#include <string>
#include "sarvel/engine/simulation.h"

namespace sarvel {

namespace {
bool EsDigit(char c) { return c >= '0' && c <= '9'; }

// Characters of a UTF-8 text (what the user sees as its length).
std::size_t Caracters(std::string_view t) {
  std::size_t n = 0;
  for (unsigned char c : t) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}
}  // namespace

double ValorNumeric(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  const std::size_t inici = i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && EsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && EsDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  std::size_t fi = i;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j < t.size() && EsDigit(t[j])) {
      while (j < t.size() && EsDigit(t[j])) ++j;
      fi = j;
    }
  }
  // from_chars reads the C locale's form whatever the user's locale; it takes no '+' and no 'D'.
  std::string numero(t.substr(inici, fi - inici));
  double signe = 1;
  if (numero[0] == '+' || numero[0] == '-') {
    signe = numero[0] == '-' ? -1 : 1;
    numero.erase(0, 1);
  }
  for (char& c : numero) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  double v = 0;
  std::from_chars(numero.data(), numero.data() + numero.size(), v);
  return signe * v;
}

LecturaCaixa LlegeixCaixa(std::string_view text) {
  LecturaCaixa l;
  const double v = (text == "100" || Caracters(text) < 3) ? ValorNumeric(text) : 0.0;
  if (v <= 0 || v > 100) return l;
  l.valor = static_cast<float>(v);
  l.acceptada = true;
  return l;
}

}  // namespace sarvel

// ---- The window's composition steps ---------------------------------------------------------

namespace sarvel {

void Simulation::CanviCaixa(Especie e, std::string text) {
  const auto k = static_cast<std::size_t>(e);
  pantalla.txtEspecie[k] = std::move(text);
  const LecturaCaixa l = LlegeixCaixa(pantalla.txtEspecie[k]);
  Percent[k] = l.valor;
  if (!l.acceptada) {
    // The rejected entry is cleared and counts as 0; the sum is checked again so that the button
    // never stays visible for a sum that is no longer 100.
    pantalla.txtEspecie[k].clear();
    ComprovaSuma();
    return;
  }
  CompoValidada = false;
  ComprovaSuma();
}

void Simulation::ComprovaSuma() {
  const float suma = Percent[B] + Percent[A] + Percent[C] + Percent[D];
  pantalla.cmdValidarVisible = suma == 100 && !CompoValidada;
}

void Simulation::CompoIni() {
  Pantalla& p = pantalla;
  p.frmCompoIniVisible = true;
  p.frmCompoIniEnabled = true;
  p.lblmolarEnabled = true;
  p.especieVisible = {true, true, true, false};
  const Tipus t = TipusActual();
  if (t == Tipus::A2B) p.especieVisible[C] = false;
  if (t == Tipus::ABCD) p.especieVisible[D] = true;
  ComprovaSuma();
  if (CompoValidada) SeleccionaReaccio(Reaccio);
  p.mnuReaccions = false;
  ReprenPresaDades();
}

void Simulation::Validar() {
  pantalla.cmdValidarVisible = false;
  CompoValidada = true;
  CompoIni();
  pantalla.frmCompoIniEnabled = false;
  pantalla.lblmolarEnabled = false;
}

void Simulation::CondiTornar() {
  Pantalla& p = pantalla;
  Reaccio.clear();
  p.mnuAccions = p.mnuEines = p.mnuReaccions = true;
  p.mnuCondicions = false;
  p.frmCompoIniVisible = false;
  NetejaParticules();
  IniciReaccio();
  CompoValidada = false;
  Percent = {};
  p.txtEspecie = {};
}

}  // namespace sarvel
