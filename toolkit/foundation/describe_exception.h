#pragma once

#include <exception>
#include <string>

namespace toolkit {

// The text of any thrown value, for reports.
std::string describeException(const std::exception_ptr& error);

}  // namespace toolkit
