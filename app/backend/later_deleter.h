#pragma once

#include <QObject>
#include <memory>

namespace morvane {

// Owns a QObject that may still be delivering a signal when its owner goes:
// it is deleted on the event loop's next turn, not in the middle of one.
struct LaterDeleter {
  void operator()(QObject* object) const { object->deleteLater(); }
};

template <typename T>
using LaterDeleted = std::unique_ptr<T, LaterDeleter>;

}  // namespace morvane
