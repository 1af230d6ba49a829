#pragma once

#include <gtest/gtest.h>

#include <string>

namespace morvane::host {

// A table test's name in the report: its case's own name.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

}  // namespace morvane::host
