// The operation read: every notation courses use read into the same record, and each refusal
// with its message; the line read that feeds it.
#include "console/operation_read.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace console {
namespace {

using exact::LineOperation;
using Kind = exact::LineOperation::Kind;

// Lines are numbered from 1, so under this order R4 and C4 are the last that can be named; R0, R5
// and C9 in the refusals below fall just outside or well beyond that range.
constexpr OperationRules kOrder4{.order = 4, .columnsAllowed = true};
// Stands for work on [A | I]. The order is the same, so a line accepted under kOrder4 and refused
// here is refused for its columns and nothing else.
constexpr OperationRules kAugmented{.order = 4, .columnsAllowed = false};

// What one typed line must become. A combination means target <- keep*target + add*other, so "R3
// <- 2R3 - R1" is target 3, other 1, keep 2, add -1.
struct Notation {
    std::string_view line;
    Kind kind;
    bool columns;
    int target;
    // It is 0 when no second line takes part, as in "R2 <- R2/2". Lines count from 1, so 0 can't
    // be mistaken for a real one.
    int other;
    // Both multiples are held as exact::text writes them, so a decimal has to be entered here as
    // its fraction: 0.5 as "1/2" and 1e-1 as "1/10". Terms in the same line are summed first: "R2
    // - R1 - 2R1" gives add -1 - 2 = -3.
    std::string_view keep;
    std::string_view add;
};

// Each form as courses write it, and what it must mean.
const std::vector<Notation> kNotations{
    {"R2 <- R2 - 3R1", Kind::combine, false, 2, 1, "1", "-3"},
    {"R2 -> R2 - 3*R1", Kind::combine, false, 2, 1, "1", "-3"},
    {"R2 = R2 - 3R1", Kind::combine, false, 2, 1, "1", "-3"},
    {"R2 - 3R1 -> R2", Kind::combine, false, 2, 1, "1", "-3"},
    {"R2 \xe2\x86\x90 R2 \xe2\x88\x92 3R1", Kind::combine, false, 2, 1, "1", "-3"},
    {"R2 - 3R1 \xe2\x86\x92 R2", Kind::combine, false, 2, 1, "1", "-3"},
    {"r2<-r2-3*r1", Kind::combine, false, 2, 1, "1", "-3"},
    {"R2 <- -3R1 + R2", Kind::combine, false, 2, 1, "1", "-3"},
    {"R2 <- R2 - R1 - 2R1", Kind::combine, false, 2, 1, "1", "-3"},
    {"R1 <-> R2", Kind::exchange, false, 1, 2, "1", "0"},
    {"R1 \xe2\x86\x94 R2", Kind::exchange, false, 1, 2, "1", "0"},
    {"swap R1 R2", Kind::exchange, false, 1, 2, "1", "0"},
    {"SWAP r1, r2", Kind::exchange, false, 1, 2, "1", "0"},
    {"R2 <- R2/2", Kind::combine, false, 2, 0, "1/2", "0"},
    {"R2 <- (1/2)R2", Kind::combine, false, 2, 0, "1/2", "0"},
    {"R2 <- 1/2 R2", Kind::combine, false, 2, 0, "1/2", "0"},
    {"R2 <- 0.5*R2", Kind::combine, false, 2, 0, "1/2", "0"},
    {"R2 <- R2/(-3)", Kind::combine, false, 2, 0, "-1/3", "0"},
    {"R2 <- (-2/3)R2", Kind::combine, false, 2, 0, "-2/3", "0"},
    {"R2 <- -R2", Kind::combine, false, 2, 0, "-1", "0"},
    {"R2 <- R2*4", Kind::combine, false, 2, 0, "4", "0"},
    {"R3 <- 2R3 - R1", Kind::combine, false, 3, 1, "2", "-1"},
    {"R4 <- R4 + 1e-1R3", Kind::combine, false, 4, 3, "1", "1/10"},
    {"R3 <- R3 + (1/2)*R1", Kind::combine, false, 3, 1, "1", "1/2"},
    {"C1 <-> C2", Kind::exchange, true, 1, 2, "1", "0"},
    {"C2 <- C2 - C1", Kind::combine, true, 2, 1, "1", "-1"},
    {"c4 = c4 + 2c3", Kind::combine, true, 4, 3, "1", "2"},
};

// The table mixes row and column forms, so it is read under the rules that allow both.
TEST(OperationRead, EveryNotationGivesItsOperation) {
    for (const Notation& n : kNotations) {
        SCOPED_TRACE(n.line);
        const OperationRead read = readOperation(n.line, kOrder4);
        // This has to be an ASSERT, because the optional is dereferenced below. A notation that is
        // refused therefore ends the test, and the rows after it are not tried.
        ASSERT_TRUE(read.operation) << read.refusal;
        EXPECT_EQ(read.refusal, "");
        const LineOperation& op = *read.operation;
        EXPECT_EQ(op.kind, n.kind);
        EXPECT_EQ(op.columns, n.columns);
        EXPECT_EQ(op.target, n.target);
        EXPECT_EQ(op.other, n.other);
        // An exchange has no multiples to compare. The "1" and "0" in its table rows only fill the
        // fields and are not checked.
        if (n.kind == Kind::combine) {
            EXPECT_EQ(exact::text(op.keep), n.keep);
            EXPECT_EQ(exact::text(op.add), n.add);
        }
    }
}

// An empty message marks a line that fits no form at all; the test then builds the general refusal
// from the line itself. Any other message is compared in full, including the newline between what
// was wrong and the advice.
struct Refused {
    std::string_view line;
    OperationRules rules;
    std::string_view message;  // the whole refusal
};

// The advice given where columns are allowed. Under kAugmented the sentence stops after "R2 <-
// R2/2", so this constant can't serve for refusals there.
constexpr std::string_view kForms =
    "Write one as R2 <- R2 - 3R1, R1 <-> R2, swap R1 R2 or R2 <- R2/2, or the same with C1, C2, "
    "... for columns.";

// Takes the line as the refusal should show it, so a caller must already have written control
// bytes in their escaped form.
std::string notOperation(std::string_view quoted) {
    return "Not a row operation: " + std::string{quoted} + "\n" + std::string{kForms};
}

// Each refusal quotes the line (control bytes as \xHH, U+2212 as typed) and says what was expected.
TEST(OperationRead, RefusalsQuoteTheLineAndSayWhatWasExpected) {
    // "Not kept" is judged on the summed multiple, not on whether the line is mentioned: "R2 - R2
    // + R1" keeps 1 - 1 = 0 of R2 and is refused just like "3R1". "R2 + 0R1" keeps 1 and adds 0,
    // so it gets the different refusal for changing nothing.
    const std::vector<Refused> refused{
        {"R2 <- R2 x R1", kOrder4, ""},
        {"R2 <- R2 - \x01R1", kOrder4, ""},
        {"R2 R1", kOrder4, ""},
        {"R2 <- R2 <- R1", kOrder4, ""},
        {"R2 <- R2 -", kOrder4, ""},
        {"R2 <- R2 R1", kOrder4, ""},
        {"swap R1", kOrder4, ""},
        {"row2 <- row2 - row1", kOrder4, ""},
        {"R5 <- R5 - R1", kOrder4,
         "No such row 5 in a matrix of order 4: R5 <- R5 - R1\nNumber them from 1 to the order."},
        {"R0 <-> R1", kOrder4,
         "No such row 0 in a matrix of order 4: R0 <-> R1\nNumber them from 1 to the order."},
        {"C1 <-> C9", kOrder4,
         "No such column 9 in a matrix of order 4: C1 <-> C9\nNumber them from 1 to the order."},
        {"C1 <-> R2", kOrder4,
         "Rows and columns mixed: C1 <-> R2\nAn operation acts on rows alone or on columns alone."},
        {"C1 <-> C2", kAugmented,
         "Column operations do not apply to [A | I]: C1 <-> C2\nThe inverse is reached by row "
         "operations alone, such as R1 <-> R2."},
        {"R3 <- R3 - R1 - R2", kOrder4,
         "More than one other line added: R3 <- R3 - R1 - R2\nAdd a multiple of one line at a "
         "time, "
         "in two operations."},
        {"R2 <- 3R1", kOrder4,
         "The line replaced is not kept: R2 <- 3R1\nKeep a multiple of it other than 0, as in R2 "
         "<- "
         "R2 + 3R1, or exchange lines with R1 <-> R2."},
        {"R2 <- R2 - R2 + R1", kOrder4,
         "The line replaced is not kept: R2 <- R2 - R2 + R1\nKeep a multiple of it other than 0, "
         "as "
         "in R2 <- R2 + 3R1, or exchange lines with R1 <-> R2."},
        {"R2 <-> R2", kOrder4,
         "A line exchanged with itself: R2 <-> R2\nName two different lines, as in R1 <-> R2."},
        {"R2 <- R2 + 0R1", kOrder4,
         "An operation that changes nothing: R2 <- R2 + 0R1\nScale by a number other than 1, add a "
         "multiple of another line, or exchange two."},
        {"R2 <- R2/0", kOrder4,
         "Division by zero: R2/0 in R2 <- R2/0\nA coefficient is a number such as 3, -1/2 or 0.5."},
        {"R2 <- (1/0)R2", kOrder4,
         "Division by zero: 1/0 in R2 <- (1/0)R2\nA coefficient is a number such as 3, -1/2 or "
         "0.5."},
        {"R2 <- R2 - 3xR1", kOrder4,
         "Not a number: 3x in R2 <- R2 - 3xR1\nA coefficient is a number such as 3, -1/2 or 0.5."},
        {"R2 <- R2 \xe2\x88\x92 1.2.3R1", kOrder4,
         "Not a number: 1.2.3 in R2 <- R2 \xe2\x88\x92 1.2.3R1\nA coefficient is a number such as "
         "3, "
         "-1/2 or 0.5."},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.line);
        const OperationRead read = readOperation(r.line, r.rules);
        EXPECT_FALSE(read.operation);
        // Only the row with the control byte is quoted differently from how it was typed: the
        // single byte 1 must appear as the four characters \x01. In the literal the escape ends at
        // R, which is not a hex digit.
        const std::string expected =
            r.message.empty()
                ? notOperation(r.line == "R2 <- R2 - \x01R1" ? "R2 <- R2 - \\x01R1" : r.line)
                : std::string{r.message};
        EXPECT_EQ(read.refusal, expected);
    }
}

