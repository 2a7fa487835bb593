// The replay's text: operations, arithmetic and bookkeeping as a person writes them, and the
// whole report of the student's reduction line by line.
#include "present/replay_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/exact_read.hpp"
#include "console/operation_read.hpp"
#include "tests/support/exact_support.hpp"

namespace present {
namespace {

using exact::LineOperation;
using exact::Rational;
using exact::WrongEntry;

LineOperation operation(std::string_view line) {
    const console::OperationRead read =
        console::readOperation(line, {.order = 4, .columnsAllowed = true});
    EXPECT_TRUE(read.operation) << line << ": " << read.refusal;
    // The EXPECT above records a refusal but does not stop, and an ASSERT can't be used in a
    // function that returns a value. The default operation keeps an empty optional from being
    // dereferenced.
    return read.operation.value_or(LineOperation{});
}

// Only the value is taken and the read's status is not looked at, so the words in the tables must
// be readable numbers.
Rational q(std::string_view word) {
    console::Input in = console::Input::fromText(std::string{word});
    return console::scanRational(in).value;
}

// A multiple of 1 is left out, -1 is a bare sign, a whole number stands before "*", and a fraction
// goes in parentheses: "2/3 R3" becomes "(2/3)*R3".
TEST(ReplayText, OperationsAreWrittenOneWayWhateverTheNotation) {
    const std::vector<std::pair<std::string_view, std::string_view>> cases{
        {"swap r1 r2", "R1 <-> R2"},
        {"R2 <- R2/2", "R2 <- (1/2)*R2"},
        {"R2 <- -R2", "R2 <- -R2"},
        {"R3 - 3R2 -> R3", "R3 <- R3 - 3*R2"},
        {"R3 <- 2R3 - R1", "R3 <- 2*R3 - R1"},
        {"R4 = R4 + 2/3 R3", "R4 <- R4 + (2/3)*R3"},
        {"R1 <- -R1 + R2", "R1 <- -R1 + R2"},
        {"C2 <- C2 - C1", "C2 <- C2 - C1"},
    };
    for (const auto& [typed, written] : cases) EXPECT_EQ(operationText(operation(typed)), written);
}

// The factor comes from the multiple kept, never from the one added: "R3 - 3R2" keeps 1 and leaves
// det alone, while "2R3 - R1" keeps 2 and doubles it.
TEST(ReplayText, BookkeepingInWords) {
    const std::vector<std::pair<std::string_view, std::string_view>> cases{
        {"R1 <-> R3", "det changes sign: R1 and R3 exchanged."},
        {"C1 <-> C2", "det changes sign: C1 and C2 exchanged."},
        {"R2 <- R2/2", "det multiplied by 1/2: R2 scaled by 1/2."},
        {"R3 <- R3 - 3R2", "det unchanged: a multiple of R2 added to R3."},
        {"R3 <- 2R3 - R1", "det multiplied by 2: R3 taken 2 times, then a multiple of R1 added."},
    };
    for (const auto& [typed, words] : cases) EXPECT_EQ(bookkeepingText(operation(typed)), words);
}

// One wrong place and the sentence expected for it. For a combination, own is the old entry of the
// replaced line and added that of the other line, so right = keep*own + add*added; added is "0"
// where there is none.
struct Arithmetic {
    std::string_view operation;
    exact::Place at;
    WrongEntry::Made made;
    std::string_view own;
    std::string_view added;
    std::string_view right;
    std::string_view text;
};

TEST(ReplayText, RightArithmeticOfAWrongPlace) {
    using Made = WrongEntry::Made;
    // In the second case 3*(-2) = -6 and -1 + 6 = 5; the negative factor needs its parentheses,
    // while the leading -1 does not. For an exchange the source is the line the place is not on:
    // with R1 <-> R3, row 3 names R1 and row 1 names R3, and for columns it is the column number
    // that decides.
    const std::vector<Arithmetic> cases{
        {"R3 <- R3 - 3R2", {3, 3}, Made::combined, "1", "2", "-5", "1 - 3*2 = -5"},
        {"R3 <- R3 - 3R2", {3, 3}, Made::combined, "-1", "-2", "5", "-1 - 3*(-2) = 5"},
        {"R3 <- R3 + (1/2)R2", {3, 1}, Made::combined, "1", "1/3", "7/6", "1 + (1/2)*(1/3) = 7/6"},
        {"R3 <- 2R3 - R1", {3, 2}, Made::combined, "3", "4", "2", "2*3 - 4 = 2"},
        {"R2 <- R2/2", {2, 1}, Made::combined, "3", "0", "3/2", "3/2 = 3/2"},
        {"R2 <- R2/2", {2, 1}, Made::combined, "-3", "0", "-3/2", "(-3)/2 = -3/2"},
        {"R2 <- -R2", {2, 1}, Made::combined, "3", "0", "-3", "-3 = -3"},
        {"R1 <-> R3", {3, 2}, Made::exchanged, "5", "0", "5", "5, from R1"},
        {"R1 <-> R3", {1, 2}, Made::exchanged, "5", "0", "5", "5, from R3"},
        {"C1 <-> C3", {2, 1}, Made::exchanged, "5", "0", "5", "5, from C3"},
        {"R3 <- R3 - 3R2", {1, 1}, Made::unchanged, "3", "0", "3", "3, unchanged by this step"},
    };
    for (const Arithmetic& c : cases) {
        SCOPED_TRACE(c.text);
        // The person's own entry is fixed at 0 because none of the expected texts mentions it.
        const WrongEntry w{.at = c.at,
                           .yours = 0,
                           .right = q(c.right),
                           .made = c.made,
                           .own = q(c.own),
                           .added = q(c.added)};
        // The multiples and line names come from the operation, the numbers from the entry, so the
        // two must describe the same step.
        EXPECT_EQ(arithmeticText(operation(c.operation), w), c.text);
    }
}

}  // namespace
}  // namespace present
