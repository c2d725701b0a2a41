#pragma once
// A main window with a clock and a random source of the test's own, shown at a given size, and the
// steps a user takes in it.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <memory>

#include "common/clock.h"
#include "common/random_source.h"
#include "sarvel/shell/main_window.h"

namespace sarvel::shell {

class FinestraDeProva : public ::testing::Test {
 protected:
  explicit FinestraDeProva(QSize mida = {1024, 740}) : mida_(mida) {}

  common::ManualClock* clock = nullptr;
  std::unique_ptr<FinestraSarvel> w;

  void SetUp() override {
    auto c = std::make_unique<common::ManualClock>(3600);
    clock = c.get();
    w = std::make_unique<FinestraSarvel>(common::ScreenProfile{}, 81, std::move(c),
                                         std::make_unique<common::RandomSource>(1));
    w->resize(mida_);
    w->show();
  }

  void Trigger(const char* nom) {
    QAction* a = w->Accio(QLatin1String(nom));
    ASSERT_NE(a, nullptr) << nom;
    ASSERT_TRUE(a->isEnabled()) << nom;
    a->trigger();
  }
  bool MenuOn(const char* nom) { return w->Menu(QLatin1String(nom))->menuAction()->isEnabled(); }
  template <typename T>
  T* Child(const char* nom) {
    return w->findChild<T*>(QLatin1String(nom));
  }
  // The simulation timer's handler after `seconds` of the window's clock, as the timer would
  // call it.
  void RunTimer(double seconds) {
    clock->Advance(seconds);
    w->TickRellotge();
  }
  void Type(Especie e, const QString& text) {
    QLineEdit* box = w->CaixaComposicio(e);
    box->clear();
    QTest::keyClicks(box, text);
  }

 private:
  QSize mida_;
};

}  // namespace sarvel::shell
