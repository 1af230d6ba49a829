/*
 * Checks the exact text of the log lines by capturing what reaches the toolkit's debug print. Each
 * test calls one connection_log function and compares whole strings, so a change of prefix,
 * wording or order fails here. The credentials test compares the returned text instead, since that
 * function prints nothing.
 */
#include "app/connection/connection_log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/foundation/debug_print.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// The order of the two members matters: the capture's callback writes into lines_, so lines_ must
// be constructed before the capture and destroyed after it.
class ConnectionLogTest : public testing::Test {
 protected:
  std::vector<std::string> lines_;
  toolkit::DebugPrintCapture capture_{[this](std::string_view line) { lines_.emplace_back(line); }};
};

TEST_F(ConnectionLogTest, TheAnswerIsShownWithoutItsCredentials) {
  // The ordered JSON type keeps insertion order, so the remaining keys can be compared as one
  // exact string.
  const Json answer = {{"connectionId", "c-1"}, {"uuid", "secret-uuid"}, {"sni", "example.com"},
                       {"publicKey", "secret-key"}, {"shortId", "secret-short"}, {"serverPort", 443}};
  EXPECT_EQ(connection_log::answerWithoutCredentials(answer),
            R"({"connectionId":"c-1","sni":"example.com","serverPort":443})");
}

TEST_F(ConnectionLogTest, AnHttpFailureGivesItsKindStatusMessageAndBody) {
  // The three failures cover an object body, a plain string body printed without quotes, and no
  // response at all, where status and body both read "none".
  connection_log::writeHttpFailure(HttpError(HttpResponse{400, Json{{"message", "nope"}}}));
  connection_log::writeHttpFailure(HttpError(HttpResponse{502, Json("Bad gateway")}));
  connection_log::writeHttpFailure(HttpError(HttpError::Kind::ConnectionTimeout));
  EXPECT_EQ(lines_, (std::vector<std::string>{
                        "[ConnectionBloc] HTTP client failure: badResponse 400 bad response",
                        R"([ConnectionBloc] response body: {"message":"nope"})",
                        "[ConnectionBloc] HTTP client failure: badResponse 502 bad response",
                        "[ConnectionBloc] response body: Bad gateway",
                        "[ConnectionBloc] HTTP client failure: connectionTimeout none connection time-out",
                        "[ConnectionBloc] response body: none",
                    }));
}

TEST_F(ConnectionLogTest, AnUnexpectedErrorGivesItsTextThenWhatWasThrown) {
  // The text and the type share one printed line with a newline inside it, so a single entry is
  // expected.
  connection_log::writeUnexpectedError(std::make_exception_ptr(std::out_of_range("index 7")));
  EXPECT_EQ(lines_, (std::vector<std::string>{"[ConnectionBloc] unexpected error: index 7\nthrown as std::out_of_range"}));
}

}  // namespace
}  // namespace morvane
