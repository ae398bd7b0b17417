#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

// For tests that a FIFO is never waited on: after a few seconds it opens the
// FIFO's other end, so a reader that does wait on it is let go and its test
// fails on what it read instead of hanging. A reader that does not wait has
// long returned by then, and the rescue ends unused.
class FifoRescue {
 public:
  explicit FifoRescue(const std::filesystem::path& Fifo)
      : FThread([this, Fifo] {
          for (int i = 0; i < 100 && !FDone; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          if (FDone) return;
          const int end = ::open(Fifo.c_str(), O_WRONLY | O_CLOEXEC);
          if (end >= 0) ::close(end);
        }) {}
  ~FifoRescue() {
    FDone = true;
    FThread.join();
  }
  FifoRescue(const FifoRescue&) = delete;
  FifoRescue& operator=(const FifoRescue&) = delete;

 private:
  std::atomic<bool> FDone{false};
  std::thread FThread;
};
