#pragma once

#include <cstddef>

namespace toolkit {

// Test aid: while one watch is alive, records the largest single request made
// through the global operator new, so a test can show that a hostile size was
// refused before any memory was asked for it. One watch at a time.
class AllocationWatch {
 public:
  AllocationWatch();
  ~AllocationWatch();
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;

  std::size_t Largest() const;
};

}  // namespace toolkit
