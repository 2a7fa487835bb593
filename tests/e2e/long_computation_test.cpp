// Long computations: a closed output pipe is noticed before one starts, the
// progress line shows in every mode and is erased when Ctrl+C or a signal ends one.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <tuple>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {

// An order whose determinant takes several seconds even on a fast machine
// with both threads, so that the progress line, shown after one second, is
// still on the screen when the signal comes (order 26 takes barely more
// than a second on a quiet machine: too close).
constexpr int kLongOrder = 28;

// An order whose determinant takes minutes and a table of a gigabyte: had
// the program computed it before noticing the closed pipe, the session's
// patience would have run out long before, or its memory bound given a
// message of its own.
constexpr int kHugeOrder = 28;

// The identity matrix of an order, as a file to read it from.
std::string identityFile(int order) {
    std::string text = std::to_string(order) + "\n";
    for (int i = 0; i < order; ++i) {
        for (int j = 0; j < order; ++j) text += i == j ? "1 " : "0 ";
        text += "\n";
    }
    return text;
}

// When the reader of standard output goes away, as `| head -c 100` goes
// after its first bytes: while the last entry is awaited, once the prompts
// before it have reached the pipe (the flush before the computation finds
// the pipe closed), or once the computation has begun (the watch over it
// finds it closed).
enum class Moment { atTheLastEntry, whileComputing };

// These tests time a computation against the clock: the progress line after
// a second, the session's patience of ten. Under an emulator (E2E_LAUNCHER)
// a large table's first pass alone can outlast both, and what they check
// depends on no processor, so they run natively only.
bool underEmulator() {
    return std::getenv("E2E_LAUNCHER") != nullptr;
}

class ClosedOutput : public testing::TestWithParam<std::tuple<Program, Moment>> {};

TEST_P(ClosedOutput, EndsTheProgramBeforeTheComputationEnds) {
    const auto [program, moment] = GetParam();
    if (underEmulator() && moment == Moment::whileComputing) GTEST_SKIP() << "timed natively";
    PtySession session{program, {.output = Output::pipe, .errors = Output::pipe}};
    const std::string matrix = identityFile(kHugeOrder);
    const std::size_t lastEntry = matrix.rfind('1');
    session.type(matrix.substr(0, lastEntry) + "\n");
    const std::string order = std::to_string(kHugeOrder);
    ASSERT_TRUE(session.expect(order + ", " + order + ": ", Stream::output));
    if (moment == Moment::atTheLastEntry) session.closeOutputReader();
    session.type(matrix.substr(lastEntry));
    if (moment == Moment::whileComputing) {
        // The last row of the echo is flushed just before the computation.
        ASSERT_TRUE(session.expect("   1.00 \n", Stream::output));
        session.closeOutputReader();
    }
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(1));
    EXPECT_EQ(session.errors(),
              std::string{nameOf(program)} + ": cannot write output: Broken pipe\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, ClosedOutput,
                         testing::Combine(testing::Values(Program::determ, Program::kavrel),
                                          testing::Values(Moment::atTheLastEntry,
                                                          Moment::whileComputing)),
                         [](const auto& info) {
                             const bool last = std::get<1>(info.param) == Moment::atTheLastEntry;
                             return std::string{nameOf(std::get<0>(info.param))} +
                                    (last ? "_AtTheLastEntry" : "_WhileComputing");
                         });

// How the computation is ended: keys typed at the terminal, which sends the
// signal itself, or the signal sent to the program as by kill.
struct Ending {
    const char* name;
    std::string_view typed;
    int signal;
    friend void PrintTo(const Ending& row, std::ostream* out) { *out << row.name; }
};

constexpr Ending kEndings[] = {
    {"CtrlC", "\x03", SIGINT},
    {"CtrlBackslash", "\x1c", SIGQUIT},
    {"SIGTERM", "", SIGTERM},
    {"SIGHUP", "", SIGHUP},
};

class ProgressLineAtTheEnd : public testing::TestWithParam<std::tuple<Program, Ending>> {};

// The screen ends with the line's last text, the terminal's echo of the key
// if one was typed, and the erase: back to column 0, erase to the end.
// Whether text is the progress line as it is left: "computing: N%", then
// the terminal's echo of the key that ended the program, if any (one of
// echoes), then the return and the erase to the end of the line.
bool isErasedProgressLine(std::string_view text, std::initializer_list<std::string_view> echoes) {
    constexpr std::string_view start = "computing: ";
    constexpr std::string_view erase = "\r\x1b[K";
    if (!text.starts_with(start)) return false;
    text.remove_prefix(start.size());
    const std::size_t digits = text.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos || text[digits] != '%') return false;
    text.remove_prefix(digits + 1);
    if (!text.ends_with(erase)) return false;
    text.remove_suffix(erase.size());
    return text.empty() || std::find(echoes.begin(), echoes.end(), text) != echoes.end();
}

