#pragma once

#include <QPointer>

#include "toolkit/ui/controls/button_base.h"
#include "toolkit/ui/controls/glyph.h"

namespace toolkit::ui {

// Material's list row: a leading glyph, a title over an optional subtitle,
// and a trailing widget (a switch, a chevron, a check mark) at the end edge,
// drawn from the theme's list-row style; 56 high, 72 with a subtitle. A tap,
// Space or Enter clicks it. A row that is not activatable takes no taps and
// no focus itself (its trailing widget still does): accessible then as a list
// item, otherwise as a button; named by the title, described by the subtitle.
class ListRow : public ButtonBase {
  Q_OBJECT

 public:
  explicit ListRow(const QString& title = {}, QWidget* parent = nullptr);

  QString title() const { return text(); }
  void setTitle(const QString& title);
  QString subtitle() const { return subtitle_; }
  void setSubtitle(const QString& subtitle);
  Glyph leadingGlyph() const { return leading_; }
  void setLeadingGlyph(Glyph glyph);

  // Takes ownership; replaces (and deletes) the previous one.
  void setTrailing(QWidget* widget);
  QWidget* trailing() const { return trailing_; }

  void setActivatable(bool activatable);
  bool isActivatable() const { return activatable_; }

  // Invalid (the default): the list-row style's colours.
  void setGlyphColour(const QColor& colour);
  void setTitleColour(const QColor& colour);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  bool hitButton(const QPoint& position) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void layoutTrailing();
  double textStart() const;
  double textEnd() const;

  QString subtitle_;
  Glyph leading_;
  QPointer<QWidget> trailing_;
  bool activatable_ = true;
  QColor glyphColour_;
  QColor titleColour_;
};

}  // namespace toolkit::ui
