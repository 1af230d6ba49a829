/*
 * Turns account actions into HTTP calls through one shared client and checks the shape of list
 * answers before handing them on. A fetch awaits the response, gives its body to the reader for
 * that list and returns a vector of JSON objects. Failures of the client, the path building or the
 * shape checks are caught inside each call and rethrown through mapApiError, so callers deal with
 * one family of errors. Registration differs: it swallows its failures.
 */
#include "app/account/account_api.h"

#include <exception>
#include <utility>

#include "app/auth/json_fields.h"
#include "app/backend/api_error_mapping.h"
#include "app/backend/api_path.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// One item that fails requireObject fails the whole list, so callers get no partial result. An
// empty array gives an empty vector. `what` only words the error message.
std::vector<Json> objectItems(const Json& list, const char* what) {
  if (!list.is_array()) throw ModelFormatError(std::string(what) + " is not a list");
  std::vector<Json> items;
  items.reserve(list.size());
  for (const Json& item : list) items.push_back(requireObject(item, std::string(what) + " item"));
  return items;
}

std::vector<Json> readSessionList(const Json& body) {
  if (body.is_object()) {
    const auto data = body.find("data");
    if (data == body.end() || data->is_null()) return {};
    return objectItems(*data, "the session list");
  }
  return objectItems(body, "the session list");
}

// Stricter than the session reader: a null `data` passes the check for absence, but null is not an
// array, so objectItems throws.
std::vector<Json> readDeviceList(const Json& body) {
  if (body.is_object()) {
    const auto data = body.find("data");
    if (data == body.end()) throw ModelFormatError("the device list has no data");
    return objectItems(*data, "the device list");
  }
  return objectItems(body, "the device list");
}

}  // namespace

AccountApi::AccountApi(std::shared_ptr<ApiClient> client, ThisDeviceSources device)
    : client_(std::move(client)), device_(std::move(device)) {}

QCoro::Task<std::vector<Json>> AccountApi::fetchSessions() {
  std::exception_ptr failure;
  try {
    const HttpResponse response = co_await client_->get(QStringLiteral("/sessions"));
    co_return readSessionList(response.body);
  } catch (...) {
    failure = std::current_exception();
  }
  // Reached only after a catch, since a good answer has already left through co_return.
  throw mapApiError(failure);
}

QCoro::Task<std::vector<Json>> AccountApi::fetchDevices() {
  std::exception_ptr failure;
  try {
    const HttpResponse response = co_await client_->get(QStringLiteral("/devices"));
    co_return readDeviceList(response.body);
  } catch (...) {
    failure = std::current_exception();
  }
  throw mapApiError(failure);
}

QCoro::Task<void> AccountApi::registerThisDevice() {
  try {
    // Building the body may wait too, and client_ is read after that wait, so this object must
    // still exist then.
    Json body = co_await deviceRegistrationBody(device_);
    co_await client_->post(QStringLiteral("/devices"), std::move(body));
  } catch (...) {
    // The devices screen works without it; nothing is reported.
  }
}

QCoro::Task<void> AccountApi::deleteDevice(QString id) {
  try {
    // The segment is built inside the try, so an id that apiPathSegment rejects is mapped like a
    // failed request. The id is taken by value and so lives in the coroutine while the call waits.
    co_await client_->deleteResource(QStringLiteral("/devices/") + apiPathSegment(id));
  } catch (...) {
    throw mapApiError(std::current_exception());
  }
}

QCoro::Task<void> AccountApi::deleteSession(QString id) {
  try {
    co_await client_->deleteResource(QStringLiteral("/sessions/") + apiPathSegment(id));
  } catch (...) {
    throw mapApiError(std::current_exception());
  }
}

QCoro::Task<void> AccountApi::deleteOtherSessions() {
  try {
    co_await client_->deleteResource(QStringLiteral("/sessions/all-except-current"));
  } catch (...) {
    throw mapApiError(std::current_exception());
  }
}

QCoro::Task<void> AccountApi::changePassword(QString currentPassword, QString newPassword) {
  try {
    Json body;
    body["currentPassword"] = currentPassword.toStdString();
    body["newPassword"] = newPassword.toStdString();
    co_await client_->post(QStringLiteral("/users/me/change-password"), std::move(body));
  } catch (...) {
    throw mapApiError(std::current_exception());
  }
}

QCoro::Task<void> AccountApi::deleteAccount(QString password) {
  try {
    Json body;
    body["password"] = password.toStdString();
    // The password travels in the body of the DELETE request, not in its path.
    co_await client_->deleteResource(QStringLiteral("/users/me"), std::move(body));
  } catch (...) {
    throw mapApiError(std::current_exception());
  }
}

}  // namespace morvane
