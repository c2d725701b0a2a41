// The model as the browser page sees it (web/src/model.d.ts): a session on a virtual clock that
// its timer's pace drives, and sarvel-cli's run. Every answer is a plain JavaScript object, so
// the page reads its fields directly; lengths are twips of the box picture, colours 0xRRGGBB.
// Every text the page shows is in the current language of the text catalogue, the page's own
// texts included (TextsPagina).
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/clock.h"
#include "common/number_chars.h"
#include "common/random_source.h"
#include "common/text_catalogue.h"
#include "sarvel/cli/experiment.h"
#include "sarvel/engine/box_geometry.h"
#include "sarvel/engine/pace.h"
#include "sarvel/engine/particle_engine.h"
#include "sarvel/kinetics/reaction_rates.h"
#include "sarvel/reactions/catalogue.h"
#include "sarvel/reactions/quotient.h"
#include "sarvel/session/actions.h"
#include "sarvel/session/box_caption.h"
#include "sarvel/session/demonstration.h"
#include "sarvel/session/simulation.h"
#include "sarvel/visuals/box_drawing.h"
#include "sarvel/visuals/box_picture.h"
#include "sarvel/visuals/particle_view.h"

// The help text, generated from assets/Ajuda.txt by the build (web/wasm/CMakeLists.txt).
extern const char kTextAjuda[];

// The particles' objects made from their fields, 7 numbers each (left, top, width, height, fill,
// border, borderWidth), in one call.
EM_JS(emscripten::EM_VAL, ObjectesParticules, (const double* camps, int n), {
  const a = new Array(n);
  for (let i = 0, j = camps >> 3; i < n; ++i, j += 7) {
    a[i] = {left: HEAPF64[j], top: HEAPF64[j + 1], width: HEAPF64[j + 2], height: HEAPF64[j + 3],
            fill: HEAPF64[j + 4], border: HEAPF64[j + 5], borderWidth: HEAPF64[j + 6]};
  }
  return Emval.toHandle(a);
});

namespace {

using emscripten::val;

// The virtual clock starts at 01:00, as sarvel-cli's does: far from midnight, with a fine float
// resolution.
constexpr double kRellotgeInicial = 3600;
constexpr int kNombrePredet = 81;

unsigned Color(sarvel::Rgb c) { return (unsigned{c.r} << 16) | (unsigned{c.g} << 8) | unsigned{c.b}; }

val Text(std::string_view s) { return val(std::string(s)); }

// A text of the model's tables in the current language; an empty one stays empty.
val Traduit(std::string_view s) { return val(s.empty() ? std::string() : common::Tx(s)); }

// The page's own texts (web/static/index.html's elements marked data-t, web/src/*.ts's T and Tf),
// by their Catalan wording; web/tests/page_texts.mjs checks that the page uses these and no other.
constexpr std::string_view kTextsPagina[] = {
    common::Tn("Sarvel — Equilibri químic en fase gasosa"),
    common::Tn("Simulació de l'equilibri químic en fase gasosa"),
    common::Tn("Menús"),
    common::Tn("La caixa amb les partícules"),
    common::Tn("Constant d'equilibri"),
    common::Tn("Gràfica"),
    common::Tn("Quantitats"),
    common::Tn("Velocitats"),
    common::Tn("Pertorbacions"),
    common::Tn("Copiar la taula"),
    common::Tn("Desar (.txt)"),
    common::Tn("Desar (.csv)"),
    common::Tn("Composició inicial"),
    common::Tn("% molar (nombres enters)"),
    common::Tn("Validar dades"),
    common::Tn("Tempus fugit"),
    common::Tn("Tancar"),
    common::Tn("Inicia o atura el cronòmetre"),
    common::Tn(" Minuts     Segons"),
    common::Tn("ràpid"),
    common::Tn("lent"),
    common::Tn("Velocitat del procés"),
    common::Tn("Taula copiada al porta-retalls."),
    common::Tn("No s'ha pogut copiar la taula."),
    common::Tn("Model"),
    // TRANSLATORS: %1 is the browser's own message, as it gives it.
    common::Tn("No s'ha pogut iniciar la simulació: %1"),
    common::Tn("Temps (s)"),
    common::Tn("Nombre de partícules"),
    common::Tn("Q i K (escala logarítmica)"),
    common::Tn("v directa"),
    common::Tn("v inversa"),
    common::Tn("Reaccions per segon (s⁻¹)"),
};

template <typename T, std::size_t N>
val Llista(const std::array<T, N>& items) {
  val a = val::array();
  for (const T& x : items) a.call<void>("push", x);
  return a;
}

val Llista(const std::vector<std::string>& items) {
  val a = val::array();
  for (const std::string& x : items) a.call<void>("push", x);
  return a;
}

// A polygon as the page draws it: [x0, y0, x1, y1, …].
template <typename Punts>
val Poligon(const Punts& punts) {
  val a = val::array();
  for (const sarvel::PuntCaixa& p : punts) {
    a.call<void>("push", p.x);
    a.call<void>("push", p.y);
  }
  return a;
}

// The seed as the page gives it: the decimal text of a whole number from 0 to 2^64 - 1 (the
// address's --seed as LlegeixRun read it, or a random one); any other text is 0.
std::uint64_t Llavor(const std::string& text) {
  std::uint64_t llavor = 0;
  const char* fi = text.data() + text.size();
  const auto [p, ec] = common::FromChars(text.data(), fi, llavor);
  return ec == std::errc() && p == fi ? llavor : 0;
}

// sarvel-cli's reading of a page address's options, given as its command line.
sarvel::cli::Lectura LlegeixArgs(const val& args) {
  return sarvel::cli::LlegeixOpcions(emscripten::vecFromJSArray<std::string>(args));
}

class Sessio {
 public:
  explicit Sessio(const std::string& llavor) : atzar_(Llavor(llavor)) { sim_.CarregaFinestra(kNombrePredet); }

