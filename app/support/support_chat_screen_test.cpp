/*
 * Runs the chat screen against a testbed backend, with a real router and view state between them.
 * The fixture pushes the screen over "/home", drives it with key and mouse events, and advances
 * animation time by hand. Backend answers can be held, failed or replaced, which pins down moments
 * such as a send still in flight. Network results arrive through the event loop, so tests wait on
 * conditions with eventually and then call settle before they measure geometry. CountingChatApi
 * counts the conversation fetches, which shows whether a poll or reload really happened.
 */
#include "app/support/support_chat_screen.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/backend/testing/memory_secure_storage.h"
#include "app/backend/testing/signed_in_client.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/components/components_test_fixture.h"
#include "app/notifications/unread_chat_count.h"
#include "app/support/chat_bubble.h"
#include "app/support/chat_empty_state.h"
#include "app/support/chat_input_bar.h"
#include "app/support/chat_queue_banner.h"
#include "app/support/chat_send_button.h"
#include "app/support/support_chat_api.h"
#include "app/support/support_chat_view_state.h"
#include "app/theme/app_colors.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/testing/eventually.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/controls/circular_progress.h"
#include "toolkit/ui/navigation/navigator_view.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

using toolkit::eventually;

using toolkit::ui::Route;
using toolkit::ui::RouteError;
using Kind = ChatBubblePainter::Kind;

// GET /chat/thread answers this instead, `times` times (-1: always).
testbed::FaultRule threadAnswer(int status, nlohmann::ordered_json body, int times = -1) {
  testbed::FaultRule rule;
  rule.method = "GET";
  rule.path = "/chat/thread";
  rule.status = status;
  // A null body leaves the rule's own default body in place, so a test can ask for a bare status
  // such as 500.
  if (!body.is_null()) rule.body = std::move(body);
  rule.times = times;
  return rule;
}

// The backend's calls, with the conversation fetches counted.
class CountingChatApi final : public SupportChatApi {
 public:
  using SupportChatApi::SupportChatApi;
  QCoro::Task<ChatThread> fetchChatThread() override {
    // Counted before the first suspension, so a caller sees the new total as soon as the call
    // returns, without turning the event loop.
    ++threadFetches;
    ++threadFetchesRunning;
    // The guard lives in the coroutine's frame, so the running count also drops when the fetch
    // throws; failConversationAnswers relies on this.
    const auto done = qScopeGuard([this] { --threadFetchesRunning; });
    QCoro::Task<ChatThread> fetching = SupportChatApi::fetchChatThread();
    co_return co_await std::move(fetching);
  }
  int threadFetches = 0;
  int threadFetchesRunning = 0;
};

