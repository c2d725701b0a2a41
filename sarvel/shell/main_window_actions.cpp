// The main window's menu items and menus: each item made once with its caption, key and
// handler, then placed in its menu.
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <algorithm>

#include "sarvel/shell/main_window.h"
#include "sarvel/shell/main_window_helpers.h"

namespace sarvel::shell {

using ginys::Q;

namespace {
// The model's caption of an item, with its access key on the first `lletra` of its last word:
// "Model clà&ssic".
QString AmbTecla(const std::string& caption, QChar lletra) {
  QString text = Q(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
  const qsizetype k = text.indexOf(lletra, text.lastIndexOf(QLatin1Char(' ')) + 1);
  if (k >= 0) text.insert(k, QLatin1Char('&'));
  return text;
}
}  // namespace

template <typename F>
QAction* FinestraSarvel::Item(const QString& nom, const QString& caption, F f) {
  auto* a = new QAction(caption, this);
  a->setObjectName(nom);
  connect(a, &QAction::triggered, this, [this, f] {
    f();
    Sincronitza();
  });
  return a;
}

void FinestraSarvel::CreaAccions() {
  Simulation& s = *sim_;
  Accions& a = accions_;
  auto checkable = [](QAction* item) {
    item->setCheckable(true);
    return item;
  };

  a.arxiuText = Item(QStringLiteral("ArxiuText"), QStringLiteral("Document de text"), [this] {
    if (exportacions_.DocumentText(Q(sim_->TextExportacio()))) taulaExportada_ = sim_->TextExportacio();
  });
  a.arxiuInformExem = Item(QStringLiteral("ArxiuInformExem"), QStringLiteral("Exemple"), [this] { exportacions_.Exemple(); });
  a.arxiuInformFitxa =
      Item(QStringLiteral("ArxiuInformFitxa"), QStringLiteral("Fitxa per emplenar"), [this] { exportacions_.Fitxa(); });
  a.arxiuExcel = Item(QStringLiteral("ArxiuExcel"), QStringLiteral("Gràfiques Excel"), [this] {
    if (exportacions_.GrafiquesExcel(Q(sim_->TextExportacio()), sim_->Reaccio())) taulaExportada_ = sim_->TextExportacio();
  });
  a.arxiuRegistre = Item(QStringLiteral("ArxiuRegistre"), QStringLiteral("Desar el registre (CSV)…"), [this] { DesaRegistre(); });
  a.arxiuGrafica = Item(QStringLiteral("ArxiuGrafica"), QStringLiteral("Desar la gràfica…"), [this] { DesaGrafica(); });
  a.arxiuDesaSituacio =
      Item(QStringLiteral("ArxiuDesaSituacio"), QStringLiteral("Desar la situació…"), [this] { DesaSituacio(); });
  a.arxiuObreSituacio =
      Item(QStringLiteral("ArxiuObreSituacio"), QStringLiteral("Obrir una situació…"), [this] { ObreSituacioTriada(); });
  a.arxiuSortir = Item(QStringLiteral("ArxiuSortir"), QStringLiteral("Sortir"), [this] { Surt(); });

  a.accionsInici = Item(QStringLiteral("AccionsInici"), QStringLiteral("Tornar a situació inicial"), [&s] { s.TornaAlInici(); });
  // F5 and F6: keys no text box uses, and no item of the menus has.
  a.accionsCongelar = Item(QStringLiteral("AccionsCongelar"), QStringLiteral("Congelar imatge"), [&s] { s.CommutaCongelat(); });
  a.accionsCongelar->setShortcut(QKeySequence(Qt::Key_F5));
  // The window holds it too, so F5 also freezes the demonstration, whose "Accions" menu is off.
  addAction(a.accionsCongelar);
  a.accionsPas = Item(QStringLiteral("AccionsPas"), QStringLiteral("Avançar un pas"), [&s] { s.AvancaUnPas(); });
  a.accionsPas->setShortcut(QKeySequence(Qt::Key_F6));
  // The pace's steps, one of them checked; Shift+F5 … Shift+F8 beside F5 and F6, slowest first.
  static_assert(std::size(kPassosRitme) == std::tuple_size_v<decltype(a.ritme)>);
  auto* ritmes = new QActionGroup(this);
  for (std::size_t k = 0; k < a.ritme.size(); ++k) {
    const PasRitme& pas = kPassosRitme[k];
    a.ritme[k] = checkable(Item(Q(std::string(NomAccio(pas.accio))), Q(std::string(pas.nom)),
                                [&s, accio = pas.accio] { s.TriaRitme(accio); }));
    a.ritme[k]->setShortcut(QKeySequence(Qt::SHIFT | static_cast<Qt::Key>(Qt::Key_F5 + static_cast<int>(k))));
    ritmes->addAction(a.ritme[k]);
  }
  // Held by the window, so the keys work in the class view and while "Accions" is greyed.
  addActions(QList<QAction*>(a.ritme.begin(), a.ritme.end()));
  a.accionsMarcar = checkable(
      Item(QStringLiteral("AccionsMarcar"), QStringLiteral("Marcar/Desmarcar partícules"), [&s] { s.CommutaMarcar(); }));

  a.einesNPPre = checkable(Item(QStringLiteral("EinesNPPre"), QStringLiteral("Predeterminat"), [&s] { s.NombrePredeterminat(); }));
  a.einesNPA = checkable(Item(QStringLiteral("EinesNPA"), QStringLiteral("Augmentar"), [&s] { s.MesParticules(); }));
  a.einesNPD = checkable(Item(QStringLiteral("EinesNPD"), QStringLiteral("Disminuir"), [&s] { s.MenysParticules(); }));
  a.einesDiamPre = checkable(Item(QStringLiteral("EinesDiamPre"), QStringLiteral("Predeterminat"), [&s] { s.DiametrePredeterminat(); }));
  a.einesDiam15 = checkable(Item(QStringLiteral("EinesDiam15"), QStringLiteral("1,5:1"), [&s] { s.Diametre15(); }));
  a.einesDiamAfAu = Item(QStringLiteral("EinesDiamAfAu"), QStringLiteral("(+)"), [&s] { s.AfinaDiametreMes(); });
  a.einesDiamAfAu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  a.einesDiamAfDi = Item(QStringLiteral("EinesDiamAfDi"), QStringLiteral("(-)"), [&s] { s.AfinaDiametreMenys(); });
  a.einesDiamAfDi->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  a.einesCrono = Item(QStringLiteral("EinesCrono"), QStringLiteral("Cronòmetre"), [&s] { s.MostraCrono(); });
  a.einesVel = checkable(Item(QStringLiteral("EinesVel"), QStringLiteral("Velocitat del procés"), [&s] { s.CommutaVelocitat(); }));

  for (const ItemMenuReaccio& item : kMenuReaccions) {
    if (!item.ofert) continue;
    const std::string codi(item.nom);
    a.reaccions.push_back(Item(Q(codi), QString::fromUtf8(item.caption.data(), static_cast<int>(item.caption.size())),
                               [&s, codi] { s.SeleccionaReaccio(codi); }));
  }

  a.compoIni = Item(QStringLiteral("CompoIni"), QStringLiteral("Composició inicial"), [&s] { s.ObreComposicio(); });
  // Captioned with the constant's value for the reaction chosen.
  constexpr std::pair<const char*, ItemK> kItemsK[] = {{"K001", ItemK::K001}, {"K1", ItemK::K1}, {"K100", ItemK::K100}};
  for (std::size_t k = 0; k < a.k.size(); ++k) {
    const ItemK item = kItemsK[k].second;
    a.k[k] = checkable(Item(QLatin1String(kItemsK[k].first), QString(), [&s, item] { s.TriaConstant(item); }));
  }
  a.condiTornar =
      Item(QStringLiteral("CondiTornar"), QStringLiteral("......Tornar a Tipus de reacció"), [&s] { s.TornaATipus(); });
  // The model of the contacts, one of two, and the catalyst, captioned as the model names them.
  // Their keys, s, i and l, are neither the first letter of another item of this menu nor a key of
  // the menu bar.
  a.condiModelClassic = checkable(Item(QStringLiteral("CondiModelClassic"),
                                       AmbTecla(s.Estat(sarvel::Accio::CondiModelClassic).boto, QLatin1Char('s')),
                                       [&s] { s.TriaModel(sarvel::Model::Classic); }));
  a.condiModelDinamic = checkable(Item(QStringLiteral("CondiModelDinamic"),
                                       AmbTecla(s.Estat(sarvel::Accio::CondiModelDinamic).boto, QLatin1Char('i')),
                                       [&s] { s.TriaModel(sarvel::Model::Dinamic); }));
  auto* models = new QActionGroup(this);
  models->addAction(a.condiModelClassic);
  models->addAction(a.condiModelDinamic);
  a.condiCatalitzador = checkable(Item(QStringLiteral("CondiCatalitzador"),
                                       AmbTecla(s.Estat(sarvel::Accio::CondiCatalitzador).boto, QLatin1Char('l')),
                                       [&s] { s.CommutaCatalitzador(); }));

  a.cineDadesCrono = Item(QStringLiteral("CineDadesCrono"), QStringLiteral("Amb el cronòmetre"), [&s] { s.PrenDadesAmbCrono(); });
  struct Interval {
    const char* nom;
    const char* caption;
    float segons;
  };
  constexpr Interval kIntervals[] = {{"CineDades05", "Cada 0,5 segons", 0.5f},
                                     {"CineDades1", "    \"      1 segon", 1},
                                     {"CineDades2", "    \"      2 segons", 2},
                                     {"CineDades5", "    \"      5 segons", 5},
                                     {"CineDades10", "    \"    10 segons", 10}};
  static_assert(std::size(kIntervals) == std::tuple_size_v<decltype(a.cineDades)>);
  for (std::size_t k = 0; k < a.cineDades.size(); ++k) {
    const float v = kIntervals[k].segons;
    a.cineDades[k] = Item(QLatin1String(kIntervals[k].nom), QString::fromUtf8(kIntervals[k].caption), [&s, v] { s.PrenDadesCada(v); });
  }
  a.cineNoDades = Item(QStringLiteral("CineNoDades"), QStringLiteral("......Aturar presa de dades"), [&s] { s.AturaDades(); });
  a.cineEsborrar = Item(QStringLiteral("CineEsborrar"), QStringLiteral("......Esborrar dades"), [&s] { s.EsborraTaula(); });

  // Disturbing a running equilibrium: the amounts, the volume and, for the ten real reactions,
  // the temperature. The species' items are named after A .. D and captioned for the reaction.
  for (std::size_t k = 0; k < a.pertAfegir.size(); ++k) {
    const QString lletra(QLatin1Char(static_cast<char>('A' + k)));
    const auto afegir = static_cast<sarvel::Accio>(static_cast<int>(sarvel::Accio::PertAfegirA) + static_cast<int>(k));
    const auto treure = static_cast<sarvel::Accio>(static_cast<int>(sarvel::Accio::PertTreureA) + static_cast<int>(k));
    a.pertAfegir[k] = Item(QStringLiteral("PertAfegir") + lletra, QString(), [this, afegir] { Pertorba(afegir); });
    a.pertTreure[k] = Item(QStringLiteral("PertTreure") + lletra, QString(), [this, treure] { Pertorba(treure); });
  }
  // The present volume and temperature: captions, never chosen.
  auto lectura = [this](const QString& nom) {
    auto* item = new QAction(this);
    item->setObjectName(nom);
    item->setEnabled(false);
    return item;
  };
  a.pertComprimir =
      Item(QStringLiteral("PertComprimir"), QStringLiteral("Comprimir (V × ½)"), [this] { Pertorba(sarvel::Accio::PertComprimir); });
  a.pertExpandir =
      Item(QStringLiteral("PertExpandir"), QStringLiteral("Expandir (V × 2)"), [this] { Pertorba(sarvel::Accio::PertExpandir); });
  a.pertVolumInicial = Item(QStringLiteral("PertVolumInicial"), QStringLiteral("Volum inicial (V = 1)"),
                            [this] { Pertorba(sarvel::Accio::PertVolumInicial); });
  a.pertVolumAra = lectura(QStringLiteral("PertVolumAra"));
  a.pertEscalfar = Item(QStringLiteral("PertEscalfar"), QStringLiteral("Escalfar 50 K"), [this] { Pertorba(sarvel::Accio::PertEscalfar); });
  a.pertRefredar = Item(QStringLiteral("PertRefredar"), QStringLiteral("Refredar 50 K"), [this] { Pertorba(sarvel::Accio::PertRefredar); });
  a.pertTempInicial = Item(QStringLiteral("PertTempInicial"), QStringLiteral("Temperatura inicial (298,15 K)"),
                           [this] { Pertorba(sarvel::Accio::PertTempInicial); });
  a.pertTempAra = lectura(QStringLiteral("PertTempAra"));

  // Keys for the disturbances, which the buttons' tooltips show; the window holds the items too,
  // so their keys work whatever menu is open or greyed.
  for (std::size_t k = 0; k < a.pertAfegir.size(); ++k) {
    const auto tecla = static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(k));
    a.pertAfegir[k]->setShortcut(QKeySequence(Qt::CTRL | tecla));
    a.pertTreure[k]->setShortcut(QKeySequence(Qt::ALT | tecla));
  }
  a.pertComprimir->setShortcut(QKeySequence(Qt::Key_F7));
  a.pertExpandir->setShortcut(QKeySequence(Qt::Key_F8));
  a.pertVolumInicial->setShortcut(QKeySequence(Qt::Key_F9));
  a.pertEscalfar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
  a.pertRefredar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
  addActions(QList<QAction*>(a.pertAfegir.begin(), a.pertAfegir.end()));
  addActions(QList<QAction*>(a.pertTreure.begin(), a.pertTreure.end()));
  addActions({a.pertComprimir, a.pertExpandir, a.pertVolumInicial, a.pertEscalfar, a.pertRefredar});

