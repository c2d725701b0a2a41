// The main window's menu items and menus, made from the model's table of them (kAccions): each
// item once with its caption, key and handler, then every menu with its items in their places.
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "sarvel/shell/main_window.h"
#include "sarvel/shell/main_window_helpers.h"
#include "shells/qt_text.h"

namespace sarvel::shell {

using shells::Tq;

using ginys::Q;

namespace {
// "Finestra": each document's item and its file in the data folder.
struct Document {
  sarvel::Accio accio;
  const char* fitxer;
};
constexpr Document kDocuments[] = {{sarvel::Accio::FinPre, "Presentacio_Sarvel.pdf"},
                                   {sarvel::Accio::FinTeo, "T_Sarvel.pdf"},
                                   {sarvel::Accio::FinProp, "P_Sarvel.pdf"},
                                   {sarvel::Accio::FinGuia, "G_Sarvel.pdf"}};

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

constexpr std::size_t Index(sarvel::Accio a) { return static_cast<std::size_t>(a); }
}  // namespace

void FinestraSarvel::CreaAccions() {
  Simulation& s = *sim_;
  QActionGroup* grup = nullptr;   // the exclusive items of one run of them in a menu
  for (const EntradaAccio& e : kAccions) {
    if (e.tipus == TipusAccio::Menu) continue;
    auto* item = new QAction(Utf8(CaptionAccio(e.accio)), this);
    item->setObjectName(Utf8(e.nom));
    items_[Index(e.accio)] = item;
    if (e.tipus == TipusAccio::Lectura) {
      // A caption, never chosen.
      item->setEnabled(false);
      continue;
    }
    item->setCheckable((e.opcions & kMarcable) != 0);
    if (!e.tecla.empty()) item->setShortcut(QKeySequence(Utf8(e.tecla), QKeySequence::PortableText));
    // Held by the window too, so the key works in the class view and while its menu is greyed.
    if (e.opcions & kGlobal) addAction(item);
    if (!(e.opcions & kExclusiu)) {
      grup = nullptr;
    } else {
      if (grup == nullptr || kAccions[Index(e.accio) - 1].pare != e.pare) {
        grup = new QActionGroup(this);
      }
      grup->addAction(item);
    }
    const sarvel::Accio accio = e.accio;
    if (e.qui == Qui::Model) {
      connect(item, &QAction::triggered, this, [this, accio] {
        Executa(accio);
        Sincronitza();
      });
    } else {
      connect(item, &QAction::triggered, this, [this, accio] {
        FesFrontal(accio);
        // Help leaves the model as it was: nothing to mirror.
        if (accio != sarvel::Accio::Ajuda) Sincronitza();
      });
    }
  }

  for (const ItemMenuReaccio& r : kMenuReaccions) {
    if (!r.ofert) continue;
    const std::string codi(r.nom);
    auto* item = new QAction(Utf8(r.caption), this);
    item->setObjectName(Utf8(codi));
    connect(item, &QAction::triggered, this, [this, &s, codi] {
      s.SeleccionaReaccio(codi);
      Sincronitza();
    });
    reaccions_.push_back(item);
  }

  // The class view: Esc leaves it.
  surtClasse_ = new QAction(this);
  surtClasse_->setObjectName(QStringLiteral("SurtClasse"));
  surtClasse_->setShortcut(QKeySequence(QKeySequence::Cancel));
  surtClasse_->setEnabled(false);   // Esc is the class view's only
  connect(surtClasse_, &QAction::triggered, this, [this] { FixaVistaClasse(false); });
  addAction(surtClasse_);
}

void FinestraSarvel::CreaMenus() {
  for (const EntradaAccio& e : kAccions) {
    QMenu* pare = e.pare == kBarraMenus ? nullptr : menus_[Index(e.pare)];
    if (e.opcions & kSepara) pare->addSeparator();
    if (e.tipus != TipusAccio::Menu) {
      if (pare != nullptr) {
        pare->addAction(items_[Index(e.accio)]);
      } else {
        menuBar()->addAction(items_[Index(e.accio)]);
      }
      continue;
    }
    const QString caption = Utf8(CaptionAccio(e.accio));
    QMenu* menu = pare != nullptr ? pare->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(Utf8(e.nom));
    // Where an item's caption cannot say what it does, its tooltip shows over it.
    if (e.opcions & kAjudaVisible) menu->setToolTipsVisible(true);
    menus_[Index(e.accio)] = menu;
    items_[Index(e.accio)] = menu->menuAction();
    if (e.accio == sarvel::Accio::MenuReaccions) menu->addActions(QList<QAction*>(reaccions_.begin(), reaccions_.end()));
  }
}

void FinestraSarvel::FesFrontal(sarvel::Accio accio) {
  using sarvel::Accio;
  switch (accio) {
    case Accio::ArxiuText:
      if (exportacions_.DocumentText(Q(sim_->TextExportacio()))) taulaExportada_ = sim_->TextExportacio();
      break;
    case Accio::ArxiuInformExem: exportacions_.Exemple(); break;
    case Accio::ArxiuInformFitxa: exportacions_.Fitxa(); break;
    case Accio::ArxiuExcel:
      if (exportacions_.GrafiquesExcel(Q(sim_->TextExportacio()), sim_->Reaccio())) taulaExportada_ = sim_->TextExportacio();
      break;
    case Accio::ArxiuRegistre: DesaRegistre(); break;
    case Accio::ArxiuGrafica: DesaGrafica(); break;
    case Accio::ArxiuDesaSituacio: DesaSituacio(); break;
    case Accio::ArxiuObreSituacio: ObreSituacioTriada(); break;
    case Accio::ArxiuSortir: Surt(); break;
    case Accio::FinPre:
    case Accio::FinTeo:
    case Accio::FinProp:
    case Accio::FinGuia:
      for (const Document& d : kDocuments) {
        if (d.accio == accio) ObreDocument(QLatin1String(d.fitxer));
      }
      break;
    case Accio::FinGrafica: MostraGrafica(ItemDe(Accio::FinGrafica)->isChecked()); break;
    case Accio::FinClasse: FixaVistaClasse(ItemDe(Accio::FinClasse)->isChecked()); break;
    case Accio::Ajuda: Ajuda(); break;
    default: Q_ASSERT_X(false, "FesFrontal", "an item the model carries out"); break;
  }
}

bool FinestraSarvel::DadesSenseExportar() const {
  return sim_->Dades().TeDades() && sim_->TextExportacio() != taulaExportada_;
}

// "Sortir": a table of kinetic data that has not left the program (text document, workbook,
// record) would be lost: the user is asked first.
void FinestraSarvel::Surt() {
  if (DadesSenseExportar() && pregunta_ &&
      !pregunta_(Tq("Les dades cinètiques d'aquesta reacció encara no s'han exportat i es perdran.\n"
                    "Voleu sortir igualment?"))) {
    return;
  }
  QApplication::exit(0);
}

QAction* FinestraSarvel::Accio(const QString& nom) const { return findChild<QAction*>(nom); }

QMenu* FinestraSarvel::Menu(const QString& nom) const { return findChild<QMenu*>(nom); }

// An item of the model. What the model says of it (a box too full for a disturbance's particles)
// is shown; nothing changed then.
void FinestraSarvel::Executa(sarvel::Accio accio) {
  const std::string text = sim_->Executa(accio);
  if (text.empty()) return;
  auto* avis = new QMessageBox(QMessageBox::Information, QStringLiteral("Sarvel"), QString::fromStdString(text),
                               QMessageBox::Ok, this);
  avis->setAttribute(Qt::WA_DeleteOnClose);
  avis->setObjectName(QStringLiteral("AvisSenseLloc"));
  avis->open();
}

}  // namespace sarvel::shell