// The chat pushed over "/home" on a router of the test's own, signed in to
// the testbed backend.
class SupportChatScreenTest : public testing::Test, public ThemedTestWindow {
 protected:
  SupportChatScreenTest()
      : router([](Route&, const RouteError& error) {
          return std::make_unique<QLabel>("Page not found: " + error.description());
        }) {
    // The configuration is set before the client is made, and the destructor resets it so that the
    // next test does not inherit this backend.
    useTestbedConfig(backend);
    api = std::make_shared<CountingChatApi>(signedInApiClient(tokens, backend));
    router.addRoute("/home", [](Route& route) { return std::make_unique<QLabel>(route.location()); });
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new toolkit::ui::NavigatorView(router.navigator(), &window));
    window.resize(430, 820);
    toolkit::waitFor(router.go("/home"));
  }
  ~SupportChatScreenTest() override {
    // An open page is closed while the router, the API and the backend still exist, since the
    // members are destroyed after this body.
    if (page) close();
    AppConfig::resetForTesting();
  }

  // Opens the chat and waits for its first answers.
  SupportChatScreen& open() {
    // The route's builder gives ownership of the screen to the navigator; the fixture keeps just a
    // QPointer, which becomes null when the page is deleted.
    router.navigator().push(std::make_unique<Route>("/support", [this](Route&) -> std::unique_ptr<QWidget> {
      auto screen = std::make_unique<SupportChatScreen>(api, router);
      page = screen.get();
      return screen;
    }));
    show();
    // isLoading ends on a failed answer too, so open() also works for tests that make the first
    // fetch fail.
    eventually([this] { return !page->viewState()->isLoading(); }, "the first conversation answer");
    eventually([this] { return backend.requestsTo("GET", "/chat/agent-status").size() == 1; }, "the first status");
    settle();
    return *page;
  }
  void close() {
    // Takes a share of the view state before the page goes, so a test can still inspect it after
    // closing; such a test must reset it to see it expire.
    state = page->viewState();
    router.pop();
    // The route lets go of its page on the next turn of a loop that this test runs by hand.
    eventually(
        [this] {
          // processEvents does not handle deferred deletes posted at this loop level, so they are
          // delivered explicitly here.
          QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          return page.isNull();
        },
        "the chat is closed");
  }

  // Scroll animations and layouts that were asked for have run.
  void settle() {
    // Each round first lets posted layout work run, then moves the clock 300 ms, which is longer
    // than the 250 ms scroll. Later rounds catch what earlier ones set off.
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      advance(std::chrono::milliseconds(300));
    }
  }

  void waitForBubbles(size_t count) {
    eventually([&] { return page->bubbles().size() == count; }, std::to_string(count) + " bubbles");
    settle();
  }
  QScrollBar* scrollBar() const { return page->list()->verticalScrollBar(); }
  // Keys as a user types them; a line break is the Enter key.
  void type(const QString& text) {
    QPlainTextEdit* field = page->inputBar()->field();
    field->setFocus();
    // The Return key goes between the pieces: "a\nb" types a, Return, b. A text without a break
    // gives one piece and no Return.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (i > 0) QTest::keyClick(field, Qt::Key_Return);
      QTest::keyClicks(field, lines[i]);
    }
  }
  void clickSend() {
    ChatSendButton* button = page->inputBar()->sendButton();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  // Every conversation answer fails from now on, and none is on its way: a
  // poll keeps the list as it is, echo included, however long the test takes.
  void failConversationAnswers() {
    // The fault comes first, so that fetches begun from here on fail. Waiting then drains those
    // that began earlier and might still succeed.
    backend.addFault(threadAnswer(500, nullptr));
    eventually([this] { return api->threadFetchesRunning == 0; }, "no conversation answer on its way");
  }
  // Fills the conversation past the height of the list.
  void fillConversation(int replies) {
    for (int i = 0; i < replies; ++i) backend.addChatReply("Reply number " + std::to_string(i));
  }

  // Members are destroyed in reverse order, so the backend, declared first, outlives the client
  // and the router.
  testbed::TestbedBackend backend;
  // A raw pointer whose owner is the TokenStore built on the next line; it must be declared first
  // because that line reads it.
  MemorySecureStorage* secrets = new MemorySecureStorage;
  std::shared_ptr<TokenStore> tokens = std::make_shared<TokenStore>(std::unique_ptr<MemorySecureStorage>(secrets));
  std::shared_ptr<CountingChatApi> api;
  toolkit::ui::Router router;
  QPointer<SupportChatScreen> page;
  std::shared_ptr<SupportChatViewState> state;
};

