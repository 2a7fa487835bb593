// --format=latex and --format=markdown: every write-up compiles with pdflatex and renders with
// KaTeX, holds the results the exact engine gives, and carries no prompt.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "exact/matrix.hpp"
#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"
#include "tests/render/render.hpp"
#include "tests/support/exact_support.hpp"

namespace e2e {
namespace {

// A matrix typed as the programs read it: the order, then the rows.
struct Typed {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    friend void PrintTo(const Typed& typed, std::ostream* out) { *out << typed.name; }
};

std::string inputOf(const Typed& typed) {
    std::string text = std::to_string(typed.rows.size()) + "\n";
    for (const auto& row : typed.rows) {
        for (const std::string& cell : row) text += cell + " ";
        text += "\n";
    }
    return text;
}

// Entries from a fixed linear congruential sequence: the same matrix on every run.
std::vector<std::vector<std::string>> generated(int n, int digits) {
    std::uint64_t state = 0x2545f4914f6cdd1dULL + static_cast<std::uint64_t>(n * 131 + digits);
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 33;
    };
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(n));
    for (auto& row : rows) {
        for (int j = 0; j < n; ++j) {
            std::string cell = next() % 2 == 0 ? "-" : "";
            cell += static_cast<char>('1' + next() % 9);
            for (int d = 1; d < digits; ++d) cell += static_cast<char>('0' + next() % 10);
            row.push_back(digits == 1 ? std::to_string(static_cast<int>(next() % 19) - 9) : cell);
        }
    }
    return rows;
}

const std::vector<Typed> kMatrices = {
    {"Integers", {{"2", "-1", "0"}, {"1", "3", "2"}, {"0", "1", "4"}}},
    {"Fractions", {{"1/2", "-2/3", "1"}, {"3/4", "5", "-1/6"}, {"2", "1/3", "7/5"}}},
    // Column 1 has its pivot in row 2 only: a row swap.
    {"ZeroPivot", {{"0", "2", "1"}, {"3", "1", "-3"}, {"4", "0", "2"}}},
    {"Singular", {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}}},
    {"OrderOne", {{"-4/7"}}},
    {"OrderSix", generated(6, 1)},
    {"OrderTwelve", generated(12, 1)},
    {"ThirtyDigits", generated(4, 30)},
    // Its inverse's entries run to hundreds of digits: too wide for TeX
    // unless they are broken into lines.
    {"ThirtyDigitsOrderTwelve", generated(12, 30)},
};

struct Run {
    const char* name;
    Program program;
    std::vector<std::string> arguments;
    friend void PrintTo(const Run& run, std::ostream* out) { *out << run.name; }
};

const std::vector<Run> kRuns = {
    {"determ", Program::determ, {}},
    {"determ_steps", Program::determ, {"--steps"}},
    {"determ_rows", Program::determ, {"--steps=rows"}},
    {"kavrel", Program::kavrel, {}},
    {"kavrel_steps", Program::kavrel, {"--steps"}},
    {"kavrel_rows", Program::kavrel, {"--steps=rows"}},
};

// Text of a prompt, a question or a message, none of which a document may hold.
const std::string_view kDialogueTexts[] = {
    "Enter size of matrix", "Enter matrix", "1, 1:",        "Calculate another", "(Y/N)",
    "Convert fractions",    "computing",    "Not a number", "not a number",      "Bad input",
};