  // The run of a page address's options (sarvel-cli's command line), started as sarvel-cli starts
  // it, its disturbances scheduled at their run times. Empty when it started; otherwise the
  // message sarvel-cli prints, and nothing has changed.
  std::string IniciaRun(const val& args) {
    const sarvel::cli::Lectura l = LlegeixArgs(args);
    if (!l.opcions) return "sarvel-cli: " + l.error;
    const std::string rao = sim_.Inicia(l.opcions->definicio);
    if (!rao.empty()) return "sarvel-cli: " + rao;
    sim_.PrenDadesCada(l.opcions->mostra);
    calendari_.emplace(l.opcions->pertorbacions);
    return {};
  }
  // The scheduled disturbances due by the run's present time, carried out just before a tick;
  // what stopped any of them, as sarvel-cli says it.
  val AplicaPertorbacions() {
    std::vector<std::string> avisos;
    if (calendari_ && sim_.RunEnMarxa()) {
      for (const std::string& a : calendari_->Aplica(sim_, sim_.TempsRun())) avisos.push_back("sarvel-cli: " + a);
    }
    return Llista(avisos);
  }
  bool PertorbacionsPendents() const { return calendari_ && !calendari_->Acabat(); }

  // The page's real time `araMs` (performance.now(), ms). While the model's timer is stopped the
  // clock follows it (the stopwatch runs on it); while the timer runs the clock moves with the
  // ticks only (AvancaAlTick), so a run is the same whatever the page's frame rate.
  void AlDia(double araMs) {
    const double ara = araMs / 1000;
    if (realS_ && ara > *realS_ && !sim_.EstatPantalla().tmrRellotge) rellotge_.Advance(ara - *realS_);
    realS_ = ara;
  }

  // The page's timer follows the model's: its pace starts again at the page's real time `araMs`
  // when the model's timer starts or asks for another interval. Whether the timer runs.
  bool SegueixRitme(double araMs) {
    const sarvel::Pantalla& p = sim_.EstatPantalla();
    if (p.tmrRellotge && !ritmeEnMarxa_) ritme_.Inicia(araMs / 1000, p.intervalRellotge, rellotge_.Now());
    if (p.tmrRellotge && ritmeEnMarxa_) ritme_.Segueix(araMs / 1000, p.intervalRellotge, rellotge_.Now());
    ritmeEnMarxa_ = p.tmrRellotge;
    return ritmeEnMarxa_;
  }
  // The ticks due at the page's real time `araMs`.
  int TicksDeguts(double araMs) { return ritmeEnMarxa_ ? ritme_.Deguts(araMs / 1000) : 0; }
  // Before a tick: the clock one period further than at the last one.
  void AvancaAlTick() { rellotge_.Set(ritme_.SeguentTick()); }
  void Tick() { sim_.Tick(); }

