#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <memory>

#include "app/components/components_test_fixture.h"
#include "app/connection/connection_bloc.h"
#include "host/vpn_plugin/tests/app_and_host.h"
#include "host/vpn_plugin/tests/world_in_namespace.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane::host::testing {

// A page of the app on "/home", through its real widgets, over the app's
// connection bloc, the real plug-in and the stand-in core, against the
// testbed backend, in a network namespace and a home of the test's own. As
// root only: the test is skipped otherwise. A test names its page and the
// window's size; the page goes first at the end, and nothing of the tunnel
// may be left behind.
class PageOnHostTest : public ThemedTestWindow, public WorldInNamespaceTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  virtual std::unique_ptr<QWidget> makePage(toolkit::ui::Router& router) = 0;
  virtual QSize windowSize() const = 0;

  std::shared_ptr<ConnectionBloc> connection();
  AppAndHost& world() { return *world_; }
  QWidget* page() const { return page_; }

 private:
  std::unique_ptr<toolkit::ui::Router> router_;
  QPointer<QWidget> page_;
};

}  // namespace morvane::host::testing
