/*
 * Wraps a frameless QLineEdit and paints the box, border, label, prefix glyph and error around it.
 * Changes pass through three shared steps: followFocusAndText() drives the label and focus
 * animations and picks the placeholder, layoutChildren() places the line edit and the trailing
 * button, and followTheme() pushes colours and font into the line edit. Style and geometry are
 * worked out again on every call instead of being stored, so a setter that affects them has to
 * trigger the matching step itself. Focus changes and Enter are seen through an event filter on
 * the line edit.
 */
#include "toolkit/ui/controls/text_field.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>

#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/controls/curved_value.h"
#include "toolkit/ui/controls/disabled_opacity.h"
#include "toolkit/ui/controls/icon_button.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/l10n/toolkit_l10n.h"
#include "toolkit/ui/theme/lerp.h"
#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {
namespace {

constexpr std::chrono::milliseconds kFloatDuration{150};
constexpr std::chrono::milliseconds kFocusDuration{150};
constexpr double kPrefixGlyphSize = 20;
constexpr double kToggleGlyphSize = 20;
constexpr double kFieldDefaultWidth = 280;

// Hidden text shows as bullets, whatever the platform style's choice.
class ObscuringStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return 0x2022;
    // With no delay a typed character is masked at once instead of being readable for a moment.
    if (hint == SH_LineEdit_PasswordMaskDelay) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

// Multiplies the colour's own alpha instead of replacing it: a colour at 0.5 with opacity 0.4 ends
// at 0.2.
QColor withOpacity(QColor colour, double opacity) {
  colour.setAlphaF(float(colour.alphaF() * opacity));
  return colour;
}

}  // namespace

TextField::TextField(QWidget* parent)
    : QWidget(parent),
      edit_(new QLineEdit(this)),
      float_(this, kFloatDuration),
      focus_(this, kFocusDuration) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::IBeamCursor);
  edit_->setFrame(false);
  edit_->setStyle(new ObscuringStyle);
  // QWidget::setStyle() does not take ownership, so the style is made a child of the line edit and
  // goes away with it.
  edit_->style()->setParent(edit_);
  edit_->installEventFilter(this);
  // Focus given to the field lands on the line edit, which is why the rest of the code asks edit_
  // for hasFocus().
  setFocusProxy(edit_);
  connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    followFocusAndText();
    // The clear button comes and goes with the text, and the input's width with it. Without a
    // clear button the text does not affect the layout.
    if (clear_) layoutChildren();
    emit textChanged(text);
  });
  new ThemeFollower(this, [this] { followTheme(); });
}

QString TextField::text() const { return edit_->text(); }

void TextField::setText(const QString& text) { edit_->setText(text); }

void TextField::setLabel(const QString& label) {
  label_ = label;
  // The hint names the field for assistive technology while there is no label; setHint() keeps to
  // the same rule.
  edit_->setAccessibleName(label_.isEmpty() ? hint_ : label_);
  updateGeometry();
  // Having a label at all moves the box down to make room for its floated half, so the children
  // have to move too.
  layoutChildren();
  followFocusAndText();
}

void TextField::setHint(const QString& hint) {
  hint_ = hint;
  if (label_.isEmpty()) edit_->setAccessibleName(hint_);
  followFocusAndText();
}

void TextField::setPrefixGlyph(Glyph glyph) {
  prefixGlyph_ = glyph;
  layoutChildren();
  update();
}

void TextField::setObscure(bool obscure) {
  // Without this return a repeated setObscure(true) would create a second toggle button and hide
  // text the user had chosen to show.
  if (obscure == obscure_) return;
  obscure_ = obscure;
  if (obscure_) {
    // Starts hidden whatever an earlier setObscured() call left here.
    obscured_ = true;
    toggle_ = new IconButton(glyphs::visibilityOff, QString(), this);
    toggle_->setGlyphSize(kToggleGlyphSize);
    toggle_->setCursor(Qt::PointingHandCursor);
    connect(toggle_, &QAbstractButton::clicked, this, [this] { setObscured(!obscured_); });
    // A child created after its parent is on screen stays hidden until it is shown explicitly.
    toggle_->show();
  } else {
    delete toggle_;
    // Cleared before the calls below, since both showObscured() and layoutChildren() test this
    // pointer.
    toggle_ = nullptr;
  }
  showObscured();
  layoutChildren();
}

