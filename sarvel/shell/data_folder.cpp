/*
 * Finds the data folder by looking for "Arxius_models" first in the working directory, then in the
 * executable folder's parent; if neither has it, falls back to the working directory.
 */
#include "sarvel/shell/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace sarvel::shell {

QString BaseDades() {
  const QDir actual = QDir::current();
  if (actual.exists(QStringLiteral("Arxius_models"))) return actual.absolutePath();
  QDir programa(QCoreApplication::applicationDirPath());
  if (programa.cdUp() && programa.exists(QStringLiteral("Arxius_models"))) return programa.absolutePath();
  return actual.absolutePath();
}

QString RutaDades(const QString& relativa) { return BaseDades() + QLatin1Char('/') + relativa; }

}  // namespace sarvel::shell
