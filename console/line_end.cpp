// Blanks within a line and the end of the line a number was read from.
#include "console/line_end.hpp"

namespace console {

void skipLineBlanks(Input& in) {
    for (int c = in.peek(); c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
         c = in.peek())
        in.consume();
}

NumberRead<bool> scanLineEnd(Input& in) {
    skipLineBlanks(in);
    if (in.peek() == '\n') in.consume();
    return {ReadStatus::ok, true, {}};
}

}  // namespace console
