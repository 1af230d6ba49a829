#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <vector>

#include "toolkit/ui/navigation/navigator.h"

namespace toolkit::ui {

class PageTransitionCover;

// Shows the navigator's top page over its whole area. A change of page is
// animated from pictures of the view before and of the new page after it,
// drawn on a cover over the new page, which is live beneath it from the
// start. The new page gets the focus; a pop gives the revealed page back
// the focus it had. Escape, or a keyboard's Back key, that no page control
// takes pops a pushed page.
class NavigatorView final : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kTransitionDuration{300};

  explicit NavigatorView(Navigator& navigator, QWidget* parent = nullptr);
  ~NavigatorView() override;

  bool isTransitioning() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct PageFocus {
    QPointer<QWidget> page;
    QPointer<QWidget> focus;
  };

  void rememberFocus();
  // Drops what was remembered for `page` and returns it.
  QPointer<QWidget> forget(const QWidget* page);
  void pictureBefore();
  void showTop(NavigationKind kind);
  void focusPage(QWidget* page, NavigationKind kind);

  Navigator& navigator_;
  PageTransitionCover* cover_;
  QPixmap before_;
  QPointer<QWidget> shownPage_;
  // For the pages below the top: where the focus was when they were covered.
  std::vector<PageFocus> focusInPage_;
};

}  // namespace toolkit::ui
