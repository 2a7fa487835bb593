// Whole sessions of the Windows programs under wine, compared by what the terminal shows.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "screen.hpp"
#include "wine_session.hpp"

namespace wine_e2e {
namespace {

const std::string kOrder = "Enter size of matrix:\n";
const std::string kOffer = "Convert fractions(0.5 -> 1/2)(Y/N)?\n";
const std::string kAnother = "Calculate another(Y/N)?\n";

// The matrix 1 2 / 3 4 typed a number per prompt, and kavrel's answer up to the offer.
const std::string kTypedOneToFour =
    "Enter size of matrix:\n2\nEnter matrix:\n1, 1: 1\n1, 2: 2\n2, 1: 3\n2, 2: 4\n";
const std::string kKavrelResults =
    "\nSource matrix:\n   1.00    2.00 \n   3.00    4.00 \n\n\ndeterm=-2.000\n\n"
    "Determ*(Matrix ^ -1):\n   4.00   -2.00 \n  -3.00    1.00 \n\n\n"
    "Matrix ^ -1:\n  -2.00    1.00 \n   1.50   -0.50 \n\n";
const std::string kFractions = "\nMatrix ^ -1:\n-2   1   \n3/2   -1/2   \n\n";

// determ with the 1×1 matrix 5, typed, up to the closing question.
const std::string kDetermFive =
    "Enter size of matrix:\n1\nEnter matrix:\n1, 1: 5\n\nSource matrix:\n   5.00 \n\n"
    "determ=5.000\n" +
    kAnother;

// What a person types once a text shows: a line ends with Enter ("\r").
struct Step {
    std::string awaited;
    std::string typed;
};

testing::AssertionResult play(WineSession& session, std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
        if (auto shown = session.expect(step.awaited); !shown) return shown;
        session.type(step.typed);
    }
    return testing::AssertionSuccess();
}

const std::initializer_list<Step> kTypeOneToFour = {{"Enter size of matrix:", "2\r"},
                                                    {"1, 1:", "1\r"},
                                                    {"1, 2:", "2\r"},
                                                    {"2, 1:", "3\r"},
                                                    {"2, 2:", "4\r"}};

void expectEnd(WineSession& session, const std::string& screen, int status) {
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.screen(), shown(screen));
    EXPECT_EQ(session.exitStatus(), status);
}

TEST(WineSessions, KavrelWorkedSession) {
    WineSession session{Program::kavrel};
    ASSERT_TRUE(play(session, kTypeOneToFour));
    ASSERT_TRUE(play(session, {{"(Y/N)?", "y"}, {"Calculate another", "n"}}));
    expectEnd(session, kTypedOneToFour + kKavrelResults + kOffer + kFractions + kAnother, 0);
}

TEST(WineSessions, DetermWorkedSessionOnAClearedScreen) {
    WineSession session{Program::determ};
    ASSERT_TRUE(play(
        session,
        {{"Enter size of matrix:", "2\r"}, {"1, 1:", "1 2 3 4\r"}, {"Calculate another", "n"}}));
    expectEnd(session,
              "Enter size of matrix:\n2\nEnter matrix:\n1, 1: 1 2 3 4\n1, 2: 2, 1: 2, 2: \n"
              "Source matrix:\n   1.00    2.00 \n   3.00    4.00 \n\ndeterm=-2.000\n" +
                  kAnother,
              0);
}

TEST(WineSessions, KavrelTakesTheOrderAndAllEntriesOnOneLine) {
    WineSession session{Program::kavrel};
    ASSERT_TRUE(play(
        session,
        {{"Enter size of matrix:", "2 1 2 3 4\r"}, {"(Y/N)?", "n"}, {"Calculate another", "n"}}));
    expectEnd(session,
              "Enter size of matrix:\n2 1 2 3 4\nEnter matrix:\n1, 1: 1, 2: 2, 1: 2, 2: " +
                  kKavrelResults + kOffer + kAnother,
              0);
}

// Keys at the fraction offer: only Y and y show the fractions. A key without
// a character is 0 and then its extended code, which the closing question
// takes as one more answer that is neither yes nor no.
struct OfferKey {
    const char* name;
    const char* keys;
    bool fractions;
    int questions;  // times the closing question is asked before the final n
    friend void PrintTo(const OfferKey& row, std::ostream* out) { *out << row.name; }
};

class WineOffer : public testing::TestWithParam<OfferKey> {};

