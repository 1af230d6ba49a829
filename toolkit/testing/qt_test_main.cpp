#include <gtest/gtest.h>

#include "toolkit/engine/toolkit_application.h"
#include "toolkit/testing/qt_threads_exit.h"

// One application object for the whole test program, as in the real one.
int main(int argc, char** argv) {
  toolkit::waitAtExitForQtsThreads();
  // Listing the tests runs this too, before any per-test environment applies.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  toolkit::ToolkitApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
