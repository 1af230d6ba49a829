#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <optional>

namespace morvane {

// The downloaded installer: a new file for the user alone, executable,
// created in place of whatever was at the path (a planted link is removed,
// never followed). Its digest is read back from the file as written. The
// file goes with this object unless kept: a failed update leaves nothing.
class InstallerFile {
 public:
  // Throws TransferError when the file cannot be made.
  explicit InstallerFile(std::filesystem::path path);
  ~InstallerFile();
  InstallerFile(const InstallerFile&) = delete;
  InstallerFile& operator=(const InstallerFile&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // The failure, if the bytes could not all be written.
  std::optional<QString> append(const QByteArray& bytes);
  // Lower-case hexadecimal SHA-256 of the whole file; closes it for writing,
  // since a program cannot be started while it is open for writing.
  QByteArray finish();
  // The installer runs: the file stays.
  void keep() { kept_ = true; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  bool kept_ = false;
};

// The installer's place: the user's own temporary folder, then
// "MorvaneVPN-Setup-<version>.exe".
std::filesystem::path installerPath(const std::filesystem::path& folder, const QString& version);

}  // namespace morvane
