#include <gtest/gtest.h>

#include <QApplication>

// One application object for the whole test program, as in the real one.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