// Holding the POST freezes the moment between the echo and the backend's answer, so both states of
// the list can be checked in turn.
TEST_F(SupportChatScreenTest, ASentMessageShowsAtOnceAtTheRightAndTheBackendsThreadThenReplacesTheList) {
  fillConversation(12);
  open();
  waitForBubbles(12);
  EXPECT_EQ(scrollBar()->value(), scrollBar()->maximum());
  // Scrolled away from the end, so that the later check at the maximum shows that the send itself
  // moved the list.
  scrollBar()->setValue(0);
  backend.holdNextAnswer("POST", "/chat/message");
  // A poll's answer would replace the echo with a conversation fetched before the send.
  failConversationAnswers();

  // The trailing space is trimmed from the message, while the two spaces before the line break are
  // inside the text and survive.
  type("Hello  \nthere ");
  EXPECT_EQ(page->inputBar()->shownLines(), 2);
  clickSend();

  // Echoed before the backend answered: at the right, the input empty, the button busy.
  ASSERT_EQ(page->bubbles().size(), 13u);
  // A QPointer becomes null if the list is rebuilt, which tells an untouched echo from a new
  // bubble with the same text.
  const QPointer<ChatBubble> echo = page->bubbles().back();
  EXPECT_EQ(echo->message(), (ChatMessage{"user", "Hello  \nthere"}));
  EXPECT_EQ(echo->kind(), Kind::User);
  EXPECT_TRUE(page->inputBar()->field()->toPlainText().isEmpty());
  EXPECT_TRUE(page->inputBar()->sendButton()->isSending());
  eventually([this] { return backend.heldAnswerCount() == 1; }, "the send waits at the backend");
  settle();
  ASSERT_FALSE(echo.isNull()) << "the echo was replaced while the send was held";
  EXPECT_GT(scrollBar()->maximum(), 0);
  EXPECT_EQ(scrollBar()->value(), scrollBar()->maximum());
  const QRect shown = echo->visibleRegion().boundingRect();
  EXPECT_FALSE(shown.isEmpty());
  EXPECT_NEAR(echo->bubbleRect().right(), echo->width(), 1.0);
  // A bubble may take three quarters of the row; the extra 0.5 allows for rounding to whole
  // pixels.
  EXPECT_LE(echo->bubbleRect().width(), echo->width() * 0.75 + 0.5);

  // The backend's conversation, with what it recorded, replaces the echo.
  backend.clearFaults();
  // The reply is in place before the send is released, so the refresh that follows the send brings
  // 12 replies, the sent message and this one: 14 bubbles.
  backend.addChatReply("Thanks, we're on it");
  backend.releaseHeldAnswers();
  waitForBubbles(14);
  ASSERT_EQ(page->bubbles().size(), 14u);
  EXPECT_FALSE(page->inputBar()->sendButton()->isSending());
  EXPECT_EQ(page->bubbles()[12]->message(), (ChatMessage{"user", "Hello  \nthere"}));
  EXPECT_EQ(page->bubbles()[13]->message(), (ChatMessage{"agent", "Thanks, we're on it"}));
  const auto sent = backend.requestsTo("POST", "/chat/message");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(sent[0].body), (nlohmann::json{{"body", "Hello  \nthere"}, {"channel", "app"}}));
}

// With the POST held and thread fetches failing, no answer can rebuild the list or change its
// length during the animation.
TEST_F(SupportChatScreenTest, TheListEasesOutToItsEndOver250Milliseconds) {
  fillConversation(12);
  open();
  waitForBubbles(12);
  scrollBar()->setValue(0);
  backend.holdNextAnswer("POST", "/chat/message");
  failConversationAnswers();
  type("One more");
  clickSend();
  QCoreApplication::processEvents();
  ASSERT_TRUE(page->isScrolling());
  // Read once the echo is laid out, because the echo itself lengthens the scroll range.
  const int end = scrollBar()->maximum();

  advance(std::chrono::milliseconds(125));
  // 125 of 250 ms is a progress of 0.5; the curve is applied to that, and the result is rounded to
  // a whole scroll position.
  EXPECT_EQ(scrollBar()->value(), int(std::lround(end * toolkit::ui::curves::easeOut.transform(0.5))));
  advance(std::chrono::milliseconds(125));
  EXPECT_EQ(scrollBar()->value(), end);
  EXPECT_FALSE(page->isScrolling());
  // Lets the send finish instead of leaving its coroutine waiting when the test ends.
  backend.releaseHeldAnswers();
}

// Three spaces trim to an empty text, so sendSupportMessage returns before it echoes, clears the
// field or posts.
TEST_F(SupportChatScreenTest, AMessageOfSpacesIsNotSentAndTheInputIsKept) {
  open();
  type("   ");
  clickSend();
  // Space presses a focused button from the keyboard, so both ways of pressing send are covered.
  QTest::keyClick(page->inputBar()->sendButton(), Qt::Key_Space);
  EXPECT_EQ(page->inputBar()->field()->toPlainText(), "   ");
  EXPECT_TRUE(page->bubbles().empty());
  EXPECT_FALSE(page->inputBar()->sendButton()->isSending());
  EXPECT_TRUE(backend.requestsTo("POST", "/chat/message").empty());
}

