/*
 * Checks the autostart functions against the real registry of the user who runs the tests. Entries
 * are written through the functions under a name used for tests, then read back raw, so that type,
 * bytes and terminating NUL can be compared. The fixture removes the entry after each test, so no
 * test sees what another left.
 */
#include "host/platform/autostart.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

namespace morvane::host::platform {
namespace {

constexpr char kName[] = "MorvaneVPN-test";
// Must spell the same name as kName: the functions take the narrow form, RunValue the wide one.
constexpr wchar_t kWideName[] = L"MorvaneVPN-test";
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

struct Value {
  DWORD type = 0;
  std::vector<unsigned char> bytes;
};

// The value as the registry holds it; none when it is not there.
std::optional<Value> RunValue() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return std::nullopt;
  Value value;
  DWORD size = 0;
  // Without a buffer this call yields only the type and the size in bytes; the second call fills a
  // buffer of that size.
  LSTATUS status = RegQueryValueExW(key, kWideName, nullptr, &value.type, nullptr, &size);
  if (status == ERROR_SUCCESS) {
    value.bytes.resize(size);
    status = RegQueryValueExW(key, kWideName, nullptr, &value.type, value.bytes.data(), &size);
  }
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return value;
}

// Takes its length from the byte count, not from a terminator, so a stored NUL stays in the
// result: 22 bytes give 11 characters.
std::wstring TextWithNul(const Value& value) {
  return std::wstring(reinterpret_cast<const wchar_t*>(value.bytes.data()), value.bytes.size() / sizeof(wchar_t));
}

class WindowsAutostartTest : public ::testing::Test {
 protected:
  // Runs even when an assertion ended the test early; for a test that wrote nothing, the missing
  // value is no error.
  void TearDown() override { RemoveAutostartEntry(kName); }
};

TEST_F(WindowsAutostartTest, TheRunValueIsTheQuotedProgramWithItsArgumentsIncludingTheNul) {
  ASSERT_TRUE(WriteAutostartEntry(kName, LR"(C:\Program Files\Quorlin\quorlin.exe)", {"--autoconnect"}));
  const std::optional<Value> value = RunValue();
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(TextWithNul(*value), std::wstring(LR"("C:\Program Files\Quorlin\quorlin.exe" --autoconnect)") + L'\0');
}

TEST_F(WindowsAutostartTest, ANewEntryReplacesTheOld) {
  ASSERT_TRUE(WriteAutostartEntry(kName, LR"(C:\Old\quorlin.exe)", {}));
  ASSERT_TRUE(WriteAutostartEntry(kName, LR"(C:\Zürich\quorlin.exe)", {"--autoconnect"}));
  const std::optional<Value> value = RunValue();
  ASSERT_TRUE(value);
  EXPECT_EQ(TextWithNul(*value), std::wstring(LR"("C:\Zürich\quorlin.exe" --autoconnect)") + L'\0');
}

TEST_F(WindowsAutostartTest, RemovingLeavesNoValueAndAMissingOneIsNoError) {
  ASSERT_TRUE(WriteAutostartEntry(kName, LR"(C:\Apps\quorlin.exe)", {"--autoconnect"}));
  ASSERT_TRUE(RunValue());
  EXPECT_TRUE(RemoveAutostartEntry(kName));
  EXPECT_FALSE(RunValue());
  EXPECT_TRUE(RemoveAutostartEntry(kName));
}

TEST_F(WindowsAutostartTest, ACommandThatCannotBeWrittenWritesNothing) {
  EXPECT_FALSE(WriteAutostartEntry(kName, LR"(C:\a"b\quorlin.exe)", {}));
  // The first path fails because no command line can hold its quote, this one because it is not
  // absolute.
  EXPECT_FALSE(WriteAutostartEntry(kName, "quorlin.exe", {}));
  EXPECT_FALSE(RunValue());
}

}  // namespace
}  // namespace morvane::host::platform
