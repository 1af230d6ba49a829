#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

namespace toolkit {

// What initialisation takes per platform. Windows shows notifications under
// the application's display name and identity; elsewhere the name alone is
// used.
struct LocalNotificationSettings {
  QString appName;
  QString appIdentity;
};

// A tap on a shown notification.
struct NotificationResponse {
  QString payload;
};

using NotificationTapHandler = std::function<void(const NotificationResponse&)>;

// The local-notification facility is out of reach or refused a call.
class LocalNotificationsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The platform's local notifications. Initialise once before showing; a
// notification shown under the id of an earlier one replaces it.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  // Throws LocalNotificationsError when the facility cannot be reached.
  virtual QCoro::Task<> initialize(LocalNotificationSettings settings, NotificationTapHandler onTap) = 0;
  // Throws LocalNotificationsError when not initialised or refused.
  virtual QCoro::Task<> show(int id, QString title, QString body, QString payload) = 0;
};

// This platform's facility, made on first use; tests may put another in its place.
LocalNotifications& localNotifications();
void setLocalNotifications(std::shared_ptr<LocalNotifications> notifications);

}  // namespace toolkit
