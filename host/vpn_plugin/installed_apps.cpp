/*
 * Lists the applications that the start menu's entries point to. EnumerateStartMenuApps walks each
 * menu folder through ScanProgramsFolder, which hands each entry to AddEntry; that drops
 * uninstallers and repeated targets and fetches the icon. One set of keys and one result list go
 * through all the folders, so a target found in two of them appears once. The text helpers serve
 * the comparison of paths without regard to case.
 */
#include "host/vpn_plugin/installed_apps.h"

#include <cwctype>
#include <limits>
#include <system_error>

#include "host/platform/path_text.h"
#include "host/platform/start_menu.h"

namespace morvane::host {

namespace {

// The code point at `i` and its length in bytes; none (0) for a byte that
// does not begin well-formed UTF-8.
std::pair<char32_t, size_t> DecodeAt(std::string_view text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) return {lead, 1};
  // The lead byte's high bits give the length; a continuation byte or a sequence cut off by the
  // end of the text gives none.
  size_t length = (lead & 0xe0) == 0xc0 ? 2 : (lead & 0xf0) == 0xe0 ? 3 : (lead & 0xf8) == 0xf0 ? 4 : 0;
  if (length == 0 || i + length > text.size()) return {0, 0};
  // Keeps the lead's payload bits: for E2 82 AC the mask is 0x0f, leaving 2, and the loop goes on
  // to 0x82 and then 0x20AC.
  char32_t point = lead & (0x7f >> length);
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xc0) != 0x80) return {0, 0};
    point = (point << 6) | (next & 0x3f);
  }
  return {point, length};
}

void Encode(char32_t point, std::string& out) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xc0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3f));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xe0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (point & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (point & 0x3f));
  }
}

void AddEntry(const std::filesystem::path& file, std::set<std::string>& keys, std::vector<InstalledApp>& apps,
              const IconRenderer& renderIcon, const std::stop_token& stop) {
  const std::optional<platform::MenuEntry> entry = platform::ReadMenuEntry(file);
  if (!entry || IsUninstaller(entry->target)) return;
  const std::string target = platform::PathText(entry->target);
  // Keyed in lower case, so targets that differ only in case count as one and the first entry
  // found wins. Coming before the icon is rendered, this spares repeats that work.
  if (!keys.insert(ToLowerWide(target)).second) return;
  // The target keeps its own spelling here; an entry without a label is named after its file, less
  // the extension.
  InstalledApp app{.packageName = target, .label = entry->label.empty() ? platform::PathText(file.stem()) : entry->label};
  if (!entry->icon.empty() && renderIcon) app.iconPng = renderIcon(entry->icon, kAppIconSize, stop);
  apps.push_back(std::move(app));
}

}  // namespace

std::vector<InstalledApp> EnumerateStartMenuApps(const IconRenderer& renderIcon, std::stop_token stop) {
  // Lives until the return, so it spans the reading of all entries.
  const platform::MenuScanScope scope;
  std::vector<InstalledApp> apps;
  std::set<std::string> keys;
  for (const std::filesystem::path& folder : platform::StartMenuFolders()) {
    // After a stop request the remaining folders add nothing, and the apps found so far are
    // returned.
    ScanProgramsFolder(folder, keys, apps, renderIcon, stop);
  }
  return apps;
}

void ScanProgramsFolder(const std::filesystem::path& folder, std::set<std::string>& keys,
                        std::vector<InstalledApp>& apps, const IconRenderer& renderIcon, std::stop_token stop) {
  std::error_code error;
  // A folder that is missing or cannot be examined is skipped without an error.
  if (!std::filesystem::is_directory(folder, error)) return;
  std::filesystem::recursive_directory_iterator walk(folder, std::filesystem::directory_options::skip_permission_denied,
                                                     error);
  // Any other error ends the walk; what it found stays.
  for (; !error && !stop.stop_requested() && walk != std::filesystem::recursive_directory_iterator();
       walk.increment(error)) {
    const std::filesystem::path& path = walk->path();
    // Kept apart from the walk's error, so that one entry of unknown kind does not end the walk;
    // such an entry is still tried.
    std::error_code kindUnknown;
    if (!platform::IsMenuEntryName(path) || walk->is_directory(kindUnknown)) continue;
    AddEntry(path, keys, apps, renderIcon, stop);
  }
}

bool IsUninstaller(const std::filesystem::path& target) {
  const std::string name = ToLowerWide(platform::PathText(target.filename()));
  // Only the file name counts, not its folders. The second pattern catches names such as
  // "unins000.exe".
  return name.find("uninstall") != std::string::npos || name.find("unins0") != std::string::npos;
}

std::string Base64Encode(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = bytes.size() - i;
    // Missing bytes count as zero, and padding marks them below: the single byte 0x4D gives the
    // group 0x4D0000 and the text "TQ==".
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                (left > 2 ? std::uint32_t{bytes[i + 2]} : 0);
    text += kAlphabet[(group >> 18) & 0x3f];
    text += kAlphabet[(group >> 12) & 0x3f];
    text += left > 1 ? kAlphabet[(group >> 6) & 0x3f] : '=';
    text += left > 2 ? kAlphabet[group & 0x3f] : '=';
  }
  return text;
}

std::string ToLowerWide(std::string_view text) {
  std::string lower;
  lower.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto [point, length] = DecodeAt(text, i);
    if (length == 0) {
      // Copies the undecodable byte and moves on by one, so the loop always advances and nothing
      // is lost.
      lower += text[i++];
      continue;
    }
    // Where wint_t is one UTF-16 unit, a character beyond it stays as it is,
    // as towlower leaves each half of its surrogate pair.
    const bool fits = point <= std::numeric_limits<std::wint_t>::max();
    // The C locale in force decides which letters towlower changes.
    Encode(fits ? static_cast<char32_t>(std::towlower(static_cast<std::wint_t>(point))) : point, lower);
    i += length;
  }
  return lower;
}

}  // namespace morvane::host