TEST_F(SupportChatScreenTest, EnterStartsANewLineAndTheFieldGrowsToFourLines) {
  open();
  EXPECT_EQ(page->inputBar()->shownLines(), 1);
  const int oneLine = page->inputBar()->field()->height();
  type("a");
  for (int line = 2; line <= 6; ++line) {
    QTest::keyClick(page->inputBar()->field(), Qt::Key_Return);
    QTest::keyClicks(page->inputBar()->field(), "b");
    // The text reaches 6 lines, but the shown count stops at kMaxLines, so from there on the field
    // keeps its height while the text grows.
    EXPECT_EQ(page->inputBar()->shownLines(), std::min(line, ChatInputBar::kMaxLines));
  }
  EXPECT_GT(page->inputBar()->field()->height(), oneLine * 3);
  EXPECT_EQ(page->inputBar()->field()->toPlainText(), "a\nb\nb\nb\nb\nb");
  EXPECT_TRUE(backend.requestsTo("POST", "/chat/message").empty());
}

TEST_F(SupportChatScreenTest, AnAgentsReplyAppearsWithinOnePollAsALeftBubbleAndAutomatedOnesAsCentredLines) {
  backend.addChatReply("Welcome to support", "bot");
  open();
  waitForBubbles(1);
  EXPECT_EQ(page->bubbles()[0]->kind(), Kind::Notice);
  // Taken before the replies are added, so the difference counts the polls needed to show them.
  const int before = api->threadFetches;

  backend.addChatReply("Hi, I'm Sam", "agent");
  backend.addChatReply("Sam joined", "system");
  eventually([this] { return page->bubbles().size() == 3; }, "the reply");
  // Exactly one fetch later both replies are there, so they came together in a single answer.
  EXPECT_EQ(api->threadFetches, before + 1);
  settle();
  ChatBubble* reply = page->bubbles()[1];
  EXPECT_EQ(reply->kind(), Kind::Support);
  EXPECT_EQ(reply->bubbleRect().left(), 0);
  EXPECT_LT(reply->bubbleRect().right(), reply->width() * 0.75 + 0.5);
  EXPECT_EQ(reply->accessibleName(), "Hi, I'm Sam");
  EXPECT_EQ(page->bubbles()[2]->kind(), Kind::Notice);
  const QRectF notice = page->bubbles()[2]->bubbleRect();
  // Centres are compared within a pixel, since a bubble of odd width cannot be centred exactly on
  // whole pixels.
  EXPECT_NEAR(notice.center().x(), page->bubbles()[2]->width() / 2.0, 1.0);
}

// One backend state, made of availability, conversation status and queue place, with the banner
// line expected for it.
struct BannerCase {
  bool online;
  const char* status;
  int position;
  QString text;
  ChatQueueLine::Dot dot;
};

class ChatQueueBannerTest : public SupportChatScreenTest, public testing::WithParamInterface<BannerCase> {};

TEST_P(ChatQueueBannerTest, TheQueueLineWinsOnlyWithAPlaceAboveZero) {
  const BannerCase& c = GetParam();
  // Set before open(), so the first answers already carry this state and no later poll is needed.
  backend.setChatAgents(c.online, 2);
  backend.setChatQueue(c.status, c.position);
  open();
  EXPECT_EQ(page->banner()->line().text, c.text);
  EXPECT_EQ(page->banner()->line().dot, c.dot);
  EXPECT_EQ(page->banner()->accessibleName(), c.text);
}

// "queued" at place 3 gives the queue line whether agents are online or not. At place 0, or with
// another status such as "bot" at 3, availability decides the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, ChatQueueBannerTest,
    testing::Values(BannerCase{true, "queued", 3, "You're #3 in the queue", ChatQueueLine::Dot::Queued},
                    BannerCase{false, "queued", 3, "You're #3 in the queue", ChatQueueLine::Dot::Queued},
                    BannerCase{true, "queued", 0, "We're online", ChatQueueLine::Dot::Online},
                    BannerCase{false, "queued", 0, "Offline — leave a message, we'll email you",
                               ChatQueueLine::Dot::Offline},
                    BannerCase{true, "bot", 3, "We're online", ChatQueueLine::Dot::Online},
                    BannerCase{false, "open", 2, "Offline — leave a message, we'll email you",
                               ChatQueueLine::Dot::Offline}));

