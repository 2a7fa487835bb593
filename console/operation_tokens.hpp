// The words of a row or column operation as courses write it: line names (R2, c3), arrows in
// ASCII and in Unicode, signs, products, quotients, parentheses and the numbers between them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace console {

struct OperationToken {
    enum class Kind {
        line,      // R2 or C2, either case: `index`, `column`
        swap,      // the word "swap", either case
        exchange,  // <-> or U+2194
        becomes,   // <-, U+2190 or =: the line on the left becomes what is on the right
        into,      // -> or U+2192: one side becomes the other, whichever is a lone line
        plus,
        minus,  // - or U+2212
        times,  // * or U+00B7
        slash,
        open,
        close,
        comma,
        number,  // a word the exact read is given: starts with a digit or a point
        unknown,
    };
    Kind kind;
    std::string_view text;   // the bytes of the line it was read from
    std::int64_t index = 0;  // a line's number, capped past any order
    bool column = false;
};

// The tokens of a line, in order. A number runs over letters and digits
// until a line name starts ("3R1" is 3 and R1, "1e-3R2" is 1e-3 and R2),
// so that the exact read, not this, says what is wrong with "3x". A byte
// that starts no token is one token of kind unknown, a whole UTF-8
// character when it begins one.
[[nodiscard]] std::vector<OperationToken> operationTokens(std::string_view line);

}  // namespace console