  struct Document {
    const char* nom;
    const char* caption;
    const char* fitxer;
  };
  constexpr Document kDocuments[] = {{"FinPre", "Presentació", "Presentacio_Sarvel.pdf"},
                                     {"FinTeo", "Introducció teòrica", "T_Sarvel.pdf"},
                                     {"FinProp", "Propostes de treball", "P_Sarvel.pdf"},
                                     {"FinGuia", "Guia didàctica", "G_Sarvel.pdf"}};
  static_assert(std::size(kDocuments) == std::tuple_size_v<decltype(a.finDocuments)>);
  for (std::size_t k = 0; k < a.finDocuments.size(); ++k) {
    const QString fitxer = QLatin1String(kDocuments[k].fitxer);
    a.finDocuments[k] = Item(QLatin1String(kDocuments[k].nom), QString::fromUtf8(kDocuments[k].caption),
                             [this, fitxer] { ObreDocument(fitxer); });
  }
  a.finGrafica = checkable(Item(QStringLiteral("FinGrafica"), QStringLiteral("Gràfica en directe"),
                                [this] { MostraGrafica(accions_.finGrafica->isChecked()); }));
  // The class view: F11 enters and leaves it, Esc leaves it.
  a.finClasse = checkable(Item(QStringLiteral("FinClasse"), QStringLiteral("Vista de classe"),
                               [this] { FixaVistaClasse(accions_.finClasse->isChecked()); }));
  a.finClasse->setShortcut(QKeySequence(Qt::Key_F11));
  addAction(a.finClasse);
  a.surtClasse = new QAction(this);
  a.surtClasse->setObjectName(QStringLiteral("SurtClasse"));
  a.surtClasse->setShortcut(QKeySequence(QKeySequence::Cancel));
  a.surtClasse->setEnabled(false);   // Esc is the class view's only
  connect(a.surtClasse, &QAction::triggered, this, [this] { FixaVistaClasse(false); });
  addAction(a.surtClasse);

