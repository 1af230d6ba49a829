/*
 * Reads a Lottie document with rlottie and renders single frames of it into Qt images. The
 * constructor is private, so an object comes from load(), which turns away a document without
 * frames; the frame arithmetic in frameAt() relies on that. frameAt() also keeps its last picture,
 * so painting the same frame again at the same size renders nothing new.
 */
#include "app/components/brand_animation.h"

#include <QFile>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <rlottie.h>

namespace morvane {

QByteArray BrandAnimation::bundledDocument() {
  QFile file(QStringLiteral(":/assets/animations/morvane.json"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

std::unique_ptr<BrandAnimation> BrandAnimation::load(const QByteArray& document) {
  if (document.isEmpty()) return nullptr;
  // An empty key keeps rlottie from caching documents across loads.
  auto animation = rlottie::Animation::loadFromData(document.toStdString(), std::string(), std::string(), false);
  // With no frames, the upper bound in frameAt() would be -1, below its lower bound of 0, which
  // std::clamp does not allow.
  if (!animation || animation->totalFrame() == 0) return nullptr;
  return std::unique_ptr<BrandAnimation>(new BrandAnimation(std::move(animation)));
}

BrandAnimation::BrandAnimation(std::unique_ptr<rlottie::Animation> animation) : animation_(std::move(animation)) {}

BrandAnimation::~BrandAnimation() = default;

int BrandAnimation::frameCount() const { return int(animation_->totalFrame()); }

std::chrono::milliseconds BrandAnimation::duration() const {
  // rlottie gives seconds, so 2.5 becomes 2500 ms.
  const auto millis = std::llround(animation_->duration() * 1000);
  return std::chrono::milliseconds(std::max<long long>(1, millis));
}

QImage BrandAnimation::frameAt(double progress, QSize pixels) {
  if (pixels.isEmpty()) return {};
  const int frames = frameCount();
  // With 60 frames, progress 0.5 picks frame 30; progress 1 gives 60, one past the end, and is
  // clamped to 59.
  const int frame = std::clamp(int(std::floor(progress * frames)), 0, frames - 1);
  // The size is part of the key, as a move to a screen with another pixel ratio asks for the same
  // frame in a new size.
  if (frame == cachedFrame_ && cached_.size() == pixels) return cached_;
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  rlottie::Surface surface(reinterpret_cast<uint32_t*>(image.bits()), size_t(image.width()), size_t(image.height()),
                           size_t(image.bytesPerLine()));
  animation_->renderSync(size_t(frame), surface, true);
  cachedFrame_ = frame;
  cached_ = image;
  return image;
}

}  // namespace morvane