  void CommutaCongelat() { sim_.CommutaCongelat(); }
  bool SeleccionaReaccio(const std::string& codi) { return sim_.SeleccionaReaccio(codi); }
  void ObreComposicio() { sim_.ObreComposicio(); }
  void CanviaPercentatge(int especie, const std::string& text) {
    if (EsEspecie(especie)) sim_.CanviaPercentatge(static_cast<sarvel::Especie>(especie), text);
  }
  void ValidaComposicio() { sim_.ValidaComposicio(); }
  void MouBarraK(int valor) { sim_.MouBarraK(valor); }
  void ClickIniciCrono() { sim_.ClickIniciCrono(); }
  void TickCrono() { sim_.TickCrono(); }
  void ClickTancarCrono() { sim_.ClickTancarCrono(); }
  void MouBarraVelocitat(int valor) { sim_.MouBarraVelocitat(valor); }
  void MarcaA(float x, float y) { sim_.MarcaA(x, y); }
  // An item the model carries out (an index into Accions()); any other number does nothing.
  std::string Executa(int accio) {
    if (accio < 0 || accio >= static_cast<int>(sarvel::kNombreAccions)) return {};
    const sarvel::EntradaAccio& e = sarvel::kAccions[static_cast<std::size_t>(accio)];
    if (e.qui != sarvel::Qui::Model || e.tipus == sarvel::TipusAccio::Menu) return {};
    return sim_.Executa(e.accio);
  }
  // 0: "Model clàssic", 1: "Model dinàmic" (sarvel::Model's order); any other number changes nothing.
  bool AmbCatalitzador() const { return sim_.AmbCatalitzador(); }
  bool RunDinamic() const { return sim_.ModelRun() == sarvel::Model::Dinamic; }

  val Estat(int accio) const {
    sarvel::EstatAccio e;
    if (accio >= 0 && static_cast<std::size_t>(accio) < sarvel::kNombreAccions) e = sim_.Estat(static_cast<sarvel::Accio>(accio));
    val o = val::object();
    o.set("enabled", e.enabled);
    o.set("checked", e.checked);
    o.set("visible", e.visible);
    o.set("text", e.text);
    o.set("boto", e.boto);
    o.set("ajuda", e.ajuda);
    return o;
  }

  val Pantalla() const {
    const sarvel::Pantalla& p = sim_.EstatPantalla();
    val o = val::object();
    o.set("txt", Llista(p.comptes));
    o.set("txtVisible", Llista(p.comptesVisibles));
    o.set("lblDS1", p.descripcio1);
    o.set("lblDS2", p.descripcio2);
    o.set("lblPropietats", p.nota);
    o.set("lblPropietatsVisible", p.notaVisible);
    o.set("cajaVisible", p.caixaVisible);
    o.set("picRI", p.imatgeReaccio);
    o.set("picRIVisible", p.imatgeReaccioVisible);
    val llegenda = val::array();
    for (std::size_t k = 0; k < p.llegenda.size(); ++k) {
      val l = val::object();
      l.set("imatge", p.llegenda[k].imatge);
      l.set("fill", Color(p.llegenda[k].color));
      l.set("diametre", p.llegenda[k].Diametre);
      l.set("visible", p.llegenda[k].Visible);
      llegenda.call<void>("push", l);
    }
    o.set("llegenda", llegenda);
    o.set("congelat", !p.tmrRellotge);
    o.set("intervalRellotge", p.intervalRellotge);
    return o;
  }

