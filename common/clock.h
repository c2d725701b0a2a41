#pragma once
// The clock both programs read: seconds since local midnight of the day the program started.
//
// It is taken from a monotonic clock and allowed to pass 86400, so anything that compares two
// readings (sampling intervals, the benchmark) never stalls or jumps at midnight. The programs
// store readings as float where a single-precision time is wanted.

namespace common {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since local midnight of the start day.
  virtual double Now() const = 0;
};

// The real clock: wall-clock seconds since midnight at construction, advanced by a monotonic clock.
class SystemClock final : public Clock {
 public:
  SystemClock();
  double Now() const override;

 private:
  double startSeconds_;      // wall-clock seconds since local midnight at construction
  long long startMonoNs_;    // monotonic reading at construction, nanoseconds
};

// A clock that only moves when told to: tests and the headless driver use it.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double seconds = 0.0) : now_(seconds) {}
  double Now() const override { return now_; }
  void Set(double seconds) { now_ = seconds; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_;
};

}  // namespace common
