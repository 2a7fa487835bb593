// Internal to exact/: the engine's invariants, checked in the sanitizer builds and compiled out
// elsewhere.
//
// A fault in the multimodular engine rarely crashes: a prime without an
// inverse, a reconstruction off by a multiple of the modulus or a fraction
// not in lowest terms still gives a number, only another one. So the
// sanitizer builds (KAVREL_SANITIZE, KAVREL_TSAN), which run every test,
// also check what each step relies on, as a test build's assert() would;
// the check is not even compiled into the other builds, and may cost what
// it likes. CMake sets KAVREL_CHECK_INVARIANTS to 1 or 0 for the exact target.
#pragma once

namespace exact {

inline constexpr bool kCheckInvariants = KAVREL_CHECK_INVARIANTS != 0;

// Says which invariant broke, on standard error, and aborts: the test that
// ran into it fails. (std::source_location would say where, but the clang
// of the fuzzing build does not have it.)
[[noreturn]] void invariantBroken(const char* what) noexcept;

// Aborts when holds() is false, in the checked builds only; holds() is not
// called in the others.
template <class Holds>
void expectInvariant(const Holds& holds, const char* what) {
    if constexpr (kCheckInvariants) {
        if (!holds()) invariantBroken(what);
    }
}

}  // namespace exact