  val Composicio() const {
    const sarvel::Composicio::Marc& m = sim_.Compo().EstatMarc();
    val o = val::object();
    o.set("visible", m.visible);
    o.set("enabled", m.enabled);
    o.set("validarVisible", m.validarVisible);
    o.set("etiquetes", Llista(m.etiquetes));
    o.set("textos", Llista(m.textos));
    o.set("especieVisible", Llista(m.especieVisible));
    return o;
  }

  val Demo() const {
    const sarvel::Demostracio& d = sim_.Demo();
    val o = val::object();
    o.set("textsVisibles", d.TextsVisibles());
    o.set("barra", d.Barra());
    o.set("barraVisible", d.BarraVisible());
    o.set("textBarra", d.TextBarra());
    o.set("textBarraVisible", d.TextBarraVisible());
    val texts = val::array();
    for (std::string_view t : sarvel::kTextsTipus) texts.call<void>("push", common::Tx(t));
    o.set("textsTipus", texts);
    return o;
  }

  val Dades() const {
    const sarvel::DadesCinetiques& d = sim_.Dades();
    const sarvel::Stopwatch& c = sim_.Crono();
    val crono = val::object();
    crono.set("tempus", c.lblTempus);
    crono.set("minuts", c.lblMinuts);
    crono.set("segons", c.lblSegons);
    crono.set("cent", c.lblCent);
    crono.set("enMarxa", c.enMarxa);
    val o = val::object();
    o.set("taulaVisible", d.TaulaVisible());
    o.set("cronoVisible", d.CronoVisible());
    o.set("text", sim_.TextDades());
    o.set("exportacio", sim_.TextExportacio());
    o.set("crono", crono);
    return o;
  }

  val Eines() const {
    const sarvel::Eines& e = sim_.Utilitats();
    val o = val::object();
    o.set("particules", e.NombreParticules());
    o.set("velocitat", e.Velocitat());
    o.set("barraVisible", e.BarraVisible());
    o.set("marcant", e.Marcant());
    return o;
  }

  std::string Reaccio() const { return sim_.Reaccio(); }

  val Etiquetes() const {
    std::vector<std::string> e;
    for (int k = 0; k < sim_.EspeciesActuals(); ++k) e.push_back(sim_.Etiqueta(static_cast<sarvel::Especie>(k)));
    return Llista(e);
  }

  val Formules() const {
    std::vector<std::string> e;
    for (int k = 0; k < sim_.EspeciesActuals(); ++k) {
      e.push_back(sarvel::AmbSubindexs(sim_.Etiqueta(static_cast<sarvel::Especie>(k))));
    }
    return Llista(e);
  }

  std::string TextQK() const { return sim_.TextQK(); }
  std::string TextVelocitats() const { return sim_.TextVelocitats(); }
  std::string TextConcentracions() const { return sim_.TextConcentracions(); }
  bool RunEnMarxa() const { return sim_.RunEnMarxa(); }

  val Fila() const {
    const std::optional<double> q = sim_.QuocientMostrat();
    const std::optional<sarvel::VelocitatsReaccio::Velocitats> v = sim_.Velocitats();
    val o = val::object();
    o.set("t", sim_.TempsRun());
    o.set("comptes", Llista(sim_.ComptesEspecies()));
    o.set("q", q ? val(*q) : val::null());
    o.set("k", sim_.Motor().Regla().ConstantK);
    o.set("vd", v ? val(v->directa) : val::null());
    o.set("vi", v ? val(v->inversa) : val::null());
    return o;
  }

  std::string RegistreCsv(bool catala) const {
    return sim_.Registre().Csv(catala ? sarvel::RegistreRun::FormatCsv::Coma : sarvel::RegistreRun::FormatCsv::Punt);
  }

  // The particles where the box picture shows them: a box larger than the starting one is drawn
  // smaller about its anchor, as the window draws it. The objects are made on the JavaScript side
  // from one array of numbers: one call for the frame instead of one for every field.
  val Particules() {
    sarvel::ParticulesDibuixades(sim_.Motor(), particules_);
    const sarvel::VistaCaixa v = Vista();
    camps_.clear();
    for (const sarvel::ParticulaDibuixada& c : particules_) {
      camps_.insert(camps_.end(), {static_cast<double>(EnDibuix(c.Left, v.ancoraX, v)),
                                   static_cast<double>(EnDibuix(c.Top, v.ancoraY, v)), double(c.Width) * v.escala,
                                   double(c.Height) * v.escala, double(Color(c.BackColor)),
                                   double(Color(c.BorderColor)), double(c.BorderWidth)});
    }
    return val::take_ownership(ObjectesParticules(camps_.data(), static_cast<int>(particules_.size())));
  }