  a.ajuda = new QAction(QStringLiteral("A&juda"), this);
  a.ajuda->setObjectName(QStringLiteral("mnuAjuda"));
  connect(a.ajuda, &QAction::triggered, this, &FinestraSarvel::Ajuda);
}

void FinestraSarvel::CreaMenus() {
  const Accions& a = accions_;
  Menus& m = menus_;
  auto menu = [this](const QString& nom, const QString& caption) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(nom);
    return menu;
  };
  auto submenu = [](QMenu* pare, const QString& nom, const QString& caption) {
    QMenu* menu = pare->addMenu(caption);
    if (!nom.isEmpty()) menu->setObjectName(nom);
    return menu;
  };

  m.arxiu = menu(QStringLiteral("mnuArxiu"), QStringLiteral("&Arxiu"));
  m.arxiu->addAction(a.arxiuText);
  m.informe = submenu(m.arxiu, QString(), QStringLiteral("Elaboració d'informe (Word)"));
  m.informe->addActions({a.arxiuInformExem, a.arxiuInformFitxa});
  m.arxiu->addActions({a.arxiuExcel, a.arxiuRegistre, a.arxiuGrafica, a.arxiuDesaSituacio, a.arxiuObreSituacio, a.arxiuSortir});

  m.accions = menu(QStringLiteral("mnuAccions"), QStringLiteral("A&ccions"));
  m.accions->addActions({a.accionsInici, a.accionsCongelar, a.accionsPas});
  m.ritme = submenu(m.accions, QStringLiteral("mnuRitme"), QStringLiteral("Ritme"));
  m.ritme->addActions(QList<QAction*>(a.ritme.begin(), a.ritme.end()));
  m.ritme->setToolTipsVisible(true);
  m.accions->addAction(a.accionsMarcar);

