// Exact sessions at the orders that the multimodular engine takes, with answers known beforehand.
//
// From order 8 (the determinant) and 12 (the inverse) the exact mode works
// modulo word-sized primes, and from order 40 it lifts a divisor of the
// determinant first. These sessions are played on every processor, the
// 32-bit ones among them, whose words and primes are half as wide: the
// matrices are made with a prescribed Smith form (tests/support), of primes
// that either word size's engine takes first, so that each run meets
// primes that divide its determinant and a rest after the lifting that
// needs several primes. Each program must print the determinant it was
// made with, and kavrel the inverse that this process's engine gives.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "exact/matrix.hpp"
#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"
#include "tests/support/exact_generators.hpp"

namespace e2e::modular {
namespace {

using exact::Integer;
using exact::test::SmithForm;

// The two largest primes below 2^30 (2^30 - 35 and 2^30 - 41) and below
// 2^62 (2^62 - 57 and 2^62 - 87): the first primes that the engine takes on
// a processor whose primes have that many bits. Written out, not searched
// for: every run of this test program registers these sessions, and trial
// division near 2^62 takes seconds.
std::vector<Integer> primesBelow30() {
    return {exact::fromWord(1073741789), exact::fromWord(1073741783)};
}
std::vector<Integer> primesBelow62() {
    return {exact::fromWord(4611686018427387847ULL), exact::fromWord(4611686018427387817ULL)};
}

struct ModularSession {
    std::string name;
    Program program;
    SmithForm form;
    friend void PrintTo(const ModularSession& s, std::ostream* out) { *out << s.name; }
};

// The 32-bit engine's primes lie below 2^30, the 64-bit one's below 2^62.
std::vector<ModularSession> sessions() {
    const std::vector<Integer> q = primesBelow30(), p = primesBelow62();
    const std::vector<Integer> nines(30, Integer{9});
    return {
        {"determ_Order8", Program::determ, {.order = 8, .invariants = {q[0], q[0] * p[0]}}},
        {"determ_Order12", Program::determ, {.order = 12, .invariants = {3, 3 * q[0] * q[1]}}},
        {"determ_LiftedNines", Program::determ, {.order = 41, .invariants = nines}},
        {"determ_LiftedPrimes",
         Program::determ,
         {.order = 42, .invariants = {q[1] * p[1]}, .wordEntries = true}},
        {"kavrel_Order12", Program::kavrel, {.order = 12, .invariants = {2, 6 * q[0] * p[0]}}},
        {"kavrel_Order14RankNMinusOne",
         Program::kavrel,
         {.order = 14, .invariants = {q[0]}, .zeros = 1}},
    };
}

std::string pipedMatrix(const exact::Matrix& m) {
    std::string text = std::to_string(m.order()) + "\n";
    for (int i = 1; i <= m.order(); ++i) {
        for (int j = 1; j <= m.order(); ++j) text += exact::text(m(i, j)) + " ";
        text += "\n";
    }
    return text;
}

// The words of the matrix printed under `heading`, up to the blank line after it.
std::vector<std::string> printedEntries(const std::string& output, const std::string& heading) {
    std::vector<std::string> words;
    const std::size_t at = output.find(heading);
    if (at == std::string::npos) return words;
    const std::size_t end = output.find("\n\n", at);
    std::istringstream in{output.substr(at + heading.size(), end - at - heading.size())};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::vector<std::string> entryTexts(const exact::Matrix& m) {
    std::vector<std::string> texts;
    for (int i = 1; i <= m.order(); ++i) {
        for (int j = 1; j <= m.order(); ++j) texts.push_back(exact::text(m(i, j)));
    }
    return texts;
}

class ModularSessions : public testing::TestWithParam<ModularSession> {};

TEST_P(ModularSessions, PrintTheDeterminantTheMatrixWasMadeWith) {
    const ModularSession& s = GetParam();
    std::mt19937 random(static_cast<unsigned>(s.form.order));
    const exact::test::Generated g = exact::test::withSmithForm(s.form, random);
    e2e::Setup setup = withoutTerminal(Input::file, pipedMatrix(g.matrix));
    setup.arguments = {"--exact", "--width=0"};  // the inverse unbroken, a row a line
    PtySession session{s.program, setup};
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    const std::string output = session.output();
    EXPECT_NE(output.find("\ndeterm=" + exact::text(g.determinant) + "\n"), std::string::npos)
        << escaped(output, true);
    if (s.program != Program::kavrel || s.form.zeros > 0) return;
    const exact::Solution reference = exact::solve(g.matrix);
    ASSERT_TRUE(reference.inverse.has_value());
    EXPECT_EQ(printedEntries(output, "Matrix ^ -1:\n"), entryTexts(reference.inverse->inverse));
}

INSTANTIATE_TEST_SUITE_P(Engine, ModularSessions, testing::ValuesIn(sessions()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace e2e::modular
