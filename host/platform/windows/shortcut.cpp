/*
 * Reads what a menu entry needs from shell links and executables. A link is loaded through the
 * shell's COM object, which is then asked for its target. A description is looked up in the
 * version information, first under the file's own translation and then under US English. Failures
 * come back as empty text.
 */
#include "host/platform/windows/shortcut.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cwctype>
#include <vector>

namespace morvane::host::platform {

namespace {

// Counted in UTF-16 units with the closing NUL, so 260 leaves room for 259.
constexpr DWORD kPathUnits = MAX_PATH;

// The value at `block` of the version information, as text up to its first
// NUL; empty when it is missing or empty.
std::wstring VersionText(std::vector<unsigned char>& information, const std::wstring& block) {
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(information.data(), block.c_str(), &value, &length) || value == nullptr || length == 0) return {};
  const auto* text = static_cast<const wchar_t*>(value);
  // The value points into the version information, so it is copied; the length bounds the search
  // for a NUL.
  return std::wstring(text, wcsnlen(text, length));
}

}  // namespace

std::wstring ResolveShortcut(const std::filesystem::path& shortcut) {
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)))) {
    return {};
  }
  std::wstring target;
  IPersistFile* file = nullptr;
  // Both interfaces belong to one object: loading through file fills what link then reports.
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t raw[kPathUnits] = {};
    if (SUCCEEDED(file->Load(shortcut.c_str(), STGM_READ)) &&
        SUCCEEDED(link->GetPath(raw, kPathUnits, nullptr, SLGP_RAWPATH)) && raw[0] != L'\0') {
      wchar_t expanded[kPathUnits] = {};
      // The result counts the closing NUL and, when the buffer is too small, is the size needed.
      // Thus 0 (failure) and anything above 260 fall back to the raw path.
      const DWORD length = ExpandEnvironmentStringsW(raw, expanded, kPathUnits);
      target = length >= 1 && length <= kPathUnits ? expanded : raw;
    }
    file->Release();
  }
  link->Release();
  return target;
}

std::wstring ReadFileDescription(const std::filesystem::path& executable) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(executable.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<unsigned char> information(size, 0);
  if (!GetFileVersionInfoW(executable.c_str(), 0, size, information.data())) return {};

  std::vector<std::wstring> candidates;
  void* translations = nullptr;
  UINT length = 0;
  // One translation takes 4 bytes: a language word and a code page word.
  if (VerQueryValueW(information.data(), L"\\VarFileInfo\\Translation", &translations, &length) &&
      translations != nullptr && length >= 4) {
    const auto* first = static_cast<const WORD*>(translations);
    wchar_t block[64] = {};
    // Language 0x0409 with code page 0x04b0 gives the block name 040904b0.
    std::swprintf(block, std::size(block), L"\\StringFileInfo\\%04x%04x\\FileDescription", first[0], first[1]);
    candidates.emplace_back(block);
  }
  candidates.emplace_back(L"\\StringFileInfo\\040904b0\\FileDescription");
  for (const std::wstring& candidate : candidates) {
    if (std::wstring text = VersionText(information, candidate); !text.empty()) return text;
  }
  return {};
}

std::wstring ToLowerWideUnits(std::wstring text) {
  for (wchar_t& unit : text) unit = static_cast<wchar_t>(std::towlower(unit));
  return text;
}

}  // namespace morvane::host::platform
