/*
 * Turns start menu links into entries for programs. MenuScanScope sets up COM on its thread and
 * must be alive there while ReadMenuEntry runs, because resolving a link uses COM.
 * StartMenuFolders gives the user's folder before the one shared by all users.
 */
#include "host/platform/start_menu.h"

#include <objbase.h>

#include "host/platform/windows/known_folder.h"
#include "host/platform/windows/shortcut.h"
#include "host/platform/windows/wide_text.h"

namespace morvane::host::platform {

// COM already set up in the same mode also counts as success and needs its own CoUninitialize. A
// thread in another mode fails here and must not be uninitialised.
MenuScanScope::MenuScanScope()
    : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}

MenuScanScope::~MenuScanScope() {
  if (initialised_) CoUninitialize();
}

std::vector<std::filesystem::path> StartMenuFolders() {
  std::vector<std::filesystem::path> folders;
  for (REFKNOWNFOLDERID id : {FOLDERID_Programs, FOLDERID_CommonPrograms}) {
    if (std::optional<std::filesystem::path> folder = KnownFolderPath(id)) folders.push_back(std::move(*folder));
  }
  return folders;
}

bool IsMenuEntryName(const std::filesystem::path& file) { return file.extension() == L".lnk"; }

std::optional<MenuEntry> ReadMenuEntry(const std::filesystem::path& file) {
  const std::wstring target = ResolveShortcut(file);
  if (target.empty()) return std::nullopt;
  const std::filesystem::path program(target);
  // Lower-cased first, so "Tool.EXE" passes while links to documents are dropped.
  if (ToLowerWideUnits(program.extension().native()) != L".exe") return std::nullopt;
  // The program's own file is where the shell finds its icon.
  return MenuEntry{program, WideToUtf8(ReadFileDescription(program)), PathUtf8(program)};
}

}  // namespace morvane::host::platform