// On a field that is not obscure this just records the value: isObscured() stays false, the text
// stays readable, and a later setObscure(true) overwrites it.
void TextField::setObscured(bool obscured) {
  obscured_ = obscured;
  showObscured();
}

void TextField::showObscured() {
  edit_->setEchoMode(isObscured() ? QLineEdit::Password : QLineEdit::Normal);
  if (!toggle_) return;
  // The glyph shows the state: crossed out while the text is hidden.
  toggle_->setGlyph(obscured_ ? glyphs::visibilityOff : glyphs::visibility);
  const ToolkitL10n& texts = ToolkitL10n::current();
  const QString action = obscured_ ? texts.showPassword() : texts.hidePassword();
  toggle_->setAccessibleName(action);
  toggle_->setToolTip(action);
}

void TextField::setClearable(bool clearable) {
  if (clearable == isClearable()) return;
  if (clearable) {
    clear_ = new IconButton(glyphs::close, ToolkitL10n::current().clearText(), this);
    clear_->setGlyphSize(kToggleGlyphSize);
    connect(clear_, &QAbstractButton::clicked, this, [this] {
      // Clearing emits textChanged, whose handler hides this button; the focus is then put on the
      // line edit so that typing can go on.
      edit_->clear();
      edit_->setFocus(Qt::OtherFocusReason);
    });
  } else {
    delete clear_;
    clear_ = nullptr;
  }
  followFocusAndText();
  layoutChildren();
}

// The toggle takes precedence, so a field that is both obscure and clearable does not show its
// clear button. layoutChildren() and geometryAt() both rely on this choice, which keeps the
// reserved column and the visible button in step.
IconButton* TextField::trailingButton() const {
  if (toggle_) return toggle_;
  if (clear_ && !edit_->text().isEmpty()) return clear_;
  return nullptr;
}

void TextField::setValidator(Validator validator) { validator_ = std::move(validator); }

bool TextField::validate() {
  const std::optional<QString> error = validator_ ? validator_(text()) : std::nullopt;
  setErrorText(error.value_or(QString()));
  // Has to follow setErrorText(), which resets the flag. It marks the message as one that
  // changeEvent() may produce again in another language.
  errorFromValidator_ = error.has_value();
  return !error.has_value();
}

void TextField::setErrorText(const QString& error) {
  // Reset before the early return, so that a caller setting the same text the validator gave takes
  // the message over and a language change leaves it alone.
  errorFromValidator_ = false;
  if (error == errorText_) return;
  errorText_ = error;
  edit_->setAccessibleDescription(errorText_);
  updateGeometry();
  layoutChildren();
  update();
}

void TextField::setInputAction(InputAction action) { inputAction_ = action; }

// Gives the target of the label animation, not its progress; float_ may still be on its way there.
bool TextField::isLabelFloating() const {
  switch (fieldStyle().labelBehaviour) {
    case TextFieldStyle::FloatingLabel::Always:
      return true;
    case TextFieldStyle::FloatingLabel::Never:
      return false;
    case TextFieldStyle::FloatingLabel::Auto:
      break;
  }
  return edit_->hasFocus() || !edit_->text().isEmpty();
}

TextFieldGeometry TextField::geometryAt(double width) const {
  return TextFieldGeometry::layout(fieldStyle(), {.width = width,
                                                  .hasLabel = !label_.isEmpty(),
                                                  .hasPrefix = !prefixGlyph_.isNull(),
                                                  .hasTrailingButton = trailingButton() != nullptr,
                                                  .errorText = errorText_});
}

