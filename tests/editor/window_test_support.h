// The main window over a JobModel and a ScriptedPlatform whose program folder
// holds the model's files, shown and loaded, for tests that drive it with
// real key and mouse events.
#pragma once

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>

#include <memory>

#include "editor/job/job_model.h"
#include "editor/map/map_picture.h"
#include "editor/platform/scripted_platform.h"
#include "editor/window/main_window.h"
#include "editor/window/text_box.h"
#include "grid_test_support.h"
#include "job_test_support.h"

namespace zph::testing {

inline void TouchModelFiles(ScriptedPlatform& platform) {
  for (const QString& name : platform.Names().requiredFiles)
    WriteBytes(platform.ProgramFolder() + QStringLiteral("/") + name, "#!/bin/sh\n");
}

struct MainWindowHarness {
  explicit MainWindowHarness(bool withModelFiles = true) {
    EnsureApplication();
    if (withModelFiles) TouchModelFiles(platform);
    window = std::make_unique<MainWindow>(platform, job);
    window->show();
    window->activateWindow();
    [[maybe_unused]] bool active = QTest::qWaitForWindowActive(window.get());
  }

  MainWindow& w() { return *window; }

  // A click on tab `tab` (1..5) of the tab strip.
  void ClickTab(int tab) {
    QTabBar* bar = window->tabMain();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
  }

  // Mouse events on the map with an explicit button state, at pixel `at`.
  void MapMouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    MapPicture* map = window->picMap();
    QMouseEvent event(type, at, map->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(map, &event);
  }
  void Drag(QPointF from, QPointF to) {
    MapMouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    MapMouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    MapMouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    MapMouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }
  void RightClick(QPointF at) {
    MapMouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    MapMouse(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
  }

  ScriptedPlatform platform;
  JobModel job;
  std::unique_ptr<MainWindow> window;
};

}  // namespace zph::testing