  m.eines = menu(QStringLiteral("mnuEines"), QStringLiteral("&Eines"));
  m.nombre = submenu(m.eines, QString(), QStringLiteral("Nombre de partícules"));
  m.nombre->addActions({a.einesNPPre, a.einesNPA, a.einesNPD});
  m.diametre = submenu(m.eines, QString(), QStringLiteral("Diàmetre"));
  m.diametre->addActions({a.einesDiamPre, a.einesDiam15});
  m.afinar = submenu(m.diametre, QString(), QStringLiteral("Afinar"));
  m.afinar->addActions({a.einesDiamAfAu, a.einesDiamAfDi});
  m.eines->addActions({a.einesCrono, a.einesVel});

  m.reaccions = menu(QStringLiteral("mnuReaccions"), QStringLiteral("&Tipus de reaccions:"));
  m.reaccions->addActions(QList<QAction*>(a.reaccions.begin(), a.reaccions.end()));

  m.condicions = menu(QStringLiteral("mnuCondicions"), QStringLiteral("Con&dicions de reacció"));
  m.condicions->addAction(a.compoIni);
  m.constant = submenu(m.condicions, QStringLiteral("CondiEqui"), QStringLiteral("Constant d'equilibri"));
  m.constant->addActions(QList<QAction*>(a.k.begin(), a.k.end()));
  m.condicions->addSeparator();
  m.condicions->addActions({a.condiModelClassic, a.condiModelDinamic, a.condiCatalitzador});
  // What each model does, which its caption cannot say, shows over its item.
  m.condicions->setToolTipsVisible(true);
  m.condicions->addSeparator();
  m.condicions->addAction(a.condiTornar);