  // The box as polygons (sarvel/visuals box_drawing): the three faces in sight filled, the
  // visible edges 2 pixels wide, the hidden ones and the two outline rectangles of the front face
  // 1 pixel; and the caption of the volume and the temperature, while they are not the starting
  // ones, in the front face's upper left corner. A box larger than the starting one is drawn
  // smaller about its anchor, as the window draws it.
  val Caixa() const {
    const sarvel::BoxGeometry g = sarvel::CaixaDibuixada(sim_.Motor().Caixa(), Vista());
    const sarvel::PoligonsCaixa p = sarvel::PoligonsDeCaixa(g, sarvel::Marge(sim_.Escala()));
    val cares = val::array();
    for (const auto& cara : p.cares) cares.call<void>("push", Poligon(cara));
    val arestes = val::array();
    val amples = val::array();
    for (const sarvel::LiniaCaixa& l : p.arestes) {
      arestes.call<void>("push", Poligon(l.punts));
      amples.call<void>("push", l.ample);
    }
    val o = val::object();
    const sarvel::QuadreCaixa quadre =
        sarvel::QuadreDeCaixa(g, sim_.Escala(), sim_.Motor().Regla().tipus == sarvel::Tipus::AB);
    o.set("width", quadre.Width);
    o.set("height", quadre.Height);
    o.set("cares", cares);
    o.set("arestes", arestes);
    o.set("amplesArestes", amples);
    o.set("colorCares", Color(sarvel::ColCares));
    o.set("colorArestes", Color(sarvel::ColArestes));
    o.set("colorFons", Color(sarvel::ColFons));
    o.set("condicions", sarvel::RotolCaixa(sim_.Volum(), sim_.Temperatura()));
    o.set("condicionsLeft", p.rotol.x);
    o.set("condicionsTop", p.rotol.y);
    return o;
  }

  int CaixaCanviada() {
    const Dibuixada ara{sim_.CaixaDibuixada(), sim_.Volum(), sim_.Temperatura()};
    if (ara.caixa != dibuixada_.caixa || ara.volum != dibuixada_.volum || ara.temperatura != dibuixada_.temperatura) {
      dibuixada_ = ara;
      ++canvisCaixa_;
    }
    return canvisCaixa_;
  }

 private:
  static bool EsEspecie(int e) { return e >= 0 && e < 4; }

  sarvel::VistaCaixa Vista() const { return sarvel::VistaDeCaixa(sim_.Motor().CaixaInicial(), sim_.Motor().Caixa()); }
  static float EnDibuix(float x, float ancora, const sarvel::VistaCaixa& v) {
    return v.escala == 1 ? x : static_cast<float>(ancora + (double(x) - ancora) * v.escala);
  }

  // What the box was last drawn for.
  struct Dibuixada {
    int caixa = -1;
    double volum = 0;
    double temperatura = 0;
  };