TextFieldGeometry TextField::geometry() const {
  const TextFieldGeometry g = geometryAt(width());
  return layoutDirection() == Qt::RightToLeft ? g.mirrored(width()) : g;
}

// A long error takes as many lines as it needs at the field's width: once
// laid out, the hint's height is the one at the width the field has (a
// layout holds a field of fixed height to its hint).
QSize TextField::sizeHint() const {
  // Until the widget has been given a size, width() is just Qt's default and would wrap the error
  // at a meaningless width, so the default field width stands in.
  const int at = testAttribute(Qt::WA_Resized) ? width() : int(kFieldDefaultWidth);
  return QSize(int(kFieldDefaultWidth), heightForWidth(at));
}

// The cast drops nothing, because layout() has already rounded the height up.
int TextField::heightForWidth(int width) const { return int(geometryAt(width).height); }

QSize TextField::minimumSizeHint() const { return {120, sizeHint().height()}; }

void TextField::setLabelLook(const LabelLook& look) {
  labelLook_ = look;
  updateGeometry();
  layoutChildren();
  update();
}

// Returns a copy of the theme's style with the overrides laid over it. Override sizes are
// multiplied by the host's text scale here: a restingSize of 16 at scale 2 gives 32. Without a
// host the scale is 1.
TextFieldStyle TextField::fieldStyle() const {
  TextFieldStyle style = themeOf(this).textField;
  const ThemeHost* host = ThemeHost::of(this);
  const double scale = host ? host->textScale() : 1;
  if (labelLook_.resting.isValid()) style.label.colour = labelLook_.resting;
  if (labelLook_.floating.isValid()) style.floatingLabel.colour = labelLook_.floating;
  if (labelLook_.restingSize > 0) style.label.size = labelLook_.restingSize * scale;
  if (labelLook_.floatingSize > 0) style.floatingLabel.size = labelLook_.floatingSize * scale;
  return style;
}

void TextField::followTheme() {
  const ThemeData& theme = themeOf(this);
  const TextFieldStyle style = fieldStyle();
  QPalette palette = edit_->palette();
  // The field paints its own box, so the line edit must let it show through.
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Text, style.text.colour);
  // The line edit draws its own text, which the painter opacity set in paintEvent() does not
  // reach, so its disabled look has to come from the palette.
  palette.setColor(QPalette::Disabled, QPalette::Text, withOpacity(style.text.colour, kDisabledOpacity));
  palette.setColor(QPalette::PlaceholderText, style.hintColour);
  palette.setColor(QPalette::Highlight, withOpacity(theme.colours.primary, 0.4));
  palette.setColor(QPalette::HighlightedText, style.text.colour);
  edit_->setPalette(palette);
  edit_->setFont(style.text.font());
  // A new font can change the line height, and with it the box and the size hint.
  updateGeometry();
  layoutChildren();
}

void TextField::layoutChildren() {
  const TextFieldGeometry g = geometry();
  // toAlignedRect() grows to whole pixels, so a fractional edge does not clip the text.
  edit_->setGeometry(g.input.toAlignedRect());
  // Text starts at the start edge, whatever script it is in, as the label does.
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  // AlignAbsolute stops Qt from swapping left and right a second time in a right-to-left layout,
  // since the side is already chosen here.
  edit_->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute |
                      (rightToLeft ? Qt::AlignRight : Qt::AlignLeft));
  // The toggle needs no such call: whenever it exists it is the trailing button.
  if (clear_) clear_->setVisible(trailingButton() == clear_);
  if (IconButton* button = trailingButton()) button->setGeometry(g.trailing.toAlignedRect());
}

// A field that is not visible jumps straight to the end value, so one filled before its window
// opens appears with the label already floated.
void TextField::animate(AnimationController& controller, bool on) {
  if (!isVisible()) {
    controller.setValue(on ? 1 : 0);
  } else if (on) {
    controller.forward();
  } else {
    controller.reverse();
  }
}

