#pragma once

// For a child process (a death test's) that shows what a failed mapping
// does: from now on the process may map no more than Headroom bytes beyond
// what it holds. A sanitizer's reserved ranges count as held, and its
// allocator serves small blocks from them without growing.

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

inline bool LimitAddressSpaceTo(std::size_t Headroom) {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return false;
  unsigned long pages = 0;
  const bool read = std::fscanf(statm, "%lu", &pages) == 1;
  std::fclose(statm);
  if (!read) return false;
  const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) +
                       static_cast<rlim_t>(Headroom);
  const rlimit limits{limit, limit};
  return ::setrlimit(RLIMIT_AS, &limits) == 0;
}