  common::ManualClock rellotge_{kRellotgeInicial};
  std::optional<double> realS_;   // the page's real time at the last AlDia, s
  sarvel::Ritme ritme_;
  bool ritmeEnMarxa_ = false;
  common::RandomSource atzar_;
  sarvel::Simulation sim_{rellotge_, atzar_};
  std::optional<sarvel::cli::Calendari> calendari_;   // the address's disturbances
  std::vector<sarvel::ParticulaDibuixada> particules_;
  std::vector<double> camps_;   // the particles' fields for ObjectesParticules, 7 each
  Dibuixada dibuixada_;
  int canvisCaixa_ = 0;
};

// The menus and their items (sarvel::kAccions), in order; `pare` is the index of the item's menu,
// -1 for the menu bar.
val Accions() {
  val a = val::array();
  for (const sarvel::EntradaAccio& e : sarvel::kAccions) {
    val o = val::object();
    o.set("nom", Text(e.nom));
    o.set("caption", sarvel::CaptionAccio(e.accio));
    o.set("pare", e.pare == sarvel::kBarraMenus ? -1 : static_cast<int>(e.pare));
    o.set("tecla", Text(e.tecla));
    o.set("tipus", e.tipus == sarvel::TipusAccio::Menu ? "menu" : e.tipus == sarvel::TipusAccio::Lectura ? "lectura" : "item");
    o.set("frontal", e.qui == sarvel::Qui::Frontal);
    o.set("marcable", (e.opcions & sarvel::kMarcable) != 0);
    o.set("global", (e.opcions & sarvel::kGlobal) != 0);
    o.set("separa", (e.opcions & sarvel::kSepara) != 0);
    o.set("estat", (e.opcions & sarvel::kEstatModel) != 0);
    a.call<void>("push", o);
  }
  return a;
}

// The items that are also buttons beside the run, as indices into Accions(): the disturbances'
// row and the model's group.
val Botons() {
  auto llista = [](std::span<const sarvel::Accio> items) {
    val a = val::array();
    for (sarvel::Accio i : items) a.call<void>("push", static_cast<int>(i));
    return a;
  };
  val o = val::object();
  o.set("pertorbacions", llista(sarvel::kBotonsPertorbacio));
  o.set("models", llista(sarvel::kBotonsModel));
  return o;
}

val Reaccions() {
  val a = val::array();
  for (const sarvel::ItemMenuReaccio& item : sarvel::kMenuReaccions) {
    if (!item.ofert) continue;
    val o = val::object();
    o.set("codi", Text(item.nom));
    o.set("caption", Traduit(item.caption));
    a.call<void>("push", o);
  }
  return a;
}

// A page address's options read as sarvel-cli reads them, without running anything: the checked
// session, the seconds the live run takes (null: it goes on), the seed as text (null: none
// given) and the disturbances' schedule; or sarvel-cli's message, without its line end.
val LlegeixRun(const val& args) {
  const sarvel::cli::Lectura l = LlegeixArgs(args);
  val o = val::object();
  o.set("ok", l.opcions.has_value());
  o.set("error", l.opcions ? std::string() : "sarvel-cli: " + l.error);
  if (!l.opcions) return o;
  const sarvel::Situacio& d = l.opcions->definicio;
  val definicio = val::object();
  definicio.set("reaccio", d.reaccio);
  val percent = val::array();
  for (const int p : d.percent) percent.call<void>("push", p);
  definicio.set("percent", percent);
  definicio.set("k", static_cast<int>(d.k));
  definicio.set("particules", d.particules);
  definicio.set("velocitat", d.velocitat);
  definicio.set("diametre15", d.diametre15);
  definicio.set("model", d.model == sarvel::Model::Dinamic ? 1 : 0);
  definicio.set("catalitzador", d.catalitzador);
  o.set("definicio", definicio);
  o.set("segons", l.opcions->segons ? val(*l.opcions->segons) : val::null());
  o.set("llavor", d.llavor ? val(std::to_string(*d.llavor)) : val::null());
  val calendari = val::array();
  for (const sarvel::cli::Pertorbacio& p : l.opcions->pertorbacions) {
    val at = val::object();
    at.set("t", p.t);
    at.set("text", p.text);
    calendari.call<void>("push", at);
  }
  o.set("pertorbacions", calendari);
  return o;
}

// sarvel-cli's run; its messages as it prints them on standard error, without the line end.
val ExecutaTaula(const val& args) {
  const sarvel::cli::Lectura l = LlegeixArgs(args);
  val o = val::object();
  o.set("ok", l.opcions.has_value());
  o.set("error", l.opcions ? std::string() : "sarvel-cli: " + l.error);
  std::vector<std::string> avisos;
  std::string text;
  if (l.opcions && l.opcions->ajuda) {
    text = sarvel::cli::Us();
  } else if (l.opcions) {
    sarvel::cli::Resultat r = sarvel::cli::ExecutaExperiment(*l.opcions, false);
    text = std::move(r.taula);
    for (const std::string& a : r.avisos) avisos.push_back("sarvel-cli: " + a);
  }
  o.set("text", text);
  o.set("avisos", Llista(avisos));
  return o;
}

// The help text in the current language, without the lines that place the desktop window's
// pictures ("[imatge NAME.png]"), which the page does not show.
std::string TextAjuda() {
  const std::string document = common::TextDocument(kTextAjuda, common::FormaDocument::PerBlocs);
  std::string text;
  std::string_view resta = document;
  while (!resta.empty()) {
    const std::size_t fi = resta.find('\n');
    const std::string_view linia = resta.substr(0, fi);
    const bool imatge = linia.starts_with("[imatge ") && linia.ends_with(".png]");
    if (!imatge) {
      text += linia;
      if (fi != std::string_view::npos) text += '\n';
    }
    resta = fi == std::string_view::npos ? std::string_view() : resta.substr(fi + 1);
  }
  return text;
}

val TextsPagina() {
  val o = val::object();
  for (const std::string_view t : kTextsPagina) o.set(std::string(t), common::Tx(t));
  return o;
}

}  // namespace

