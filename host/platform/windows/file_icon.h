#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace morvane::host::platform {

// The shell's large icon of the file, drawn at size x size and encoded as a
// PNG file by the Windows Imaging Component; empty when any step fails. COM
// must be initialised on the calling thread.
std::vector<std::uint8_t> RenderIconPng(const std::filesystem::path& file, int size);

}  // namespace morvane::host::platform