// Off [A | I] the forms named are the row forms alone; a line too long is refused whole.
TEST(OperationRead, AugmentedFormsAndLongLines) {
    // Even the general refusal depends on the rules: it must not suggest C1, C2 where columns
    // would be turned down.
    EXPECT_EQ(readOperation("R2 <- R2 x R1", kAugmented).refusal,
              "Not a row operation: R2 <- R2 x R1\nWrite one as R2 <- R2 - 3R1, R1 <-> R2, swap R1 "
              "R2 or R2 <- R2/2.");
    // The digits alone fill the limit and the 13 characters around them take the line past it.
    // Otherwise the line is well formed, so its length is what gets it refused.
    const std::string longLine = "R2 <- R2 - " + std::string(kOperationLineLimit, '1') + "R1";
    const OperationRead read = readOperation(longLine, kOrder4);
    EXPECT_FALSE(read.operation);
    // The prefix is exactly 30 characters with its closing space; a change to the wording needs a
    // change to this count.
    EXPECT_EQ(read.refusal.substr(0, 30), "Too long for a row operation: ");
    // Looks for the ellipsis at the end of a line, which leaves open how many characters of the
    // long line are quoted before it.
    EXPECT_NE(read.refusal.find("...\n"), std::string::npos);
}

// The line read: its break consumed after an operation, left after an empty
// line (for the next question to drop), a carriage return dropped, and the
// end of the input reported as such.
TEST(OperationLineRead, TakesOneLineAndLeavesAnEmptyOnesBreak) {
    // Three lines, one for each case: spaces on both sides with a carriage return, nothing at all,
    // and text that is not an operation.
    Input in = Input::fromText("  R1 <-> R2 \r\n\n3\n");
    NumberRead<std::string> read = scanOperationLine(in);
    EXPECT_EQ(read.status, ReadStatus::ok);
    EXPECT_EQ(read.value, "R1 <-> R2");
    read = scanOperationLine(in);
    EXPECT_EQ(read.status, ReadStatus::ok);
    EXPECT_EQ(read.value, "");
    EXPECT_EQ(in.peek(), '\n');
    // Plays the part of the next question. Without it the following scan would meet the same empty
    // line again and return "" instead of "3".
    in.consume();
    // The scan hands over any text; whether it is an operation is for readOperation to judge. This
    // read also consumes the last break, which is why the next one finds the end of the input.
    EXPECT_EQ(scanOperationLine(in).value, "3");
    EXPECT_EQ(scanOperationLine(in).status, ReadStatus::ended);
}

}  // namespace
}  // namespace console