TEST_P(ProgressLineAtTheEnd, IsErasedAndTheProgramEndsByTheSignal) {
    const auto& [program, ending] = GetParam();
    if (underEmulator()) GTEST_SKIP() << "timed natively";
    PtySession session{program, {.input = Input::file, .inputText = identityFile(kLongOrder)}};
    ASSERT_TRUE(session.expect("computing: "));
    if (ending.typed.empty()) {
        session.sendSignal(ending.signal);
    } else {
        session.type(ending.typed);
    }
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::bySignal(ending.signal));
    const std::string screen = session.transcript();
    const std::size_t at = screen.rfind("computing: ");
    ASSERT_NE(at, std::string::npos) << escaped(screen, true);
    const std::string last = screen.substr(at);
    EXPECT_TRUE(isErasedProgressLine(last, {"^C", "^\\"})) << escaped(last);
    EXPECT_TRUE(sameSettings(session.initialSettings(), session.settings()));
}

INSTANTIATE_TEST_SUITE_P(Endings, ProgressLineAtTheEnd,
                         testing::Combine(testing::Values(Program::determ, Program::kavrel),
                                          testing::ValuesIn(kEndings)),
                         [](const auto& info) {
                             return std::string{nameOf(std::get<0>(info.param))} + "_" +
                                    std::get<1>(info.param).name;
                         });

// A random integer matrix (entries -9..9) whose exact inverse takes kavrel
// several seconds: it is worked out modulo many primes, on both threads,
// and the progress line still goes up prime by prime and is erased at the end.
std::string randomDigitsFile(int order) {
    std::string text = std::to_string(order) + "\n";
    unsigned state = 1;
    for (int i = 0; i < order * order; ++i) {
        state = state * 1103515245u + 12345u;
        text += std::to_string(static_cast<int>((state >> 16) % 19) - 9) + " ";
    }
    return text + "\n";
}

TEST(ExactProgressLine, IsErasedWhenCtrlCEndsAMultimodularInverse) {
    if (underEmulator()) GTEST_SKIP() << "timed natively";
    PtySession session{
        Program::kavrel,
        {.input = Input::file, .inputText = randomDigitsFile(300), .arguments = {"--exact"}}};
    ASSERT_TRUE(session.expect("computing: "));
    session.type("\x03");
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::bySignal(SIGINT));
    const std::string screen = session.transcript();
    const std::size_t at = screen.rfind("computing: ");
    ASSERT_NE(at, std::string::npos) << escaped(screen, true);
    EXPECT_TRUE(isErasedProgressLine(screen.substr(at), {"^C"})) << escaped(screen.substr(at));
    EXPECT_TRUE(sameSettings(session.initialSettings(), session.settings()));
}

// A random matrix of this order with entries -99..99, each followed by
// `zeros` zeros, as a file.
std::string randomFile(int order, int zeros) {
    std::mt19937 random{static_cast<std::mt19937::result_type>(order)};
    const std::string scale(static_cast<std::size_t>(zeros), '0');
    std::string text = std::to_string(order) + "\n";
    for (int i = 0; i < order; ++i) {
        for (int j = 0; j < order; ++j)
            text += std::to_string(static_cast<int>(random() % 199) - 99) + scale + " ";
        text += "\n";
    }
    return text;
}

// An exact computation of some seconds, with and without its working: the
// options that say how it is shown do not take its progress line away.
struct ExactRun {
    const char* name;
    Program program;
    const char* option;
    // A few seconds' work. Modulo word-sized primes, a determinant is
    // worked out far faster than kavrel's inverse, and that in under a
    // second at order 220 with entries below 100; entries that are
    // multiples of 10^30 make a determinant's digits many more than one
    // solved system reveals, so that the primes cannot be skipped, and
    // multiples of 10^10 give the inverse a few times more primes.
    int order;
    int zeros;
    friend void PrintTo(const ExactRun& row, std::ostream* out) { *out << row.name; }
};

constexpr ExactRun kExactRuns[] = {
    {"kavrel_Exact", Program::kavrel, "--exact", 220, 10},
    {"kavrel_StepsByRows", Program::kavrel, "--steps=rows", 220, 10},
    {"kavrel_StepsByCofactors", Program::kavrel, "--steps=cofactors", 220, 10},
    {"determ_Exact", Program::determ, "--exact", 260, 30},
    {"determ_StepsByRows", Program::determ, "--steps=rows", 260, 30},
    {"determ_StepsByCofactors", Program::determ, "--steps=cofactors", 260, 30},
};

class ExactProgressLine : public testing::TestWithParam<ExactRun> {};

TEST_P(ExactProgressLine, ShowsWhileItComputes) {
    const ExactRun& run = GetParam();
    if (underEmulator()) GTEST_SKIP() << "timed natively";
    PtySession session{run.program,
                       {.input = Input::file,
                        .inputText = randomFile(run.order, run.zeros),
                        .arguments = {run.option}}};
    ASSERT_TRUE(session.expect("computing: "));
    session.sendSignal(SIGTERM);
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::bySignal(SIGTERM));
    EXPECT_TRUE(sameSettings(session.initialSettings(), session.settings()));
}

INSTANTIATE_TEST_SUITE_P(Options, ExactProgressLine, testing::ValuesIn(kExactRuns),
                         [](const auto& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace e2e
