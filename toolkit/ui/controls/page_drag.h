#pragma once

#include <deque>

namespace toolkit::ui {

// The speed of a pointer along one axis, from the samples of the last 100 ms
// (event timestamps, so a test's events give exact speeds).
class DragVelocity {
 public:
  void reset();
  void add(unsigned long timestampMs, double position);
  // In pixels per second; 0 with fewer than two samples or no time between them.
  double pixelsPerSecond() const;

 private:
  struct Sample {
    unsigned long timestampMs;
    double position;
  };
  std::deque<Sample> samples_;
};

// Where a released drag comes to rest: the nearest page, or, after a fling,
// the next page in the fling's direction. position is in pages; velocity in
// pages per second, positive towards later pages.
int settlePage(double position, double pagesPerSecond, int pageCount);

}  // namespace toolkit::ui
