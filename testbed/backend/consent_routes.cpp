/*
 * Registers the route by which an account reports its consents, and two control routes by which a
 * test reads the reports back or makes coming ones fail. They share consents_: a refusal set by
 * the last route is used up by the first, and what the first stores the second lists. A report
 * passes authentication, then the body check, then the scripted refusal, and is stored only after
 * these.
 */
#include "testbed/backend/backend_server.h"

namespace morvane::testbed {

void BackendServer::addConsentRoutes() {
  // {"consentType": one of the three types, "granted": bool, "version": text}
  api(Method::Post, "/users/me/consents", [this](const httplib::Request& request, httplib::Response& response) {
    const auto account = bearerAccount(request);
    if (!account) return sendError(response, 401, "UNAUTHORIZED", "Authentication required.");
    const auto body = jsonObjectBody(request);
    // Without a body these iterators stay default-constructed and must not be compared or
    // dereferenced. The condition below tests !body first, and the short circuit keeps it from
    // touching them.
    const auto type = body ? body->find("consentType") : nlohmann::ordered_json::const_iterator();
    const auto granted = body ? body->find("granted") : nlohmann::ordered_json::const_iterator();
    const auto version = body ? body->find("version") : nlohmann::ordered_json::const_iterator();
    // is_string() has to come before get<std::string>(), which throws on another JSON type.
    if (!body || type == body->end() || !type->is_string() || !ConsentRecords::isKnownType(type->get<std::string>()) ||
        granted == body->end() || !granted->is_boolean() || version == body->end() || !version->is_string()) {
      return sendError(response, 422, "VALIDATION_ERROR", "consentType, granted and version are required.");
    }
    // Taken after validation, so a malformed report answers 422 without using up a refusal, and
    // before add(), so a refused report leaves no record.
    if (consents_.takeRefusal(type->get<std::string>())) {
      return sendError(response, 500, "INTERNAL_ERROR", "The consent could not be recorded.");
    }
    ConsentRecord record{type->get<std::string>(), granted->get<bool>(), version->get<std::string>()};
    // add() takes its record by value, so this one is still whole for the reply.
    consents_.add(account->id, record);
    sendJson(response, 201, record.toJson());
  });

  // What an account reported, in order: GET /testbed/consents?email=...
  server_.Get("/testbed/consents", [this](const httplib::Request& request, httplib::Response& response) {
    const auto account = accounts_.find(request.get_param_value("email"));
    if (!account) return sendError(response, 404, "NOT_FOUND", "no such account");
    // Made an array explicitly: a default JSON value is null, and an account without reports
    // should answer [].
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (const ConsentRecord& record : consents_.of(account->id)) records.push_back(record.toJson());
    sendJson(response, 200, records);
  });

  // {"consentType": ..., "times": N}: the next N reports of that type fail with 500.
  server_.Post("/testbed/consents/refusals", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    const auto type = body ? body->find("consentType") : nlohmann::ordered_json::const_iterator();
    const auto times = body ? body->find("times") : nlohmann::ordered_json::const_iterator();
    if (!body || type == body->end() || !type->is_string() || times == body->end() || !times->is_number_integer()) {
      return sendError(response, 400, "BAD_REQUEST", "consentType and times are required");
    }
    consents_.refuseNext(type->get<std::string>(), times->get<int>());
    response.status = 204;
  });
}

}  // namespace morvane::testbed
