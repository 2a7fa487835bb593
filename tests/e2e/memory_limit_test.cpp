// The exact mode under a limit on its address space: every run ends at the
// closing question with the answer or "Not enough memory ...", never by a signal.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {

// Limits from one where a program barely starts to one where all of these
// calculations fit, each about 1.5 times the one before.
std::vector<std::size_t> limits() {
    std::vector<std::size_t> bytes;
    for (double mebibytes = 1.5; mebibytes < 160; mebibytes *= 1.5)
        bytes.push_back(static_cast<std::size_t>(mebibytes * (1 << 20)));
    return bytes;
}

// Hilbert's matrix of this order, whose exact inverse has large integers.
std::string hilbert(int order) {
    std::string text = std::to_string(order) + "\n";
    for (int i = 1; i <= order; ++i) {
        for (int j = 1; j <= order; ++j) text += "1/" + std::to_string(i + j - 1) + " ";
        text += "\n";
    }
    return text;
}

// Entries of a thousand digits each, a few of them different, so the
// matrix is not singular.
std::string thousandDigits(int order) {
    const std::string big = "1" + std::string(999, '0');
    std::string text = std::to_string(order) + "\n";
    for (int i = 1; i <= order; ++i) {
        for (int j = 1; j <= order; ++j) text += (i == j ? "7" : big) + " ";
        text += "\n";
    }
    return text;
}

// Entries of 400 digits, the last row a copy of the first: a singular
// matrix, whose working is the only thing kavrel shows after "determ=0".
std::string singularFourHundredDigits(int order) {
    std::string text = std::to_string(order) + "\n";
    std::string first;
    for (int i = 1; i < order; ++i) {
        std::string row;
        for (int j = 1; j <= order; ++j) {
            row += std::to_string(i);
            row += std::to_string(j);
            row.append(398, static_cast<char>('0' + (i * j) % 10));
            row += ' ';
        }
        if (i == 1) first = row;
        text += row + "\n";
    }
    return text + first + "\n";
}

struct Outcome {
    Exit exit;
    std::string output;
    std::string errors;
};

Outcome runUnder(Program program, const std::string& input, std::size_t limit,
                 const std::string& mode = "--exact") {
    Setup setup = withoutTerminal(Input::file, input);
    setup.arguments = {mode};
    setup.addressSpaceLimit = limit;
    PtySession session{program, setup};
    EXPECT_TRUE(session.finish());
    return {session.exit(), session.output(), session.errors()};
}

// Whether an order-1 matrix is computed under the limit: a program under a
// sanitizer or an emulator, which reserve much address space, may not even start.
bool startsUnder(Program program, std::size_t limit) {
    return runUnder(program, "1\n5\n", limit).exit == Exit::withStatus(0);
}

constexpr const char* kNoStart = "starts under none of the limits (a sanitizer or an emulator?)";

// The answer and its status without a limit; then, at each limit from the
// first where an order-1 matrix is computed, the same answer or the
// message in its stead, the closing question and status 0.
void sweep(Program program, const std::string& input, const std::string& order,
           const std::string& mode = "--exact") {
    // Where no limit lets a program start (a sanitizer, an emulator), the
    // unlimited run, slow there, would prove nothing.
    if (!startsUnder(program, limits().back())) GTEST_SKIP() << kNoStart;
    const Outcome unlimited = runUnder(program, input, 0, mode);
    ASSERT_EQ(unlimited.exit, Exit::withStatus(0));
    ASSERT_EQ(unlimited.errors, "");
    const std::string noMemory = "Not enough memory to compute order " + order + "\n";
    const std::string noMatrix = "Not enough memory for a matrix of order " + order + "\n";
    bool started = false;
    int answered = 0;
    for (const std::size_t limit : limits()) {
        if (!started) started = startsUnder(program, limit);
        if (!started) continue;
        const Outcome r = runUnder(program, input, limit, mode);
        SCOPED_TRACE(std::string{nameOf(program)} + " " + mode + " under " +
                     std::to_string(limit >> 10) + " KiB");
        EXPECT_EQ(r.exit, Exit::withStatus(0)) << r.errors;
        EXPECT_TRUE(r.output.ends_with(std::string{kAnother})) << escaped(r.output.substr(0, 200));
        if (r.errors.empty()) {
            EXPECT_EQ(r.output, unlimited.output);
            ++answered;
        } else {
            EXPECT_TRUE(r.errors == noMemory || r.errors == noMatrix) << escaped(r.errors);
        }
    }
    if (!started) GTEST_SKIP() << kNoStart;
    EXPECT_GT(answered, 0) << "the largest limit should be enough";
}

TEST(ExactUnderMemoryLimit, DetermHilbertOfOrder60) {
    sweep(Program::determ, hilbert(60), "60");
}

TEST(ExactUnderMemoryLimit, KavrelHilbertOfOrder30) {
    sweep(Program::kavrel, hilbert(30), "30");
}

TEST(ExactUnderMemoryLimit, KavrelThousandDigitEntries) {
    sweep(Program::kavrel, thousandDigits(12), "12");
}

// The working of --steps is measured before it starts, as the exact
// mode's calculations are; beyond the orders whose working is shown, its
// results come from the same engine under the same guard.
TEST(ExactUnderMemoryLimit, StepsAreHeldToTheSameGuard) {
    sweep(Program::kavrel, thousandDigits(12), "12", "--steps=rows");
    sweep(Program::kavrel, thousandDigits(7), "7", "--steps");
    // A working that cannot be shown is said so also when the determinant is 0.
    sweep(Program::kavrel, singularFourHundredDigits(8), "8", "--steps=rows");
    sweep(Program::kavrel, singularFourHundredDigits(6), "6", "--steps=cofactors");
    sweep(Program::determ, singularFourHundredDigits(8), "8", "--steps=rows");
    sweep(Program::kavrel, hilbert(30), "30", "--steps=rows");
    sweep(Program::determ, hilbert(60), "60", "--steps");
}

// The determinant fits where the inverse does not: it is given, then the
// message, and no heading of the inverse stands empty.
TEST(ExactUnderMemoryLimit, KavrelGivesTheDeterminantWhenOnlyTheInverseDoesNotFit) {
    if (!startsUnder(Program::kavrel, limits().back())) GTEST_SKIP() << kNoStart;
    const std::string input = hilbert(30);
    const Outcome unlimited = runUnder(Program::kavrel, input, 0);
    const std::size_t determinantEnds = unlimited.output.find("\nDeterm*(Matrix ^ -1):");
    ASSERT_NE(determinantEnds, std::string::npos);
    int seen = 0;
    for (const std::size_t limit : limits()) {
        const Outcome r = runUnder(Program::kavrel, input, limit);
        if (r.errors != "Not enough memory to compute order 30\n" ||
            r.output.find("\ndeterm=") == std::string::npos)
            continue;
        ++seen;
        EXPECT_EQ(r.output, unlimited.output.substr(0, determinantEnds) + std::string{kAnother});
    }
    EXPECT_GT(seen, 0) << "no limit gave the determinant alone";
}

}  // namespace
}  // namespace e2e
