#pragma once
// Small steps the main window's files share: a model text as a QString, and a widget shown or
// a text set only when it changes, so that mirroring an unchanged model costs no repaint.
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <string>

#include "sarvel/shell/count_box.h"

namespace sarvel::shell::ginys {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

inline void Mostra(QWidget* w, bool visible) {
  if (w->isVisibleTo(w->parentWidget()) != visible) w->setVisible(visible);
}

inline void Text(QLabel* l, const QString& t) {
  if (l->text() != t) l->setText(t);
}

inline void Text(CaixaComptes* c, const QString& t) { c->setText(t); }

inline void Text(QLineEdit* e, const QString& t) {
  if (e->text() != t) e->setText(t);
}

}  // namespace sarvel::shell::ginys
