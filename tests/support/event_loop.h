#pragma once
// Running Qt's event loop in tests until a condition holds, never for a set time.
#include <QEventLoop>
#include <QObject>
#include <QTimer>

namespace testloop {

// Runs the event loop until `done` holds; the guard (20 s) only ends a test that would otherwise
// hang, it is never the pace a test relies on.
template <typename F>
bool RunUntil(F done) {
  QEventLoop loop;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
  guard.start(20000);
  while (!done() && guard.isActive()) loop.processEvents(QEventLoop::WaitForMoreEvents);
  return done();
}

}  // namespace testloop
