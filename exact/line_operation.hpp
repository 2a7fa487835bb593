// One row or column operation as a person writes it in their working: two lines exchanged, or
// a line replaced by a multiple of itself plus a multiple of another.
#pragma once

#include "exact/number.hpp"

namespace exact {

// Every elementary operation a course uses is one of two kinds. An exchange
// swaps lines `target` and `other`. A combination replaces line `target`
// by keep·(line target) + add·(line other): keep is never 0, so the
// operation can be undone; add 0 (and `other` 0) is a scaling by keep, keep
// 1 adds a multiple of another line, and both at once is the form
// R3 <- 2R3 - R1, which multiplies the determinant by 2.
struct LineOperation {
    enum class Kind { exchange, combine };
    Kind kind = Kind::combine;
    bool columns = false;  // C1, C2, ...: the operation acts on columns; else on rows
    int target = 1;        // lines are numbered from 1
    int other = 0;         // 0: none, a scaling
    Rational keep = 1;
    Rational add = 0;
};

}  // namespace exact
