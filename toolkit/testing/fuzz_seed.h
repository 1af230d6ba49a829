#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace toolkit {

// A seed of the fuzzer whose seeds this test program checks, by file name.
// The folder comes from morvane_add_fuzzer's SEEDS_TEST.
inline std::string fuzzSeed(const std::string& name) {
  std::ifstream file(std::string(MORVANE_FUZZ_SEEDS) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file.good()) << name;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace toolkit
