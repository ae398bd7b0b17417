#pragma once

#include <optional>

// Processor state that outlives the code that set it. Qt's raster routines
// for processors with 256-bit vector registers (solid fills, lines, image
// conversions) return with the upper halves of those registers still in
// use. Until something clears them, every instruction of the older 128-bit
// encoding - all of our code, built to run on any x86-64 processor, and
// most of Qt's - waits on those halves, and code that alternates with the
// maths library's routines in the newer encoding (log, pow) runs many
// times slower: a viewer opened after the first one had drawn loaded at
// half speed. So the halves are cleared where our code hands work to Qt's
// drawing (the canvas' painter calls, new and replaced bitmap pixels) and
// at both ends of every event handler.
namespace UpperVectorState {

// Clears the upper halves (one instruction) where the processor has them;
// nothing elsewhere.
void Clear() noexcept;

// Whether the processor reports the upper halves in use; nullopt where it
// cannot tell (no such registers, or no instruction to ask).
std::optional<bool> InUse() noexcept;

}  // namespace UpperVectorState
