// --steps at a terminal: whole transcripts of both programs and both methods, and the option's errors.
#include <gtest/gtest.h>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {}  // namespace
}  // namespace e2e