EMSCRIPTEN_BINDINGS(sarvel) {
  using emscripten::class_;
  using emscripten::function;
  class_<Sessio>("Sessio")
      .constructor<std::string>()
      .function("IniciaRun", &Sessio::IniciaRun)
      .function("AplicaPertorbacions", &Sessio::AplicaPertorbacions)
      .function("PertorbacionsPendents", &Sessio::PertorbacionsPendents)
      .function("AlDia", &Sessio::AlDia)
      .function("SegueixRitme", &Sessio::SegueixRitme)
      .function("TicksDeguts", &Sessio::TicksDeguts)
      .function("AvancaAlTick", &Sessio::AvancaAlTick)
      .function("Tick", &Sessio::Tick)
      .function("CommutaCongelat", &Sessio::CommutaCongelat)
      .function("SeleccionaReaccio", &Sessio::SeleccionaReaccio)
      .function("ObreComposicio", &Sessio::ObreComposicio)
      .function("CanviaPercentatge", &Sessio::CanviaPercentatge)
      .function("ValidaComposicio", &Sessio::ValidaComposicio)
      .function("MouBarraK", &Sessio::MouBarraK)
      .function("ClickIniciCrono", &Sessio::ClickIniciCrono)
      .function("TickCrono", &Sessio::TickCrono)
      .function("ClickTancarCrono", &Sessio::ClickTancarCrono)
      .function("MouBarraVelocitat", &Sessio::MouBarraVelocitat)
      .function("MarcaA", &Sessio::MarcaA)
      .function("Executa", &Sessio::Executa)
      .function("AmbCatalitzador", &Sessio::AmbCatalitzador)
      .function("RunDinamic", &Sessio::RunDinamic)
      .function("Estat", &Sessio::Estat)
      .function("Pantalla", &Sessio::Pantalla)
      .function("Composicio", &Sessio::Composicio)
      .function("Demo", &Sessio::Demo)
      .function("Dades", &Sessio::Dades)
      .function("Eines", &Sessio::Eines)
      .function("Reaccio", &Sessio::Reaccio)
      .function("Etiquetes", &Sessio::Etiquetes)
      .function("Formules", &Sessio::Formules)
      .function("TextQK", &Sessio::TextQK)
      .function("TextVelocitats", &Sessio::TextVelocitats)
      .function("TextConcentracions", &Sessio::TextConcentracions)
      .function("RunEnMarxa", &Sessio::RunEnMarxa)
      .function("Fila", &Sessio::Fila)
      .function("RegistreCsv", &Sessio::RegistreCsv)
      .function("Particules", &Sessio::Particules)
      .function("Caixa", &Sessio::Caixa)
      .function("CaixaCanviada", &Sessio::CaixaCanviada);
  function("Accions", &Accions);
  function("Botons", &Botons);
  function("Reaccions", &Reaccions);
  function("LlegeixRun", &LlegeixRun);
  function("ExecutaTaula", &ExecutaTaula);
  function("TextAjuda", &TextAjuda);
  function("TextsPagina", &TextsPagina);
}
