/*
 * Rethrows the stored exception so that catch clauses can sort it by type, because an
 * exception_ptr gives no direct access to its value.
 */
#include "toolkit/foundation/describe_exception.h"

namespace toolkit {

std::string describeException(const std::exception_ptr& error) {
  if (!error) return "no error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace toolkit