  m.cine = menu(QStringLiteral("mnuCine"), QStringLiteral("Ci&nètica"));
  m.dades = submenu(m.cine, QString(), QStringLiteral("Adquirir dades cinètiques"));
  m.dades->addAction(a.cineDadesCrono);
  m.dades->addActions(QList<QAction*>(a.cineDades.begin(), a.cineDades.end()));
  m.cine->addActions({a.cineNoDades, a.cineEsborrar});

  m.pertorbacions = menu(QStringLiteral("mnuPertorbacions"), QStringLiteral("&Pertorbacions"));
  m.afegir = submenu(m.pertorbacions, QStringLiteral("mnuAfegir"), QStringLiteral("Afegir partícules"));
  m.afegir->addActions(QList<QAction*>(a.pertAfegir.begin(), a.pertAfegir.end()));
  m.treure = submenu(m.pertorbacions, QStringLiteral("mnuTreure"), QStringLiteral("Treure partícules"));
  m.treure->addActions(QList<QAction*>(a.pertTreure.begin(), a.pertTreure.end()));
  m.volum = submenu(m.pertorbacions, QStringLiteral("mnuVolum"), QStringLiteral("Volum"));
  m.volum->addActions({a.pertComprimir, a.pertExpandir, a.pertVolumInicial});
  m.volum->addSeparator();
  m.volum->addAction(a.pertVolumAra);
  m.temperatura = submenu(m.pertorbacions, QStringLiteral("mnuTemperatura"), QStringLiteral("Temperatura"));
  m.temperatura->addActions({a.pertEscalfar, a.pertRefredar, a.pertTempInicial});
  m.temperatura->addSeparator();
  m.temperatura->addAction(a.pertTempAra);
  // Greyed, rather than the submenu itself, for the generic reactions, which have no temperature.
  accions_.pertTemperatura = m.temperatura->menuAction();

