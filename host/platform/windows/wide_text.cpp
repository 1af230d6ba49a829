/*
 * Converts between UTF-8 and UTF-16, and does the same for paths. Each conversion runs twice,
 * first to measure and then to fill. Failure and empty input both give empty text.
 */
#include "host/platform/windows/wide_text.h"

#include <windows.h>

namespace morvane::host::platform {

std::wstring Utf8ToWide(std::string_view text) {
  // The system call treats a length of 0 as an error.
  if (text.empty()) return {};
  // Malformed UTF-8 fails as a whole instead of being replaced.
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string WideToUtf8(std::wstring_view text) {
  if (text.empty()) return {};
  // Flags of 0 are lenient: an unpaired surrogate becomes a replacement character and the rest is
  // kept.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                       nullptr);
  if (size <= 0) return {};
  std::string narrow(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size, nullptr, nullptr);
  return narrow;
}

std::string PathUtf8(const std::filesystem::path& path) { return WideToUtf8(path.native()); }

std::filesystem::path PathFromUtf8(std::string_view text) { return std::filesystem::path(Utf8ToWide(text)); }

}  // namespace morvane::host::platform
