/*
 * Lays out the support chat and redraws it from a SupportChatViewState. The view state's changed
 * signal leads to showState, which sets the banner, the send button and which of spinner, list or
 * empty state is visible, then hands the messages to showMessages. A press of send travels the
 * other way, through sendSupportMessage. The view state can outlive the screen while a request
 * runs, so the destructor closes it and cuts its signals to the screen.
 */
#include "app/support/support_chat_screen.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/auth/sign_in_layout.h"
#include "app/components/component_colours.h"
#include "app/shell/state/spawn_detached.h"
#include "app/support/chat_bubble.h"
#include "app/support/chat_empty_state.h"
#include "app/support/chat_input_bar.h"
#include "app/support/chat_queue_banner.h"
#include "app/support/chat_scroll_to_end.h"
#include "app/support/support_chat_view_state.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/circular_progress.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

constexpr int kListSide = 16;
constexpr int kBubbleGap = 10;

}  // namespace

SupportChatScreen::SupportChatScreen(std::shared_ptr<SupportChatApi> api, toolkit::ui::Router& router, QWidget* parent)
    : QWidget(parent),
      state_(std::make_shared<SupportChatViewState>(std::move(api))),
      banner_(new ChatQueueBanner),
      spinner_(new toolkit::ui::CircularProgress),
      list_(new QScrollArea),
      empty_(new ChatEmptyState),
      input_(new ChatInputBar),
      scrollToEnd_(std::make_unique<ChatScrollToEnd>(list_)) {
  const QString title = QStringLiteral("Support");
  setAccessibleName(title);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  // The back callback holds a QPointer, so a press after the router is gone does nothing.
  QPointer<toolkit::ui::Router> back(&router);
  page->addWidget(backBar(this, [back] {
    if (back) back->pop();
  }, title));
  banner_->setParent(this);
  page->addWidget(banner_);

  spinner_->setParent(this);
  spinner_->setColour(component_colours::accent);
  spinner_->setAccessibleName(title);
  page->addWidget(spinner_, 1, Qt::AlignCenter);

  list_->setParent(this);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setWidgetResizable(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setFocusPolicy(Qt::NoFocus);
  list_->viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  column_ = new QVBoxLayout(content);
  column_->setContentsMargins(kListSide, 12, kListSide, 12);
  column_->setSpacing(kBubbleGap);
  // The stretch stays the first item and bubbles are added after it, so a short conversation sits
  // at the bottom of the list.
  column_->addStretch(1);
  list_->setWidget(content);
  // After setWidget, which turns it on: the page's background shows through.
  content->setAutoFillBackground(false);
  page->addWidget(list_, 1);

  empty_->setParent(this);
  page->addWidget(empty_, 1);
  input_->setParent(this);
  page->addWidget(input_);

  // Connected before polling starts, because a fetch begins inside that call and its outcome is
  // reported through these signals.
  connect(input_, &ChatInputBar::sendRequested, this, &SupportChatScreen::send);
  connect(state_.get(), &SupportChatViewState::changed, this, &SupportChatScreen::showState);
  connect(state_.get(), &SupportChatViewState::scrollToEndRequested, scrollToEnd_.get(), &ChatScrollToEnd::start);
  showState();
  state_->startChatPolling();
}

SupportChatScreen::~SupportChatScreen() {
  state_->close();
  disconnect(state_.get(), nullptr, this, nullptr);
}

bool SupportChatScreen::isScrolling() const { return scrollToEnd_->isRunning(); }

void SupportChatScreen::showState() {
  const SupportChatViewState& state = *state_;
  banner_->setLine(ChatQueueLine::of(state.agentStatus().online, state.threadStatus(), state.queuePosition()));
  input_->setSending(state.isSending());
  const bool loading = state.isLoading();
  const bool hasMessages = !state.messages().empty();
  spinner_->setVisible(loading);
  // When loading and hasMessages are both true, as when an echo is added before the first answer,
  // the spinner wins; exactly one of the three is visible.
  list_->setVisible(!loading && hasMessages);
  empty_->setVisible(!loading && !hasMessages);
  showMessages(state.messages());
}

// A new list is built only when the messages differ from those shown.
void SupportChatScreen::showMessages(const std::vector<ChatMessage>& messages) {
  if (messages == shown_) return;
  shown_ = messages;
  // Deleting a bubble also takes it out of the column. Pointers read earlier from bubbles() are
  // dead after this.
  for (ChatBubble* bubble : bubbles_) delete bubble;
  bubbles_.clear();
  QWidget* content = list_->widget();
  for (const ChatMessage& message : messages) {
    auto* bubble = new ChatBubble(message, content);
    column_->addWidget(bubble);
    bubbles_.push_back(bubble);
  }
}

void SupportChatScreen::send() {
  QPointer<QPlainTextEdit> field(input_->field());
  // The field is cleared by the view state once it accepts the text, so a refused message stays in
  // the field.
  spawnDetached(state_->sendSupportMessage(field->toPlainText(), [field] {
    if (field) field->clear();
  }));
}

void SupportChatScreen::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), AppColors::of(this).background);
}

}  // namespace morvane

#include "moc_support_chat_screen.cpp"
