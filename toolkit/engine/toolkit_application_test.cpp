/*
 * Throws from a widget's paint handler and from a plain object's event handler, and checks that
 * each exception lands in just one of the two error hooks. The fixture records what both hooks
 * receive. The process's application object has to be a ToolkitApplication, since its notify does
 * the catching.
 */
#include "toolkit/engine/toolkit_application.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QWidget>
#include <stdexcept>

#include "toolkit/foundation/framework_error.h"
#include "toolkit/foundation/describe_exception.h"
#include "toolkit/foundation/uncaught_error.h"

namespace toolkit {
namespace {

class ThrowingView final : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override { throw std::runtime_error("paint failed"); }
};

class ThrowingObject final : public QObject {
 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::runtime_error("handler failed");
    return QObject::event(event);
  }
};

class ToolkitApplicationTest : public testing::Test {
 protected:
  void SetUp() override {
    setFrameworkErrorHandler([this](const FrameworkErrorDetails& details) { framework_.push_back(details); });
    setUncaughtErrorHandler([this](std::exception_ptr error) {
      uncaught_.push_back(describeException(error));
      return true;
    });
  }
  void TearDown() override {
    // The handlers capture the fixture, so they have to be removed before it is destroyed.
    setFrameworkErrorHandler(nullptr);
    setUncaughtErrorHandler(nullptr);
  }

  std::vector<FrameworkErrorDetails> framework_;
  std::vector<std::string> uncaught_;
};

TEST_F(ToolkitApplicationTest, ExceptionWhilePaintingReachesTheFrameworkErrorHook) {
  ASSERT_NE(dynamic_cast<ToolkitApplication*>(QCoreApplication::instance()), nullptr);
  ThrowingView view;
  view.resize(40, 40);
  // Renders the view into a pixmap, which delivers a paint event without showing a window.
  view.grab();

  ASSERT_EQ(framework_.size(), 1u);
  EXPECT_EQ(framework_[0].description, "paint failed");
  EXPECT_EQ(framework_[0].context, "while painting toolkit::(anonymous namespace)::ThrowingView");
  EXPECT_TRUE(uncaught_.empty());
}

TEST_F(ToolkitApplicationTest, ExceptionFromAnEventHandlerReachesTheUncaughtErrorHook) {
  ThrowingObject object;
  QEvent event(QEvent::User);
  // True although the handler threw, because notify reports the exception and returns true.
  EXPECT_TRUE(QCoreApplication::sendEvent(&object, &event));

  EXPECT_EQ(uncaught_, std::vector<std::string>{"handler failed"});
  EXPECT_TRUE(framework_.empty());
}

}  // namespace
}  // namespace toolkit