TEST_F(SupportChatScreenTest, AFailedFirstAnswerShowsTheEmptyStateAndPollingGoesOn) {
  // The rule applies once: the first fetch fails and the next poll gets the real conversation.
  backend.addFault(threadAnswer(500, nullptr, 1));
  open();
  // isVisibleTo asks about the widget's own state below the window, so the result does not depend
  // on the window being on screen.
  EXPECT_FALSE(page->spinner()->isVisibleTo(&window));
  EXPECT_TRUE(page->emptyState()->isVisibleTo(&window));
  EXPECT_FALSE(page->list()->isVisibleTo(&window));
  EXPECT_EQ(page->emptyState()->accessibleName(), "How can we help?");
  EXPECT_EQ(page->emptyState()->accessibleDescription(), "Send us a message and our team will get back to you.");

  backend.addChatReply("Still there?");
  waitForBubbles(1);
  EXPECT_TRUE(page->list()->isVisibleTo(&window));
  EXPECT_FALSE(page->emptyState()->isVisibleTo(&window));
}

// The route is pushed by hand because open() waits for the first conversation answer, which is
// held here.
TEST_F(SupportChatScreenTest, TheSpinnerShowsUntilTheFirstAnswer) {
  backend.holdNextAnswer("GET", "/chat/thread");
  router.navigator().push(std::make_unique<Route>("/support", [this](Route&) -> std::unique_ptr<QWidget> {
    auto screen = std::make_unique<SupportChatScreen>(api, router);
    page = screen.get();
    return screen;
  }));
  show();
  eventually([this] { return backend.heldAnswerCount() == 1; }, "the first answer waits");
  EXPECT_TRUE(page->spinner()->isVisibleTo(&window));
  EXPECT_FALSE(page->emptyState()->isVisibleTo(&window));
  backend.releaseHeldAnswers();
  eventually([this] { return !page->viewState()->isLoading(); }, "the answer");
  EXPECT_FALSE(page->spinner()->isVisibleTo(&window));
  EXPECT_TRUE(page->emptyState()->isVisibleTo(&window));
}

// The view state compares counts, not contents: 12 messages replaced by 12 others rebuild the
// bubbles but ask for no scroll.
TEST_F(SupportChatScreenTest, AnAnswerWithTheSameNumberOfMessagesDoesNotScroll) {
  fillConversation(12);
  open();
  waitForBubbles(12);
  scrollBar()->setValue(0);
  // The same count, other contents.
  nlohmann::ordered_json messages = nlohmann::ordered_json::array();
  for (int i = 0; i < 12; ++i) messages.push_back({{"senderType", "agent"}, {"body", "Changed " + std::to_string(i)}});
  backend.addFault(threadAnswer(200, {{"messages", messages}}));
  // bubbles() is read afresh on each check, because the rebuild deletes the old bubbles.
  eventually([this] { return page->bubbles()[0]->message().body == "Changed 0"; }, "the changed answer");
  settle();
  EXPECT_FALSE(page->isScrolling());
  EXPECT_EQ(scrollBar()->value(), 0);
}

// Of five items, 7, "x" and null are skipped. The last object has no senderType and is read as
// "system".
TEST_F(SupportChatScreenTest, AMessagesListMixingObjectsAndOtherValuesKeepsTheObjects) {
  backend.addFault(threadAnswer(
      200, nlohmann::ordered_json::parse(
               R"({"messages": [7, {"senderType": "agent", "body": "kept"}, "x", null, {"body": "too"}]})")));
  open();
  waitForBubbles(2);
  EXPECT_EQ(page->bubbles()[0]->message(), (ChatMessage{"agent", "kept"}));
  EXPECT_EQ(page->bubbles()[1]->message(), (ChatMessage{"system", "too"}));
}

TEST_F(SupportChatScreenTest, AChangeOfTheUnreadCountReloadsTheConversationAtOnce) {
  open();
  const int before = api->threadFetches;
  backend.addChatReply("A reply that a push announced");
  // The counter is shared by the whole process, so it is raised from its current value instead of
  // being set to a fixed one that it might already have.
  UnreadChatCount::instance().setValue(UnreadChatCount::instance().value() + 1);
  // Checked without turning the event loop: the signal calls the refresh directly, and the fetch
  // is counted before it suspends, so no poll timer can be the cause.
  EXPECT_EQ(api->threadFetches, before + 1);
  waitForBubbles(1);
}

