#include "platform/UpperVectorState.h"

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#include <cpuid.h>

#include <cstdint>

namespace {

// Checked once: executing the clearing instruction without the registers
// would fault. The compiler's check includes the operating system's
// consent to use them.
const bool HasUpperHalves = __builtin_cpu_supports("avx");

// XGETBV with ECX = 1 reports which register groups are in use; bit 2 is
// the upper halves of the 256-bit registers.
bool CanAskInUse() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  return HasUpperHalves && __get_cpuid_count(0xD, 1, &a, &b, &c, &d) && (a & (1u << 2)) != 0;
}

}  // namespace

void UpperVectorState::Clear() noexcept {
  if (HasUpperHalves) __asm__ volatile("vzeroupper" ::: "memory");
}

std::optional<bool> UpperVectorState::InUse() noexcept {
  static const bool CanAsk = CanAskInUse();
  if (!CanAsk) return std::nullopt;
  std::uint32_t Low = 0, High = 0;
  __asm__ volatile("xgetbv" : "=a"(Low), "=d"(High) : "c"(1));
  return (Low & (1u << 2)) != 0;
}

#else

void UpperVectorState::Clear() noexcept {}

std::optional<bool> UpperVectorState::InUse() noexcept {
  return std::nullopt;
}

#endif
