#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>

#include "toolkit/ui/controls/glyph.h"

namespace toolkit::ui {
class ListRow;
}

namespace morvane {

class FocusableTapTarget;
class HeldSwitch;

// A section's title, upper-cased, in the secondary text colour.
class SettingsSectionHeader final : public QLabel {
  Q_OBJECT

 public:
  explicit SettingsSectionHeader(const QString& title, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A card with a glyph, the title and a forward chevron; the whole card is
// one focusable tap target.
class SettingsNavTile final : public QWidget {
  Q_OBJECT

 public:
  SettingsNavTile(toolkit::ui::Glyph icon, const QString& title, std::function<void()> onTap,
                  QWidget* parent = nullptr);

  QString title() const;
  FocusableTapTarget* target() const { return target_; }
  toolkit::ui::ListRow* row() const { return row_; }

 private:
  FocusableTapTarget* target_;
  toolkit::ui::ListRow* row_;
};

// A card with a glyph, the title over the subtitle, and a switch; only the
// switch reacts. It shows `value` until setValue: a tap hands the new value
// to onChange and leaves the switch where it is.
class SettingsToggleTile final : public QWidget {
  Q_OBJECT

 public:
  SettingsToggleTile(toolkit::ui::Glyph icon, const QString& title, const QString& subtitle, bool value,
                     std::function<void(bool)> onChange, QWidget* parent = nullptr);

  QString title() const;
  bool value() const;
  void setValue(bool value);
  HeldSwitch* toggle() const { return switch_; }

 private:
  toolkit::ui::ListRow* row_;
  HeldSwitch* switch_;
  std::function<void(bool)> onChange_;
};

// A card with a glyph and the title in red; the whole card is tappable.
class SettingsDestructiveTile final : public QWidget {
  Q_OBJECT

 public:
  SettingsDestructiveTile(toolkit::ui::Glyph icon, const QString& title, std::function<void()> onTap,
                          QWidget* parent = nullptr);

  QString title() const;
  FocusableTapTarget* target() const { return target_; }

 private:
  FocusableTapTarget* target_;
  toolkit::ui::ListRow* row_;
};

}  // namespace morvane
