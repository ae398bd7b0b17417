#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/TestSupport.h"

// Widgets, fonts and pixmaps need one application object for the whole run;
// tests run headless on the offscreen platform.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // New reports take the locale's paper: the tests lay them out on Letter,
  // whatever the machine's locale says.
  UsePaperLocale("en_US.UTF-8");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
