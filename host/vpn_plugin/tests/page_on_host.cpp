/*
 * Puts a test's page on "/home" in a shown window over the world, and takes it down in the order
 * that ownership asks for: router and page, then the world, then the check for leftovers.
 */
#include "host/vpn_plugin/tests/page_on_host.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "host/vpn_plugin/testing/tunnel_checks.h"
#include "testbed/tunnel_core/testing/adapter_probe.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/navigation/navigator_view.h"

namespace morvane::host::testing {

void PageOnHostTest::SetUp() {
  WorldInNamespaceTest::SetUp();
  if (IsSkipped()) return;
  router_ = std::make_unique<toolkit::ui::Router>([](toolkit::ui::Route&, const toolkit::ui::RouteError& error) {
    return std::make_unique<QLabel>("Page not found: " + error.description());
  });
  router_->addRoute("/home", [this](toolkit::ui::Route&) -> std::unique_ptr<QWidget> {
    auto page = makePage(*router_);
    // A QPointer turns null when the page is destroyed, which is what TearDown checks.
    page_ = page.get();
    return page;
  });
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new toolkit::ui::NavigatorView(router_->navigator(), &window));
  window.resize(windowSize());
  toolkit::waitFor(router_->go("/home"));
  show();
}

void PageOnHostTest::TearDown() {
  // The page holds the bloc: it goes first, before the channels under it.
  router_.reset();
  // Widgets given to deleteLater() die only when such events are delivered, so they are delivered
  // here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(page_.isNull());
  world_.reset();
  if (network_) {
    EXPECT_EQ(CoreChildren(kCore).size(), 0u);
    EXPECT_FALSE(nimbrel::testing::AdapterExists(kTunnelAdapter));
  }
}

std::shared_ptr<ConnectionBloc> PageOnHostTest::connection() {
  // Shares ownership, so a page that outlived the world would keep the bloc alive.
  return std::static_pointer_cast<ConnectionBloc>(world_->bloc().shared_from_this());
}

}  // namespace morvane::host::testing