  m.finestra = menu(QStringLiteral("mnuFinestra"), QStringLiteral("&Finestra"));
  m.finestra->addActions(QList<QAction*>(a.finDocuments.begin(), a.finDocuments.end()));
  m.finestra->addSeparator();
  m.finestra->addActions({a.finGrafica, a.finClasse});

  menuBar()->addAction(a.ajuda);
}

bool FinestraSarvel::DadesSenseExportar() const {
  return sim_->Dades().TeDades() && sim_->TextExportacio() != taulaExportada_;
}

// "Sortir": a table of kinetic data that has not left the program (text document, workbook,
// record) would be lost: the user is asked first.
void FinestraSarvel::Surt() {
  if (DadesSenseExportar() && pregunta_ &&
      !pregunta_(QStringLiteral("Les dades cinètiques d'aquesta reacció encara no s'han exportat i es perdran.\n"
                                "Voleu sortir igualment?"))) {
    return;
  }
  QApplication::exit(0);
}

QAction* FinestraSarvel::Accio(const QString& nom) const { return findChild<QAction*>(nom); }

QMenu* FinestraSarvel::Menu(const QString& nom) const { return findChild<QMenu*>(nom); }

// A disturbance item. What the model says of it (a box too full for the particles) is shown;
// nothing changed then.
void FinestraSarvel::Pertorba(sarvel::Accio accio) {
  const std::string text = sim_->Pertorba(accio);
  if (text.empty()) return;
  auto* avis = new QMessageBox(QMessageBox::Information, QStringLiteral("Sarvel"), QString::fromStdString(text),
                               QMessageBox::Ok, this);
  avis->setAttribute(Qt::WA_DeleteOnClose);
  avis->setObjectName(QStringLiteral("AvisSenseLloc"));
  avis->open();
}

}  // namespace sarvel::shell
