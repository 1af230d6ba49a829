#include "host/vpn_plugin/testing/namespace_elevation.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace morvane::host::testing {

namespace {

constexpr char kFailingProgram[] = "/usr/bin/false";

std::optional<std::pair<dev_t, ino_t>> NamespaceAt(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return std::pair(info.st_dev, info.st_ino);
}

// Taken before any test has moved the main thread anywhere.
const std::optional<std::pair<dev_t, ino_t>> kStartNamespace = NamespaceAt("/proc/self/ns/net");

}  // namespace

bool InTestNamespace(const std::string& name) {
  const auto current = NamespaceAt("/proc/thread-self/ns/net");
  const auto machine = NamespaceAt("/proc/1/ns/net");
  return current && kStartNamespace && current == NamespaceAt("/run/netns/" + name) && current != kStartNamespace &&
         current != machine;
}

NamespaceElevation::NamespaceElevation(std::string testNamespace, std::filesystem::path decliningPrompt)
    : testNamespace_(std::move(testNamespace)), declining_(std::move(decliningPrompt)) {}

platform::ElevatedStart NamespaceElevation::Start(const std::filesystem::path& program,
                                                  const std::vector<std::string>& arguments) {
  if (!InTestNamespace(testNamespace_)) {
    ADD_FAILURE() << "refused to run " << program << " outside the test's network namespace";
    return {};
  }
  Answer answer = Answer::Run;
  {
    const std::lock_guard lock(mutex_);
    ++starts_[program];
    if (const auto found = answers_.find(program); found != answers_.end()) answer = found->second;
  }
  switch (answer) {
    case Answer::Decline:
      return declining_.Start(program, arguments);
    case Answer::Fail:
      return direct_.Start(kFailingProgram, arguments);
    case Answer::Run:
      break;
  }
  return direct_.Start(program, arguments);
}

void NamespaceElevation::SetAnswer(const std::filesystem::path& program, Answer answer) {
  const std::lock_guard lock(mutex_);
  answers_[program] = answer;
}

int NamespaceElevation::Starts(const std::filesystem::path& program) const {
  const std::lock_guard lock(mutex_);
  const auto found = starts_.find(program);
  return found == starts_.end() ? 0 : found->second;
}

}  // namespace morvane::host::testing