void TextField::followFocusAndText() {
  const bool floating = isLabelFloating();
  animate(float_, floating);
  animate(focus_, edit_->hasFocus());
  // The hint would sit on the resting label: it shows once the label is up.
  const bool showHint = label_.isEmpty() || floating;
  edit_->setPlaceholderText(showHint ? hint_ : QString());
  update();
}

// Walks the focus chain, which is circular, until it is back at the line edit; if nothing
// qualifies, the focus stays where it is.
void TextField::moveFocusOn() {
  for (QWidget* next = edit_->nextInFocusChain(); next && next != edit_;
       next = next->nextInFocusChain()) {
    // Skips this field and its own buttons, so Enter does not land on the toggle. Another
    // TextField is passed over because it has a focus proxy, and its inner line edit receives the
    // focus instead.
    const bool own = next == this || isAncestorOf(next);
    if (!own && next->isVisibleTo(window()) && next->isEnabled() &&
        (next->focusPolicy() & Qt::TabFocus) && !next->focusProxy()) {
      next->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

bool TextField::event(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange) layoutChildren();
  return QWidget::event(event);
}

bool TextField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_) {
    switch (event->type()) {
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        // Qt switches the focus widget before it sends these events, so hasFocus() already gives
        // the new state here.
        followFocusAndText();
        break;
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
          // Emitted before the focus moves on. With Done, a focus change made by a slot stands;
          // with Next, moveFocusOn() runs afterwards and has the last word.
          emit submitted();
          if (inputAction_ == InputAction::Next) moveFocusOn();
          // The key is consumed, so the line edit does not handle it and does not emit its own
          // returnPressed().
          return true;
        }
        break;
      }
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TextField::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) update();
  if (event->type() == QEvent::LanguageChange) {
    showObscured();
    if (clear_) {
      clear_->setAccessibleName(ToolkitL10n::current().clearText());
      clear_->setToolTip(clear_->accessibleName());
    }
    // The validator tells its message in the language now shown.
    if (errorFromValidator_) validate();
  }
  QWidget::changeEvent(event);
}

void TextField::mousePressEvent(QMouseEvent* event) {
  // Clicks on the label, the padding or the prefix glyph arrive here instead of at the line edit.
  edit_->setFocus(Qt::MouseFocusReason);
  QWidget::mousePressEvent(event);
}

void TextField::resizeEvent(QResizeEvent* event) {
  layoutChildren();
  // Wrapping depends on the width alone. Ignoring pure height changes keeps the resize that
  // follows a new hint from asking for yet another one.
  if (!errorText_.isEmpty() && event->size().width() != event->oldSize().width()) updateGeometry();
  QWidget::resizeEvent(event);
}