TEST_F(SupportChatScreenTest, AfterClosingNoTimerFiresAndACounterChangeDoesNotReachIt) {
  open();
  // A reload is caught at the backend first, so that closing happens while a coroutine still holds
  // the view state.
  backend.holdNextAnswer("GET", "/chat/thread");
  UnreadChatCount::instance().setValue(UnreadChatCount::instance().value() + 1);
  eventually([this] { return backend.heldAnswerCount() == 1; }, "a reload in flight");

  close();
  const int fetches = api->threadFetches;
  // The reload in flight keeps the view state; it changes nothing any more.
  ASSERT_NE(state, nullptr);
  EXPECT_FALSE(state->isShown());
  EXPECT_FALSE(state->isPolling());
  EXPECT_FALSE(state->listensToUnreadCount());
  UnreadChatCount::instance().setValue(UnreadChatCount::instance().value() + 1);
  backend.addChatReply("Too late");
  backend.releaseHeldAnswers();
  const std::weak_ptr<SupportChatViewState> weak = state;
  // Drops the fixture's share; what remains belongs to running coroutines, so expiry proves that
  // they have ended.
  state.reset();
  // Every request it made is answered once nothing holds it.
  eventually([&] { return weak.expired(); }, "the last answer lets go of the view state");
  // Neither the counter change nor the released answer may have started another fetch since the
  // page closed.
  EXPECT_EQ(api->threadFetches, fetches);
}

TEST_F(SupportChatScreenTest, BackLeadsToThePageBelowAndEveryControlIsNamed) {
  open();
  // Takes the first button found below the page; the name check that follows confirms that it is
  // the back arrow.
  auto* back = page->findChild<QAbstractButton*>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->accessibleName(), "Back");
  EXPECT_EQ(page->inputBar()->field()->accessibleName(), "Message");
  EXPECT_EQ(page->inputBar()->field()->placeholderText(), "Type a message…");
  EXPECT_EQ(page->inputBar()->sendButton()->accessibleName(), "Send");
  page->inputBar()->field()->setFocus();
  // Tab must move the focus on to the send button and not be typed into the message.
  QTest::keyClick(page->inputBar()->field(), Qt::Key_Tab);
  EXPECT_TRUE(page->inputBar()->sendButton()->hasFocus());
  QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
  // A depth of 1 leaves just "/home" on the navigator.
  eventually([this] { return router.navigator().depth() == 1; }, "the chat is popped");
}

TEST_F(SupportChatScreenTest, RightToLeftTheTitleStandsBesideItsBackArrow) {
  window.setLayoutDirection(Qt::RightToLeft);
  open();
  auto* back = page->findChild<QAbstractButton*>();
  QLabel* title = nullptr;
  for (QLabel* label : page->findChildren<QLabel*>()) {
    if (label->text() == "Support") title = label;
  }
  ASSERT_NE(back, nullptr);
  ASSERT_NE(title, nullptr);
  // The arrow's rectangle is mapped into page coordinates so that it can be compared with pixels
  // in the page's picture.
  const QRect arrow(back->mapTo(page.data(), QPoint(0, 0)), back->size());
  ASSERT_GT(arrow.left(), page->width() / 2) << "the arrow at the start edge, the right";

  // The title's ink, on the arrow's side of the bar.
  const QImage shown = picture(*page);
  const QColor background = AppColors::of(page).background;
  // Measures drawn pixels, as a label can be wider than its text. The value ends as the rightmost
  // column left of the arrow that differs clearly from the background, or -1 if there is none.
  int inkRight = -1;
  for (int y = arrow.top(); y <= arrow.bottom(); ++y) {
    for (int x = 0; x < arrow.left(); ++x) {
      const QColor pixel = shown.pixelColor(x, y);
      // Lightness runs from 0 to 255; a gap above 60 passes over faint antialiased edges in both
      // light and dark colours.
      if (std::abs(pixel.lightness() - background.lightness()) > 60) inkRight = std::max(inkRight, x);
    }
  }
  ASSERT_GE(inkRight, 0) << "the title is drawn";
  // The title must end less than 24 pixels from the arrow; text aligned to the far left of the bar
  // would fail here.
  EXPECT_GT(inkRight, arrow.left() - 24);
}

}  // namespace
}  // namespace morvane
