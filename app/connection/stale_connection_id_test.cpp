#include "app/connection/stale_connection_id.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

struct StaleCase {
  const char* name;
  int status;
  Json body;
  std::optional<QString> expected;
};

class StaleConnectionIdTest : public testing::TestWithParam<StaleCase> {};

TEST_P(StaleConnectionIdTest, NamesTheConnectionOnlyOfAnAlreadyConnectedRefusal) {
  const StaleCase& row = GetParam();
  EXPECT_EQ(staleConnectionId(HttpError(HttpResponse{row.status, row.body})), row.expected);
}

const auto kId = QStringLiteral("3f2a9c1e-7b4d-4e1a-9c3b-2d5e6f708192");

INSTANTIATE_TEST_SUITE_P(
    Rows, StaleConnectionIdTest,
    testing::Values(
        StaleCase{"NestedErrorMessage", 400,
                  Json{{"error", {{"code", "ALREADY_CONNECTED"},
                                  {"message", "User already connected: connection " + kId.toStdString() + " is active"}}}},
                  kId},
        StaleCase{"TopLevelMessageInAnyCase", 400, Json{{"message", "ALREADY Connected (connection ABCDEF12)"}},
                  QStringLiteral("ABCDEF12")},
        StaleCase{"ErrorObjectWithoutMessageFallsBackToTheBodys", 400,
                  Json{{"error", {{"code", "X"}}}, {"message", "already connected, connection 12345678"}},
                  QStringLiteral("12345678")},
        StaleCase{"TextBody", 400, Json("already connected to connection deadbeef-01"), QStringLiteral("deadbeef-01")},
        StaleCase{"FirstMatchOfThePattern", 400,
                  Json{{"message", "already connected: connection zz, connection 87654321-aaaa"}},
                  QStringLiteral("87654321-aaaa")},
        StaleCase{"WithoutAnId", 400, Json{{"error", {{"message", "User already connected"}}}}, std::nullopt},
        StaleCase{"IdTooShort", 400, Json{{"message", "already connected: connection 1234567"}}, std::nullopt},
        StaleCase{"PatternIsCaseSensitive", 400, Json{{"message", "already connected: Connection 12345678"}},
                  std::nullopt},
        StaleCase{"WithoutTheWords", 400, Json{{"message", "connection 12345678 exists"}}, std::nullopt},
        StaleCase{"NumberMessage", 400, Json{{"message", 12345678}}, std::nullopt},
        StaleCase{"NoBody", 400, Json(), std::nullopt},
        StaleCase{"OtherStatus", 409, Json{{"message", "already connected: connection 12345678"}}, std::nullopt}),
    [](const testing::TestParamInfo<StaleCase>& info) { return std::string(info.param.name); });

TEST(StaleConnectionId, AFailureWithoutAResponseNamesNone) {
  EXPECT_EQ(staleConnectionId(HttpError(HttpError::Kind::ConnectionError)), std::nullopt);
}

}  // namespace
}  // namespace morvane
