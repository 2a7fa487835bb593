// Whether the reader of an output pipe has gone, on Windows: not known until a write fails.
#include "console/output_pipe.hpp"

namespace console {

bool readerGone(int /*fd*/) noexcept {
    return false;
}

}  // namespace console
