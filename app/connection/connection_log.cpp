/*
 * Builds the connection's log lines and sends them out through write, the single place where the
 * prefix is added. The two failure writers turn an HTTP error or a caught exception into text
 * first, and JSON bodies go through logTextOf. A connect answer takes a separate path:
 * answerWithoutCredentials only returns text, and the caller passes it on.
 */
#include "app/connection/connection_log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "toolkit/foundation/debug_print.h"
#include "toolkit/foundation/describe_exception.h"

namespace morvane::connection_log {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kPrefix = "[ConnectionBloc] ";

std::string kindName(HttpError::Kind kind) {
  switch (kind) {
    case HttpError::Kind::BadResponse: return "badResponse";
    case HttpError::Kind::ConnectionTimeout: return "connectionTimeout";
    case HttpError::Kind::SendTimeout: return "sendTimeout";
    case HttpError::Kind::ReceiveTimeout: return "receiveTimeout";
    case HttpError::Kind::BadCertificate: return "badCertificate";
    case HttpError::Kind::Cancelled: return "cancelled";
    case HttpError::Kind::ConnectionError: return "connectionError";
    case HttpError::Kind::Unknown: return "unknown";
  }
  return "unknown";
}

std::string logTextOf(const Json& value) {
  // A JSON string is given bare, without quotes or escapes, so "Bad gateway" logs as Bad gateway.
  if (value.is_string()) return value.get<std::string>();
  // With the replace handler, invalid UTF-8 becomes a replacement character; the default handler
  // would throw from inside the logging.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string thrownTypeName(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (...) {
    // This is set only while an exception is being handled, hence the rethrow and the call inside
    // the catch block.
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type) return "unknown";
    int status = 0;
    // The demangled name is allocated with malloc, so it is released with free. On failure the
    // mangled name is used.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : type->name();
  }
}

}  // namespace

void write(std::string_view text) {
  std::string line(kPrefix);
  line += text;
  toolkit::debugPrint(line);
}

std::string answerWithoutCredentials(const Json& answer) {
  Json shown = answer;
  // Erasing by key throws on a JSON value that is not an object, while a missing key is simply
  // ignored. Only top-level keys are removed.
  if (shown.is_object()) {
    for (const char* credential : {"uuid", "publicKey", "shortId"}) shown.erase(credential);
  }
  return logTextOf(shown);
}

void writeHttpFailure(const HttpError& failure) {
  const auto& response = failure.response();
  const std::string status = response ? std::to_string(response->status) : "none";
  write("HTTP client failure: " + kindName(failure.kind()) + " " + status + " " + failure.what());
  write("response body: " + (response && !response->body.is_null() ? logTextOf(response->body) : std::string("none")));
}

void writeUnexpectedError(const std::exception_ptr& error) {
  write("unexpected error: " + toolkit::describeException(error) + "\nthrown as " + thrownTypeName(error));
}

}  // namespace morvane::connection_log
