#pragma once

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "toolkit/ui/controls/glyph.h"
#include "toolkit/ui/theme/colour_scheme.h"
#include "toolkit/ui/theme/text_roles.h"

namespace toolkit::ui {

// A label in one of the theme's text roles, following theme changes, aligned
// to the start edge of the layout.
class Caption : public QLabel {
  Q_OBJECT

 public:
  Caption(const QString& text, TextStyle TextRoles::*role, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void followTheme();
  void alignToStart();

  TextStyle TextRoles::*role_;
};

// A control over the name of its state.
QWidget* labelled(QWidget* control, const QString& state);

// A rounded card with a title over its content.
class GallerySection : public QWidget {
  Q_OBJECT

 public:
  explicit GallerySection(const QString& title, QWidget* parent = nullptr);

  QVBoxLayout* content() const { return content_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVBoxLayout* content_;
};

// A glyph drawn in one of the theme's colours. Decoration only: it takes no
// focus and is hidden from assistive tools.
class GlyphView : public QWidget {
  Q_OBJECT

 public:
  explicit GlyphView(Glyph glyph, double size = 24,
                     QColor ColourScheme::*colour = &ColourScheme::onSurfaceVariant,
                     QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Glyph glyph_;
  double size_;
  QColor ColourScheme::*colour_;
};

}  // namespace toolkit::ui
