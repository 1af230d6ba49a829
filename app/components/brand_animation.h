#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <chrono>
#include <memory>

namespace rlottie {
class Animation;
}

namespace morvane {

// The brand animation, a Lottie document, rendered frame by frame.
class BrandAnimation {
 public:
  // The document from the app's resources.
  static QByteArray bundledDocument();

  // Null when the document cannot be read as an animation.
  static std::unique_ptr<BrandAnimation> load(const QByteArray& document);
  ~BrandAnimation();

  int frameCount() const;
  // One pass of the animation; at least 1 ms.
  std::chrono::milliseconds duration() const;
  // The frame at progress (0..1 through one pass), fitted into pixels
  // keeping the document's proportions, premultiplied ARGB.
  QImage frameAt(double progress, QSize pixels);

 private:
  explicit BrandAnimation(std::unique_ptr<rlottie::Animation> animation);

  std::unique_ptr<rlottie::Animation> animation_;
  int cachedFrame_ = -1;
  QImage cached_;
};

}  // namespace morvane