TEST_P(WineOffer, OnlyYesShowsTheFractions) {
    const OfferKey& row = GetParam();
    WineSession session{Program::kavrel};
    ASSERT_TRUE(play(session, kTypeOneToFour));
    ASSERT_TRUE(play(session, {{"(Y/N)?", row.keys}}));
    for (int i = 0; i < row.questions; ++i) ASSERT_TRUE(session.expect("Calculate another"));
    session.type("n");
    std::string screen = kTypedOneToFour + kKavrelResults + kOffer;
    if (row.fractions) screen += kFractions;
    for (int i = 0; i < row.questions; ++i) screen += kAnother;
    expectEnd(session, screen, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, WineOffer,
                         testing::Values(OfferKey{"y", "y", true, 1}, OfferKey{"Y", "Y", true, 1},
                                         OfferKey{"n", "n", false, 1}, OfferKey{"x", "x", false, 1},
                                         OfferKey{"Up", "\x1b[A", false, 2},
                                         OfferKey{"F12", "\x1b[24~", false, 2}),
                         [](const auto& info) { return std::string{info.param.name}; });

// Keys at determ's closing question: other keys ask again, N ends with status 0.
struct ClosingKey {
    const char* name;
    const char* keys;
    int again;  // extra questions
    friend void PrintTo(const ClosingKey& row, std::ostream* out) { *out << row.name; }
};

class WineClosing : public testing::TestWithParam<ClosingKey> {};

TEST_P(WineClosing, OtherKeysAskAgain) {
    const ClosingKey& row = GetParam();
    WineSession session{Program::determ};
    ASSERT_TRUE(play(
        session,
        {{"Enter size of matrix:", "1\r"}, {"1, 1:", "5\r"}, {"Calculate another", row.keys}}));
    for (int i = 0; i < row.again; ++i) ASSERT_TRUE(session.expect("Calculate another"));
    session.type("N");
    std::string screen = kDetermFive;
    for (int i = 0; i < row.again; ++i) screen += kAnother;
    expectEnd(session, screen, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, WineClosing,
                         testing::Values(ClosingKey{"Letter", "x", 1}, ClosingKey{"Enter", "\r", 1},
                                         ClosingKey{"Down", "\x1b[B", 2},
                                         ClosingKey{"Home", "\x1b[H", 2},
                                         ClosingKey{"F1", "\x1bOP", 2}),
                         [](const auto& info) { return std::string{info.param.name}; });

TEST(WineSessions, DetermYesClearsTheScreenForAnotherMatrix) {
    WineSession session{Program::determ};
    ASSERT_TRUE(play(
        session, {{"Enter size of matrix:", "1\r"}, {"1, 1:", "5\r"}, {"Calculate another", "y"}}));
    ASSERT_TRUE(session.waitFor([](const std::string& s) { return s == kOrder; },
                                "the screen cleared down to the order prompt"));
    session.forgetWaits();
    ASSERT_TRUE(play(
        session, {{"Enter size of matrix:", "1\r"}, {"1, 1:", "5\r"}, {"Calculate another", "n"}}));
    expectEnd(session, kDetermFive, 0);
}

TEST(WineSessions, KavrelYesStartsAnotherCalculation) {
    WineSession session{Program::kavrel};
    ASSERT_TRUE(play(session, kTypeOneToFour));
    ASSERT_TRUE(play(
        session, {{"(Y/N)?", "n"}, {"Calculate another", "y"}, {"Enter size of matrix:", "0\r"}}));
    ASSERT_TRUE(session.expect("Calculate another"));
    session.type("n");
    expectEnd(session,
              kTypedOneToFour + kKavrelResults + kOffer + kAnother +
                  "Enter size of matrix:\n0\nEnter matrix:\n\nSource matrix:\n\n\ndeterm=0.000\n" +
                  kAnother,
              0);
}

TEST(WineSessions, BadInputIsExplainedAndAskedAgain) {
    WineSession session{Program::determ};
    ASSERT_TRUE(play(session, {{"Enter size of matrix:", "abc\r"},
                               {"Enter size of matrix:", "99999999999\r"},
                               {"Enter size of matrix:", "1\r"},
                               {"1, 1:", "1e39\r"},
                               {"1, 1:", "5\r"},
                               {"Calculate another", "n"}}));
    expectEnd(session,
              "Enter size of matrix:\nabc\nNot a number: abc\n"
              "Enter size of matrix:\n99999999999\nOut of range: 99999999999\n"
              "Enter size of matrix:\n1\nEnter matrix:\n1, 1: 1e39\nNot a finite number: 1e39\n"
              "1, 1: 5\n\nSource matrix:\n   5.00 \n\ndeterm=5.000\n" +
                  kAnother,
              0);
}

// Numbers from a file while the output is on the console: nothing typed shows.
// The answer to the offer cannot be typed here: with standard input not a
// terminal, wine's console does not read the terminal at all (see the README).
TEST(WineSessions, NumbersFromAFileOutputOnTheConsole) {
    WineSession session{Program::kavrel, {.inputFromFile = true, .inputText = "2\n1 2 3 4\n"}};
    const std::string upToOffer = shown(
        "Enter size of matrix:\nEnter matrix:\n1, 1: 1, 2: 2, 1: 2, 2: " + kKavrelResults + kOffer);
    ASSERT_TRUE(session.waitFor([&](const std::string& s) { return s == upToOffer; },
                                "the screen up to the offer"));
}

TEST(WineSessions, TheEndOfAFileEndsTheProgramWithStatusOne) {
    WineSession session{Program::determ, {.inputFromFile = true, .inputText = "1\n"}};
    expectEnd(session, "Enter size of matrix:\nEnter matrix:\n1, 1: determ: input ended\n", 1);
}

// Ctrl+C while a number is typed ends the program at once: nothing after it
// is asked. (wine keeps the terminal's signal keys on, so the key reaches
// the program as wine's own interrupt; see the README.)
TEST(WineSessions, CtrlCWhileTypingANumberEndsTheProgram) {
    WineSession session{Program::kavrel};
    ASSERT_TRUE(play(session, {{"Enter size of matrix:", "12\x03"}}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(occurrences(session.screen(), "Enter"), 1U) << session.screen();
}

}  // namespace
}  // namespace wine_e2e
