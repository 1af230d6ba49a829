#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::host::supervisor {

// A file that only root can read, in a folder that only root can write,
// removed when this object goes.
class RootOnlyFile {
 public:
  // Writes `contents` to a fresh file `name` in `folder`, in place of one
  // left there before, making the folder (for root alone) when it is
  // missing. None, with the reason in `error`, when the folder is not root's
  // alone (a link, another owner, or others may write there) or the file
  // cannot be written.
  static std::optional<RootOnlyFile> Write(const std::filesystem::path& folder, const std::string& name,
                                           std::string_view contents, std::string& error);

  RootOnlyFile(RootOnlyFile&& other) noexcept;
  RootOnlyFile& operator=(RootOnlyFile&&) = delete;
  RootOnlyFile(const RootOnlyFile&) = delete;
  ~RootOnlyFile();

  const std::filesystem::path& path() const { return path_; }

 private:
  explicit RootOnlyFile(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace morvane::host::supervisor
