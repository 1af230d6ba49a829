/*
 * Lets the user pick the app language from a bottom sheet. openLanguageSheet turns the current
 * locale into a code and builds a LanguageSheet that checks the matching row. A tapped row passes
 * its choice to the callback, which starts the locale change and closes the sheet with true. The
 * waiting coroutine then resumes and runs afterChoice, or skips it when the sheet was dismissed.
 */
#include "app/settings/language_sheet.h"

#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/components/component_colours.h"
#include "app/l10n/app_l10n.h"
#include "app/settings/language_option.h"
#include "app/settings/settings_card.h"
#include "app/settings/settings_look.h"
#include "app/shell/state/spawn_detached.h"
#include "app/theme/app_colors.h"
#include "app/theme/locale_bloc.h"
#include "toolkit/ui/controls/list_row.h"
#include "toolkit/ui/overlay/bottom_sheet.h"

namespace morvane {
namespace {

constexpr double kSheetRadius = 20;
constexpr double kCheckSize = 22;
constexpr double kTitleSize = 18;

// The grip at the sheet's top edge.
class DragHandle final : public QWidget {
 public:
  explicit DragHandle(QWidget* parent = nullptr) : QWidget(parent) { setFixedHeight(24); }

 protected:
  // The colour is looked up at each paint, so a repaint after a theme change picks up the new one.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::of(this).textMuted);
    // Centres a 40 by 4 bar: in a 400 wide sheet it starts at x = 180. The radius of 2 is half the
    // height, which makes the ends fully round.
    painter.drawRoundedRect(QRectF((width() - 40) / 2.0, 10, 40, 4), 2, 2);
  }
};

// "Choose language".
class SheetTitle final : public QWidget {
 public:
  SheetTitle(const QString& title, QWidget* parent = nullptr) : QWidget(parent), title_(title) {
    // The title is painted, not held by a label, so assistive tools would find no text without
    // this name.
    setAccessibleName(title);
    setFixedHeight(44);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(settingsFont(this, kTitleSize, true));
    painter.setPen(AppColors::of(this).textPrimary);
    painter.drawText(rect().adjusted(20, 0, -20, 0), Qt::AlignVCenter | Qt::AlignLeading, title_);
  }

 private:
  QString title_;
};

}  // namespace

LanguageSheet::LanguageSheet(std::optional<QString> currentCode, std::function<void(std::optional<QString>)> onChoose,
                             QWidget* parent)
    : QWidget(parent), onChoose_(std::move(onChoose)) {
  const AppL10n& texts = AppL10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 12);
  column->setSpacing(0);
  column->addWidget(new DragHandle(this));
  column->addWidget(new SheetTitle(texts.chooseLanguage(), this));

  auto* scroller = new QScrollArea(this);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Keeps the scroll area itself out of the tab order.
  scroller->setFocusPolicy(Qt::NoFocus);
  // The viewport stays unfilled so that the surface colour from LanguageSheet::paintEvent shows
  // through.
  scroller->viewport()->setAutoFillBackground(false);
  auto* listWidget = new QWidget;
  auto* list = new QVBoxLayout(listWidget);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(0);
  // The system row is checked exactly when no code is given, and its choice is none.
  addRow(list, settings_glyphs::phone, texts.systemDefault(), {}, !currentCode, std::nullopt);
  for (const LanguageOption& option : languageOptions()) {
    // An empty optional equals no code, so no language row is checked beside the system one. A
    // current code outside the list, such as "it", checks no row at all and leaves checked_ null.
    addRow(list, {}, option.nativeName, option.englishName, currentCode == option.code, option.code);
  }
  // Takes up spare height, so that the rows stay together at the top of a tall sheet.
  list->addStretch(1);
  scroller->setWidget(listWidget);
  // Must come after setWidget, which switches the widget's background filling on.
  listWidget->setAutoFillBackground(false);
  column->addWidget(scroller, 1);
}

toolkit::ui::ListRow* LanguageSheet::addRow(QVBoxLayout* list, toolkit::ui::Glyph glyph, const QString& title,
                                            const QString& subtitle, bool checked, std::optional<QString> choice) {
  auto* row = new toolkit::ui::ListRow(title);
  if (!glyph.isNull()) row->setLeadingGlyph(glyph);
  if (!subtitle.isEmpty()) row->setSubtitle(subtitle);
  followAppColours(row);
  if (checked) {
    row->setTrailing(new GlyphMark(toolkit::ui::glyphs::check, kCheckSize, component_colours::accent));
    // Puts the check mark into words: the French row reads "French, selected", while the system
    // row, which has no subtitle, reads "Selected".
    row->setAccessibleDescription(subtitle.isEmpty() ? QStringLiteral("Selected") : subtitle + QStringLiteral(", selected"));
    checked_ = row;
  }
  // `choice` is captured by value because the parameter is gone by the time of a click.
  connect(row, &QAbstractButton::clicked, this, [this, choice] {
    if (onChoose_) onChoose_(choice);
  });
  list->addWidget(row);
  rows_.push_back(row);
  return row;
}

void LanguageSheet::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), AppColors::of(this).surface); }

QCoro::Task<> openLanguageSheet(QWidget* anchor, std::shared_ptr<LocaleBloc> locale,
                                std::function<void()> afterChoice) {
  const std::optional<QLocale>& current = locale->state();
  const std::optional<QString> currentCode =
      current ? std::optional<QString>(canonicalLanguageCode(*current)) : std::nullopt;
  toolkit::ui::BottomSheetOptions options;
  options.accessibleName = AppL10n::of(anchor).chooseLanguage();
  options.background = AppColors::of(anchor).surface;
  options.cornerRadius = kSheetRadius;
  options.scrollControlled = true;
  // Made outside the co_await: GCC 12 mishandles the captures of a lambda
  // made inside one.
  toolkit::ui::ModalBuilder<bool> build = [currentCode, locale](toolkit::ui::ModalCloser<bool> closer) {
    return std::make_unique<LanguageSheet>(currentCode, [locale, closer](std::optional<QString> code) {
      // The change runs detached, so the sheet closes without waiting for it to finish. The
      // lambda's shared pointer keeps the bloc available until the tap.
      spawnDetached(locale->setLocale(code ? std::optional<QLocale>(QLocale(*code)) : std::nullopt));
      closer.close(true);
    });
  };
  auto sheet = toolkit::ui::showBottomSheet<bool>(anchor, std::move(build), options);
  const std::optional<bool> chosen = co_await std::move(sheet);
  // The closer is only ever given true, so having a value is enough to tell a choice from a
  // dismissal.
  if (chosen && afterChoice) afterChoice();
}

}  // namespace morvane

#include "moc_language_sheet.cpp"
