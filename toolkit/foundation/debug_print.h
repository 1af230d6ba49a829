#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace toolkit {

// The toolkit's debug print: one line to standard error.
void debugPrint(std::string_view line);

// Sends debug lines to `sink` instead of standard error while it lives, so
// tests can read what was printed. Not nestable across threads.
class DebugPrintCapture {
 public:
  explicit DebugPrintCapture(std::function<void(std::string_view)> sink);
  ~DebugPrintCapture();
  DebugPrintCapture(const DebugPrintCapture&) = delete;
  DebugPrintCapture& operator=(const DebugPrintCapture&) = delete;

 private:
  std::function<void(std::string_view)> previous_;
};

}  // namespace toolkit