testing::AssertionResult holdsNoDialogue(const std::string& document) {
    for (const std::string_view text : kDialogueTexts) {
        if (document.find(text) != std::string::npos)
            return testing::AssertionFailure() << "the document holds \"" << text << "\"";
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult sameMatrix(const exact::Matrix& a, const exact::Matrix& b) {
    if (a.order() != b.order())
        return testing::AssertionFailure() << "order " << a.order() << " against " << b.order();
    for (int i = 1; i <= a.order(); ++i) {
        for (int j = 1; j <= a.order(); ++j) {
            if (a(i, j) != b(i, j))
                return testing::AssertionFailure()
                       << "entry (" << i << "," << j << "): " << exact::text(a(i, j)) << " against "
                       << exact::text(b(i, j));
        }
    }
    return testing::AssertionSuccess();
}

// The values a LaTeX write-up gives are the exact engine's.
void expectResults(const std::string& document, const Typed& typed, Program program) {
    std::vector<render::Section> sections;
    ASSERT_NO_THROW(sections = render::readLatex(document)) << document;
    ASSERT_EQ(sections.size(), 1u);
    const render::Section& section = sections.front();
    const exact::Matrix m = exact::test::matrixOf(typed.rows);
    EXPECT_TRUE(sameMatrix(section.source, m));
    const exact::Solution solution = exact::solve(m);
    ASSERT_TRUE(section.determinant);
    EXPECT_EQ(*section.determinant, solution.determinant)
        << exact::text(*section.determinant) << " against " << exact::text(solution.determinant);
    if (program == Program::determ) {
        EXPECT_FALSE(section.inverse);
    } else if (solution.inverse) {
        ASSERT_TRUE(section.inverse);
        EXPECT_TRUE(sameMatrix(*section.inverse, solution.inverse->inverse));
    } else {
        EXPECT_FALSE(section.inverse);
        EXPECT_TRUE(section.saysNoInverse);
    }
}

// The document on standard output of a run with the matrix read from a file
// and no terminal, where the prompts go to standard error.
std::string documentOf(const Run& run, const Typed& typed, std::string_view format) {
    std::vector<std::string> arguments = run.arguments;
    arguments.push_back("--format=" + std::string{format});
    PtySession session{run.program,
                       {.input = Input::file,
                        .inputText = inputOf(typed),
                        .output = Output::file,
                        .errors = Output::pipe,
                        .controllingTerminal = false,
                        .arguments = arguments}};
    EXPECT_TRUE(session.finish());
    // Input and output worked, but nobody was there to answer the closing question.
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    EXPECT_NE(session.errors().find("Enter size of matrix:\n"), std::string::npos)
        << "the prompts go to standard error without a terminal";
    EXPECT_NE(session.errors().find("Calculate another(Y/N)?\n"), std::string::npos);
    return session.output();
}

#define REQUIRE_RENDERER(missing)                                      \
    if (const auto why = (missing)) {                                  \
        ASSERT_FALSE(render::renderersRequired()) << *why;             \
        GTEST_SKIP() << *why << "; KAVREL_RENDERERS_REQUIRED=1 fails"; \
    }

class Writeup : public testing::TestWithParam<std::tuple<Run, Typed>> {
protected:
    [[nodiscard]] std::string name() const {
        return std::string{std::get<0>(GetParam()).name} + "_" + std::get<1>(GetParam()).name;
    }
};

TEST_P(Writeup, LatexCompilesAndHoldsTheResults) {
    REQUIRE_RENDERER(render::latexMissing());
    const auto& [run, typed] = GetParam();
    const std::string document = documentOf(run, typed, "latex");
    EXPECT_TRUE(holdsNoDialogue(document));
    expectResults(document, typed, run.program);
    const render::Outcome outcome = render::compileLatex(document, name() + "_latex");
    EXPECT_TRUE(outcome.ok) << outcome.log;
}

TEST_P(Writeup, MarkdownRendersInKatex) {
    REQUIRE_RENDERER(render::katexMissing());
    const auto& [run, typed] = GetParam();
    const std::string document = documentOf(run, typed, "markdown");
    EXPECT_TRUE(holdsNoDialogue(document));
    EXPECT_TRUE(document.starts_with("## Matrix 1\n")) << document.substr(0, 200);
    const render::Outcome outcome = render::renderMarkdown(document, name() + "_markdown");
    EXPECT_TRUE(outcome.ok) << outcome.log;
}

INSTANTIATE_TEST_SUITE_P(Cases, Writeup,
                         testing::Combine(testing::ValuesIn(kRuns), testing::ValuesIn(kMatrices)),
                         [](const auto& info) {
                             return std::string{std::get<0>(info.param).name} + "_" +
                                    std::get<1>(info.param).name;
                         });

// Two matrices typed at the terminal, a refused word among them: the
// terminal shows the prompts, the message and the questions; the document
// has a section for each matrix, in order, and nothing else.
TEST(WriteupAtTheTerminal, TwoMatricesMakeTwoSectionsAndThePromptsStayOnTheTerminal) {
    REQUIRE_RENDERER(render::latexMissing());
    PtySession session{Program::kavrel,
                       {.output = Output::file, .arguments = {"--steps", "--format=latex"}}};
    ASSERT_TRUE(
        play(session, {line(kOrderPrompt, "2\n"), line("1, 1: ", "1 2\n"),
                       line("2, 1: ", "3 oops\n"), line("2, 2: ", "4\n"), key(kAnother, "y"),
                       line(kOrderPrompt, "1\n"), line("1, 1: ", "1/5\n"), key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    EXPECT_NE(session.transcript().find("oops"), std::string::npos) << session.transcript();
    const std::string& document = session.output();
    EXPECT_TRUE(holdsNoDialogue(document));
    EXPECT_EQ(document.find("oops"), std::string::npos);
    std::vector<render::Section> sections;
    ASSERT_NO_THROW(sections = render::readLatex(document)) << document;
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].source.order(), 2);
    EXPECT_EQ(sections[0].determinant, exact::Rational{-2});
    EXPECT_EQ(sections[1].determinant, exact::ratio(exact::fromWord(1), exact::fromWord(5)));
    ASSERT_TRUE(sections[1].inverse);
    EXPECT_EQ((*sections[1].inverse)(1, 1), exact::Rational{5});
    const render::Outcome outcome = render::compileLatex(document, "two_matrices");
    EXPECT_TRUE(outcome.ok) << outcome.log;
}

}  // namespace
}  // namespace e2e