void TextField::paintEvent(QPaintEvent*) {
  const ThemeData& theme = themeOf(this);
  const TextFieldStyle style = fieldStyle();
  const TextFieldGeometry g = geometry();
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  const bool hasError = !errorText_.isEmpty();
  const double floated = curvedValue(float_, curves::fastOutSlowIn);
  const double focused = curvedValue(focus_, curves::fastOutSlowIn);
  const double radius = style.cornerRadius;

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);

  if (style.filled) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.fill);
    painter.drawRoundedRect(g.box, radius, radius);
  }

  // The label, between its resting and its floating look.
  const QFont restingFont = style.label.font();
  const QFontMetricsF restingMetrics(restingFont);
  // The label is drawn in its resting font and scaled, so its shape stays the same during the
  // animation. Sizes of 16 at rest and 12 floated give 0.75, and a label 100 wide at rest ends up
  // 75 wide.
  const double scale = style.floatingLabel.size / style.label.size;
  const double restingWidth = restingMetrics.horizontalAdvance(label_);
  const double floatingWidth = restingWidth * scale;

  // A disabled field keeps the plain border. Otherwise an error takes precedence over the blend
  // between the enabled and the focused border.
  BorderSide border = style.border;
  if (isEnabled()) {
    border = hasError ? style.errorBorder
                      : BorderSide::lerp(style.enabledBorder, style.focusedBorder, focused);
  }
  if (!border.isNone()) {
    painter.save();
    if (!label_.isEmpty() && floated > 0) {
      // A gap in the top edge for the floated label.
      const double gapWidth = floatingWidth * floated + 2 * TextFieldGeometry::kNotchPadding;
      // Right to left, the label's point is its right edge, so the gap begins a label's width
      // further left.
      const double gapStart = rightToLeft ? g.floatingLabel.x() - floatingWidth * floated -
                                                TextFieldGeometry::kNotchPadding
                                          : g.floatingLabel.x() - TextFieldGeometry::kNotchPadding;
      QPainterPath clip;
      clip.addRect(rect());
      QPainterPath gap;
      // Reaches one unit beyond the stroke on either side, so no antialiased edge remains: a
      // border 2 wide fills top to top + 2, and the gap runs from top - 3 to top + 3.
      gap.addRect(QRectF(gapStart, g.box.top() - border.width - 1, gapWidth, 2 * border.width + 2));
      painter.setClipPath(clip.subtracted(gap));
    }
    painter.setPen(QPen(border.colour, border.width));
    painter.setBrush(Qt::NoBrush);
    // A stroke is centred on its path. Moving the path in by half the width keeps the border
    // inside the box, and the smaller radius keeps its outer curve on the box's corners.
    const double inset = border.width / 2;
    painter.drawRoundedRect(g.box.adjusted(inset, inset, -inset, -inset), radius - inset,
                            radius - inset);
    painter.restore();
  }

  // Set after the box and border, so it dims just the prefix glyph, the label and the error.
  if (!isEnabled()) painter.setOpacity(kDisabledOpacity);

  if (!prefixGlyph_.isNull()) {
    paintGlyph(painter, g.prefix, prefixGlyph_, kPrefixGlyphSize, theme.colours.onSurfaceVariant);
  }

  // A label that never floats gives way to the text.
  const bool labelShown =
      !label_.isEmpty() &&
      !(style.labelBehaviour == TextFieldStyle::FloatingLabel::Never && !edit_->text().isEmpty());
  if (labelShown) {
    QColor colour = lerp(style.label.colour, style.floatingLabel.colour, floated);
    if (hasError) colour = style.errorText.colour;
    // Position, scale and colour all follow the same eased value, so they arrive together.
    const QPointF at = g.restingLabel + (g.floatingLabel - g.restingLabel) * floated;
    const double shownScale = lerp(1, scale, floated);
    painter.save();
    painter.translate(at);
    painter.scale(shownScale, shownScale);
    painter.setFont(restingFont);
    painter.setPen(colour);
    // The origin is the label's start edge, so right to left the text box extends to the left of
    // it.
    const QRectF box(rightToLeft ? -restingWidth : 0, 0, restingWidth, restingMetrics.height());
    painter.drawText(box, Qt::AlignVCenter | Qt::AlignAbsolute |
                              (rightToLeft ? Qt::AlignRight : Qt::AlignLeft),
                     label_);
    painter.restore();
  }

  if (hasError) {
    const QFont font = style.errorText.font();
    painter.setFont(font);
    painter.setPen(style.errorText.colour);
    // Uses the same wrapping flags that layout() measured with; other flags could break the lines
    // differently and overflow the rectangle.
    painter.drawText(g.error, TextFieldGeometry::kErrorTextFlags | Qt::AlignVCenter | Qt::AlignAbsolute |
                                  (rightToLeft ? Qt::AlignRight : Qt::AlignLeft),
                     errorText_);
  }
}

}  // namespace toolkit::ui

#include "moc_text_field.cpp"
