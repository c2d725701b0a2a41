// The main of the window tests: the offscreen platform unless another is asked for, and settings
// in a folder of the tests' own, never the user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  QApplication::setOrganizationName(QStringLiteral("equilibri-quimic-proves"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
