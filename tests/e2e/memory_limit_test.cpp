// The exact mode under a limit on its address space: every run ends with
// the answer or "Not enough memory ..." in its place and a status that
// says which, never by a signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <utility>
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

Outcome runWith(Program program, const std::string& input, std::size_t limit,
                std::vector<std::string> arguments) {
    Setup setup = withoutTerminal(Input::file, input);
    setup.arguments = std::move(arguments);
    setup.addressSpaceLimit = limit;
    PtySession session{program, setup};
    EXPECT_TRUE(session.finish());
    return {session.exit(), session.output(), session.errors()};
}

Outcome runUnder(Program program, const std::string& input, std::size_t limit,
                 const std::string& mode = "--exact") {
    return runWith(program, input, limit, {mode});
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
        if (r.errors == noMatrix) {
            // A matrix that stops fitting ends the run from a file: what
            // follows is its entries, never another matrix.
            EXPECT_EQ(r.exit, Exit::withStatus(4));
            EXPECT_TRUE(unlimited.output.starts_with(r.output)) << escaped(r.output.substr(0, 200));
            continue;
        }
        EXPECT_EQ(r.exit, Exit::withStatus(0)) << r.errors;
        EXPECT_TRUE(r.output.ends_with(std::string{kAnother})) << escaped(r.output.substr(0, 200));
        if (r.errors.empty()) {
            EXPECT_EQ(r.output, unlimited.output);
            ++answered;
        } else {
            EXPECT_EQ(r.errors, noMemory) << escaped(r.errors);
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
    // The band where the determinant fits and the inverse does not is a few
    // mebibytes wide at this order: it is looked for in steps of one.
    int seen = 0;
    for (std::size_t mebibytes = 6; mebibytes <= 32; ++mebibytes) {
        const Outcome r = runUnder(Program::kavrel, input, mebibytes << 20);
        if (r.errors != "Not enough memory to compute order 30\n" ||
            r.output.find("\ndeterm=") == std::string::npos)
            continue;
        ++seen;
        EXPECT_EQ(r.output, unlimited.output.substr(0, determinantEnds) + std::string{kAnother});
    }
    EXPECT_GT(seen, 0) << "no limit gave the determinant alone";
}

// A matrix with x on its diagonal: under every limit its answer or the
// message, and where the determinant fits and the adjugate does not, the
// determinant's polynomial alone before the message, as for numbers.
TEST(ExactUnderMemoryLimit, KavrelWithAVariable) {
    std::string input = "30\n";
    for (int i = 1; i <= 30; ++i)
        for (int j = 1; j <= 30; ++j)
            input += std::to_string((i * 7 + j * 3) % 11 - 5) + (i == j ? "-x " : " ");
    sweep(Program::kavrel, input, "30");
    if (!startsUnder(Program::kavrel, limits().back())) GTEST_SKIP() << kNoStart;
    const std::string unlimited = runUnder(Program::kavrel, input, 0).output;
    const std::size_t determinantEnds = unlimited.find("\nDeterm*(Matrix ^ -1):");
    ASSERT_NE(determinantEnds, std::string::npos);
    int seen = 0;
    for (std::size_t mebibytes = 4; mebibytes <= 24; ++mebibytes) {
        const Outcome r = runUnder(Program::kavrel, input, mebibytes << 20);
        if (r.errors != "Not enough memory to compute order 30\n" ||
            r.output.find("\ndeterm=x^30") == std::string::npos)
            continue;
        ++seen;
        EXPECT_EQ(r.output, unlimited.substr(0, determinantEnds) + std::string{kAnother});
    }
    EXPECT_GT(seen, 0) << "no limit gave the determinant alone";
}

// A random matrix of entries -9..9 (or p/q with q 1..9), the same on
// every platform: the engine's large orders, its threads and its fallback.
std::string randomMatrix(int order, bool rational, unsigned seed = 36) {
    std::mt19937 random(seed);
    std::string text = std::to_string(order) + "\n";
    for (int i = 1; i <= order; ++i) {
        for (int j = 1; j <= order; ++j) {
            text += std::to_string(static_cast<int>(random() % 19) - 9);
            if (rational) text += "/" + std::to_string(1 + random() % 9);
            text += ' ';
        }
        text += '\n';
    }
    return text;
}

std::vector<std::size_t> mebibytes(int from, int to, int step = 1) {
    std::vector<std::size_t> bytes;
    for (int m = from; m <= to; m += step) bytes.push_back(static_cast<std::size_t>(m) << 20);
    return bytes;
}

// One sweep: a program, its arguments and input, and the limits to run under.
struct Sweep {
    Program program;
    std::vector<std::string> arguments;
    std::string input;
    std::string order;
    std::vector<std::size_t> limits;
};

// What a run under a limit may end with. The unlimited run's output and
// status; or the matrix refused (status 4, the run ends where it stopped,
// with the unlimited run's output so far); or the calculation refused and
// the closing question: status 0, or under --check 4 when no verdict was
// written (a check not made) and else the verdict's status.
void expectTells(const Outcome& r, const Outcome& unlimited, const Sweep& sweep) {
    const bool check = std::find(sweep.arguments.begin(), sweep.arguments.end(), "--check") !=
                       sweep.arguments.end();
    ASSERT_EQ(r.exit.signal, 0) << "ended by a signal: " << escaped(r.errors);
    if (r.errors.empty()) {
        EXPECT_EQ(r.exit, unlimited.exit);
        EXPECT_EQ(r.output, unlimited.output);
        return;
    }
    if (r.errors == "Not enough memory for a matrix of order " + sweep.order + "\n") {
        EXPECT_EQ(r.exit, Exit::withStatus(4));
        EXPECT_TRUE(unlimited.output.starts_with(r.output)) << escaped(r.output.substr(0, 200));
        return;
    }
    EXPECT_EQ(r.errors, "Not enough memory to compute order " + sweep.order + "\n");
    EXPECT_TRUE(r.output.ends_with(std::string{kAnother})) << escaped(r.output.substr(0, 200));
    const bool verdict = r.output.find(": right") != std::string::npos ||
                         r.output.find(": wrong") != std::string::npos;
    EXPECT_EQ(r.exit, Exit::withStatus(!check ? 0 : verdict ? unlimited.exit.status : 4));
}

// Every limit of the sweep from the first where an order-1 matrix is
// computed; the last is expected to give the answer.
void run(const Sweep& sweep) {
    if (!startsUnder(sweep.program, sweep.limits.back())) GTEST_SKIP() << kNoStart;
    const Outcome unlimited = runWith(sweep.program, sweep.input, 0, sweep.arguments);
    ASSERT_EQ(unlimited.errors, "");
    bool started = false;
    for (const std::size_t limit : sweep.limits) {
        if (!started) started = startsUnder(sweep.program, limit);
        if (!started) continue;
        SCOPED_TRACE(std::string{nameOf(sweep.program)} + " under " + std::to_string(limit >> 20) +
                     " MiB");
        expectTells(runWith(sweep.program, sweep.input, limit, sweep.arguments), unlimited, sweep);
    }
    const Outcome last = runWith(sweep.program, sweep.input, sweep.limits.back(), sweep.arguments);
    EXPECT_EQ(last.errors, "") << "the largest limit should be enough";
}

// Order 200 in 1 MiB steps from where the programs start to where the
// determinant fits with room to spare: the entries' reading, the
// multimodular engine and its fallback all run short somewhere on the way.
TEST(ExactUnderMemoryLimit, DetermOrder200InMebibyteSteps) {
    run({.program = Program::determ,
         .arguments = {"--exact"},
         .input = randomMatrix(200, false),
         .order = "200",
         .limits = mebibytes(6, 40)});
    run({.program = Program::determ,
         .arguments = {"--exact"},
         .input = randomMatrix(200, true),
         .order = "200",
         .limits = mebibytes(6, 44, 4)});
}

// Order 400 where the reading aborted (17-20 MiB), where the fallback did
// (39-42 MiB) and where an order refused from a file was read again.
TEST(ExactUnderMemoryLimit, DetermOrder400WhereItAborted) {
    std::vector<std::size_t> limits = mebibytes(15, 15);
    for (const std::size_t l : mebibytes(17, 20)) limits.push_back(l);
    for (const std::size_t l : mebibytes(39, 42)) limits.push_back(l);
    run({.program = Program::determ,
         .arguments = {"--exact"},
         .input = randomMatrix(400, false),
         .order = "400",
         .limits = limits});
}

// The solve, its threads and the answers of --check under the same sweep;
// the determinant given right, the adjugate and the inverse skipped.
TEST(ExactUnderMemoryLimit, KavrelAndCheckInMebibyteSteps) {
    const std::string input = randomMatrix(60, false);
    run({.program = Program::kavrel,
         .arguments = {"--exact"},
         .input = input,
         .order = "60",
         .limits = mebibytes(4, 20)});
    const Outcome unlimited = runWith(Program::determ, input, 0, {"--exact"});
    const std::size_t at = unlimited.output.find("determ=");
    ASSERT_NE(at, std::string::npos);
    const std::string det =
        unlimited.output.substr(at + 7, unlimited.output.find('\n', at) - at - 7);
    for (const Program program : {Program::kavrel, Program::determ}) {
        run({.program = program,
             .arguments = {"--exact", "--check"},
             .input = input + det + "\n\n\n",
             .order = "60",
             .limits = mebibytes(4, 20)});
    }
}

// Answers of a thousand digits, the most an entry takes, are held to the
// guard as the matrix's entries are: a check of them is made, or said not
// to be (status 4), never an abort in their reading.
TEST(ExactUnderMemoryLimit, LongAnswersAreHeldToTheGuard) {
    const int n = 60;
    std::string input = std::to_string(n) + "\n";
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) input += i == j ? "1 " : "0 ";
        input += "\n";
    }
    input += "1\n";
    const std::string wrong(1000, '7');
    for (int k = 0; k < n * n; ++k) input += wrong + (k % n == n - 1 ? "\n" : " ");
    input += "\n";
    run({.program = Program::kavrel,
         .arguments = {"--exact", "--check"},
         .input = input,
         .order = "60",
         .limits = mebibytes(4, 24)});
}

// An order whose matrix cannot be held, read from a file: the run ends
// there with status 4, and the refused matrix's entries are never read as
// another order and matrix, with or without a terminal to ask on.
TEST(ExactUnderMemoryLimit, RefusedOrderFromAFileEndsTheRun) {
    const std::string input = "99999\n2\n1 0\n0 1\n";
    const std::string refused = "Not enough memory for a matrix of order 99999\n";
    for (const Program program : {Program::kavrel, Program::determ}) {
        SCOPED_TRACE(nameOf(program));
        const Outcome alone = runWith(program, input, 0, {"--exact"});
        EXPECT_EQ(alone.exit, Exit::withStatus(4));
        EXPECT_EQ(alone.errors, refused);
        EXPECT_EQ(alone.output, "Enter size of matrix:\n");
        PtySession session{program,
                           {.input = Input::file, .inputText = input, .arguments = {"--exact"}}};
        ASSERT_TRUE(session.finish());
        EXPECT_EQ(session.exit(), Exit::withStatus(4));
        EXPECT_TRUE(session.transcript().ends_with("Enter size of matrix:\n" + refused))
            << escaped(session.transcript());
    }
}

}  // namespace
}  // namespace e2e
