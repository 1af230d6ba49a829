#pragma once

#include <QColor>
#include <QWidget>

#include "toolkit/ui/controls/glyph.h"
#include "toolkit/ui/controls/switch.h"

namespace morvane {

// A rounded card in the app's surface colour with a hairline border round
// its content.
class SettingsCard final : public QWidget {
  Q_OBJECT

 public:
  // Takes ownership of content.
  explicit SettingsCard(QWidget* content, QWidget* parent = nullptr);

  QWidget* content() const { return content_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* content_;
};

// One glyph in a colour (invalid: the app's secondary text colour), flipped
// in right-to-left layouts when it points along the reading direction.
// Decoration only: hidden from assistive tools.
class GlyphMark final : public QWidget {
  Q_OBJECT

 public:
  GlyphMark(toolkit::ui::Glyph glyph, double size, QColor colour = {}, bool followsReading = false,
            QWidget* parent = nullptr);

  toolkit::ui::Glyph glyph() const { return glyph_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  toolkit::ui::Glyph glyph_;
  double size_;
  QColor colour_;
  bool followsReading_;
};

// A switch that shows what it is told, not what was tapped: a tap or key
// asks for the other value through changeRequested and the switch stays
// until setChecked moves it.
class HeldSwitch final : public toolkit::ui::Switch {
  Q_OBJECT

 public:
  explicit HeldSwitch(QWidget* parent = nullptr);

 signals:
  void changeRequested(bool value);

 protected:
  void nextCheckState() override;
};

}  // namespace morvane
