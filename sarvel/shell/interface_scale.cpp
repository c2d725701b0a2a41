#include "sarvel/shell/interface_scale.h"

#include <QApplication>
#include <QFont>
#include <QPointer>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/layout_scale.h"
#include "sarvel/shell/main_window.h"

namespace sarvel::shell {

namespace {

// The style's measures in pixels at the interface's scale. The style gives them for scale 1, so
// with only the font scaled menu items, buttons and message boxes would crowd their larger text.
class EstilEscalat : public QProxyStyle {
 public:
  explicit EstilEscalat(const QString& base) : QProxyStyle(base) {}
  void FixaEscala(double escala) { escala_ = escala; }

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    // Zero and negative values are not lengths: "none" or "ask layoutSpacing()".
    return Escalable(metric) && base > 0 ? Escala(base) : base;
  }

  int layoutSpacing(QSizePolicy::ControlType c1, QSizePolicy::ControlType c2, Qt::Orientation orientation,
                    const QStyleOption* option, const QWidget* widget) const override {
    const int base = QProxyStyle::layoutSpacing(c1, c2, orientation, option, widget);
    return base > 0 ? Escala(base) : base;
  }

  // Menu bar items and menu items are their text plus margins the style gives as fixed pixels
  // (the other kinds of contents add measures that pixelMetric already scales).
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget) const override {
    const QSize base = QProxyStyle::sizeFromContents(type, option, contents, widget);
    if (type != CT_MenuBarItem && type != CT_MenuItem) return base;
    const QSize marges = base - contents;
    return contents + QSize(std::max(0, Escala(marges.width())), std::max(0, Escala(marges.height())));
  }

 private:
  int Escala(int pixels) const { return static_cast<int>(std::lround(pixels * escala_)); }

  static bool Escalable(PixelMetric metric) {
    switch (metric) {
      case PM_ButtonMargin:
      case PM_ButtonDefaultIndicator:
      case PM_MenuButtonIndicator:
      case PM_DefaultFrameWidth:
      case PM_SpinBoxFrameWidth:
      case PM_ComboBoxFrameWidth:
      case PM_ScrollBarExtent:
      case PM_ScrollBarSliderMin:
      case PM_SliderThickness:
      case PM_SliderControlThickness:
      case PM_SliderLength:
      case PM_MenuBarPanelWidth:
      case PM_MenuBarItemSpacing:
      case PM_MenuBarHMargin:
      case PM_MenuBarVMargin:
      case PM_MenuPanelWidth:
      case PM_MenuHMargin:
      case PM_MenuVMargin:
      case PM_MenuScrollerHeight:
      case PM_MenuTearoffHeight:
      case PM_MenuDesktopFrameWidth:
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
      case PM_CheckBoxLabelSpacing:
      case PM_RadioButtonLabelSpacing:
      case PM_SmallIconSize:
      case PM_LargeIconSize:
      case PM_ButtonIconSize:
      case PM_ListViewIconSize:
      case PM_IconViewIconSize:
      case PM_MessageBoxIconSize:
      case PM_ToolTipLabelFrameWidth:
      case PM_LayoutLeftMargin:
      case PM_LayoutTopMargin:
      case PM_LayoutRightMargin:
      case PM_LayoutBottomMargin:
      case PM_LayoutHorizontalSpacing:
      case PM_LayoutVerticalSpacing:
      case PM_HeaderMargin:
      case PM_HeaderMarkSize:
        return true;
      default:
        return false;
    }
  }

  double escala_ = 1;
};

// The widget classes a platform may give a font of their own; QApplication::setFont forgets
// them, so they are kept and scaled as well.
constexpr const char* kClassesAmbFont[] = {
    "QMenu",          "QMenuBar",       "QMenuItem",        "QMessageBox", "QLabel",     "QPushButton",
    "QCheckBox",      "QRadioButton",   "QToolButton",      "QAbstractItemView",         "QListView",
    "QHeaderView",    "QComboMenuItem", "QComboLineEdit",   "QGroupBox",   "QStatusBar", "QDockWidgetTitle",
    "QMdiSubWindowTitleBar",            "QTabBar",          "QLineEdit",   "QTextEdit",  "QPlainTextEdit",
    "QSpinBox",
};

struct Base {
  bool presa = false;
  QFont aplicacio;
  QFont consells;
  std::vector<std::pair<const char*, QFont>> classes;
  double escala = 1;
  // The application owns the style; it is gone if another style replaced it.
  QPointer<EstilEscalat> estil;
};

Base& LaBase() {
  static Base base;
  return base;
}

QFont Escalada(QFont f, double escala) {
  if (f.pointSizeF() > 0) {
    f.setPointSizeF(f.pointSizeF() * escala);
  } else if (f.pixelSize() > 0) {
    f.setPixelSize(static_cast<int>(std::lround(f.pixelSize() * escala)));
  }
  return f;
}

}  // namespace

double EscalaDisposicio1920() {
  return common::LayoutScale(1920, 980, FinestraSarvel::Extensio(0));
}

double EscalaRelativa1920(double escalaDisposicio) { return escalaDisposicio / EscalaDisposicio1920(); }

void AplicaEscalaInterficie(double escala) {
  Base& b = LaBase();
  if (!b.presa) {
    b.presa = true;
    b.aplicacio = QApplication::font();
    b.consells = QToolTip::font();
    for (const char* classe : kClassesAmbFont) {
      const QFont f = QApplication::font(classe);
      if (f != b.aplicacio) b.classes.emplace_back(classe, f);
    }
  }
  const double e = std::isfinite(escala) ? std::max(1.0, escala) : 1.0;
  if (e == b.escala) return;
  b.escala = e;

  if (!b.estil) {
    // Made once, over a fresh copy of the style in use, and kept: the application owns it.
    b.estil = new EstilEscalat(QApplication::style()->name());
    b.estil->FixaEscala(e);
    QApplication::setStyle(b.estil);
  } else {
    b.estil->FixaEscala(e);
  }
  QApplication::setFont(Escalada(b.aplicacio, e));
  for (const auto& [classe, font] : b.classes) QApplication::setFont(Escalada(font, e), classe);
  QToolTip::setFont(Escalada(b.consells, e));
  // The toolkit tells its widgets of a new application font only once its event loop runs; the
  // window is laid out (and so scaled) before that. The style's measures changed too: every
  // widget works out its size again, as after a change of style, also those whose own font stayed.
  for (QWidget* w : QApplication::allWidgets()) {
    QEvent font(QEvent::ApplicationFontChange);
    QApplication::sendEvent(w, &font);
    QEvent estil(QEvent::StyleChange);
    QApplication::sendEvent(w, &estil);
    w->updateGeometry();
  }
}

}  // namespace sarvel::shell
