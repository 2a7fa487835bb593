// --format=latex and --format=markdown: every write-up compiles with pdflatex and renders with
// KaTeX, holds the results the exact engine gives, and carries no prompt.
#include "present/writeup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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
struct Source {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    friend void PrintTo(const Source& typed, std::ostream* out) { *out << typed.name; }
};

std::string inputOf(const Source& typed) {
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

const std::vector<Source> kMatrices = {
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
    "Enter alone",          "to skip",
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
void expectResults(const std::string& document, const Source& typed, Program program) {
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

// The document on standard output of a run with the matrix, and any
// answers after it, read from a file and no terminal, where the prompts go
// to standard error.
std::string documentOf(Program program, std::vector<std::string> arguments,
                       const std::string& input, std::string_view format, int status) {
    arguments.push_back("--format=" + std::string{format});
    PtySession session{program,
                       {.input = Input::file,
                        .inputText = input,
                        .output = Output::file,
                        .errors = Output::pipe,
                        .controllingTerminal = false,
                        .arguments = arguments}};
    EXPECT_TRUE(session.finish());
    // Input and output worked, but nobody was there to answer the closing question.
    EXPECT_EQ(session.exit(), Exit::withStatus(status)) << session.errors();
    EXPECT_NE(session.errors().find("Enter size of matrix:\n"), std::string::npos)
        << "the prompts go to standard error without a terminal";
    EXPECT_NE(session.errors().find("Calculate another(Y/N)?\n"), std::string::npos);
    return session.output();
}

std::string documentOf(const Run& run, const Source& typed, std::string_view format) {
    return documentOf(run.program, run.arguments, inputOf(typed), format, 0);
}

#define REQUIRE_RENDERER(missing)                                      \
    if (const auto why = (missing)) {                                  \
        ASSERT_FALSE(render::renderersRequired()) << *why;             \
        GTEST_SKIP() << *why << "; KAVREL_RENDERERS_REQUIRED=1 fails"; \
    }

class Writeup : public testing::TestWithParam<std::tuple<Run, Source>> {
protected:
    [[nodiscard]] std::string name() const {
        return std::string{std::get<0>(GetParam()).name} + "_" + std::get<1>(GetParam()).name;
    }
};

// A compiled write-up as a student hands it in: no line wider than the
// text, no heading without a few lines after it at the foot of a page.
void expectFitsItsPages(const std::string& document, const render::Outcome& outcome) {
    EXPECT_EQ(outcome.overfull, 0) << "lines wider than the text";
    EXPECT_EQ(render::headingsAtAPagesFoot(document, outcome, 2), std::vector<std::string>{});
}

TEST_P(Writeup, LatexCompilesAndHoldsTheResults) {
    REQUIRE_RENDERER(render::latexMissing());
    const auto& [run, typed] = GetParam();
    const std::string document = documentOf(run, typed, "latex");
    EXPECT_TRUE(holdsNoDialogue(document));
    expectResults(document, typed, run.program);
    const render::Outcome outcome = render::compileLatex(document, name() + "_latex");
    EXPECT_TRUE(outcome.ok) << outcome.log;
    // Up to order 6 every matrix and sum fits the text, cut where it must be;
    // but the cofactor working of 30-digit entries, whose products inside a
    // rule's parentheses still run past the text.
    const bool thirtyDigitCofactors = std::string_view{typed.name} == "ThirtyDigits" &&
                                      !run.arguments.empty() &&
                                      run.arguments.front() != "--steps=rows";
    if (typed.rows.size() <= 6 && !thirtyDigitCofactors) expectFitsItsPages(document, outcome);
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

// Sarrus's rule at order 3, and its sentence and the cofactors' working at
// every other order, the smallest and the largest among them.
const std::vector<Run> kSarrusRuns = {
    {"determ_sarrus", Program::determ, {"--steps=sarrus"}},
    {"kavrel_sarrus", Program::kavrel, {"--steps=sarrus"}},
};

INSTANTIATE_TEST_SUITE_P(
    Sarrus, Writeup, testing::Combine(testing::ValuesIn(kSarrusRuns), testing::ValuesIn(kMatrices)),
    [](const auto& info) {
        return std::string{std::get<0>(info.param).name} + "_" + std::get<1>(info.param).name;
    });

// Another line than row 1: every matrix of order 3 at least, row 3 or
// column 2 being within it.
const std::vector<Run> kAlongRuns = {
    {"determ_row3", Program::determ, {"--along=row3"}},
    {"kavrel_column2", Program::kavrel, {"--along=column2"}},
};

std::vector<Source> ofOrderThreeAtLeast() {
    std::vector<Source> out;
    for (const Source& typed : kMatrices)
        if (typed.rows.size() >= 3) out.push_back(typed);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Along, Writeup,
                         testing::Combine(testing::ValuesIn(kAlongRuns),
                                          testing::ValuesIn(ofOrderThreeAtLeast())),
                         [](const auto& info) {
                             return std::string{std::get<0>(info.param).name} + "_" +
                                    std::get<1>(info.param).name;
                         });

// --check with a write-up: the answers follow the matrix in the file, the
// check is a part of the matrix's section, and a wrong answer gives status 3.
struct Checked {
    const char* name;
    Program program;
    std::vector<std::string> arguments;  // besides --check and --format
    Source typed;
    std::string answers;  // the lines after the matrix
    // In the LaTeX, in order; in the Markdown the same words and math, escaped its way.
    std::vector<std::string_view> shown;
    std::vector<std::string_view> absent;
    int status;
    friend void PrintTo(const Checked& c, std::ostream* out) { *out << c.name; }
};

// det 6; adjugate 4 1 -3 / 0 3 -3 / -2 -2 6.
const Source kThree{"Three", {{"2", "0", "1"}, {"1", "3", "2"}, {"1", "1", "2"}}};
// det 66; adjugate 49 -20 11 -12 / -19 32 -11 6 / 8 -10 22 -6 / -13 8 -11 18.
const Source kFour{
    "Four",
    {{"2", "1", "0", "1"}, {"1", "3", "1", "0"}, {"0", "1", "4", "1"}, {"1", "0", "2", "5"}}};

const std::vector<Checked> kChecked = {
    {"DetermRight",
     Program::determ,
     {},
     kThree,
     "6\n",
     {"\\subsubsection*{Your answers checked}", "Your determinant $6$: right."},
     {"wrong", "Slip"},
     0},
    {"DetermRounded",
     Program::determ,
     {},
     {"Thirds", {{"1/3", "0"}, {"0", "2"}}},
     "0.667\n",
     {"Your determinant $0.667$: right, rounded from $\\frac{2}{3}$."},
     {"wrong"},
     0},
    {"DetermTermSign",
     Program::determ,
     {},
     kThree,
     "10\n",
     {"Your determinant $10$: wrong, it is $6$.",
      "Slip: your $10$ is what row 1's expansion gives with the term $1 \\cdot C_{13}$ taken "
      "with the other sign.",
      "C_{13} &= M_{13} = \\begin{vmatrix} 1 & 3 \\\\ 1 & 1 \\end{vmatrix}"},
     {"C_{11} &="},
     3},
    {"DetermSignAfterSteps",
     Program::determ,
     {"--steps"},
     kThree,
     "-6\n",
     // The working, the results, then the check with the terms along the
     // line, not the working again.
     {"\\det A &= 2 \\cdot 4 + 0 \\cdot C_{12} + 1 \\cdot (-2) = 6",
      "Result:", "Your answers checked", "Your determinant $-6$: wrong, it is $6$.",
      "is the determinant with the other sign",
      "The terms along row 1: $2 \\cdot C_{11} + 0 \\cdot C_{12} + 1 \\cdot C_{13} = 8 + 0 - 2 = "
      "6$."},
     {"Your answers checked\n\nThe determinant by cofactors"},
     3},
    {"KavrelEntrySign",
     Program::kavrel,
     {},
     kThree,
     "6\n4 -1 -3\n0 3 -3\n-2 -2 6\n2/3 -1/6 -1/2\n0 0.5 -0.5\n-0.333 -1/3 1\n",
     {"Your determinant $6$: right.", "Your adjugate: wrong, $1$ of $9$ entries wrong.",
      "Slip: each wrong entry is the right one with the other sign",
      "\\operatorname{adj}(A)_{12} &= 1 \\qquad \\text{yours: }{-1}",
      "C_{21} &= -M_{21} = -\\begin{vmatrix} 0 & 1 \\\\ 1 & 2 \\end{vmatrix}",
      "Your inverse: wrong, $1$ of $9$ entries wrong ($1$ entry rounded to the decimals typed).",
      "Slip: your inverse is your adjugate divided by the determinant $6$",
      "(A^{-1})_{12} &= \\frac{1}{6} \\qquad \\text{yours: }{-\\frac{1}{6}}"},
     {"0.333", "C_{13}"},
     3},
    {"KavrelTransposedByRows",
     Program::kavrel,
     {"--steps=rows"},
     kThree,
     "6\n4 0 -2\n1 3 -2\n-3 -3 6\n\n",
     {"Gauss-Jordan elimination", "Results:", "Your adjugate: wrong, $6$ of $9$ entries wrong.",
      "Slip: the cofactor matrix where its transpose, the adjugate, belongs", "C_{21} &= -M_{21}"},
     {"Your inverse"},
     3},
    {"KavrelDividedByYourDeterminant",
     Program::kavrel,
     {},
     kThree,
     "3\n\n4/3 1/3 -1\n0 1 -1\n-2/3 -2/3 2\n",
     {"Your determinant $3$: wrong, it is $6$.", "No single slip along row 1 gives your $3$",
      "Your inverse: wrong, $8$ of $9$ entries wrong.",
      "Slip: your inverse is the adjugate divided by your determinant $3$"},
     {"Your adjugate"},
     3},
    // 16 wrong entries, no pattern: the right adjugate and the person's side
    // by side, every entry boxed; the first three worked.
    {"KavrelNoPattern",
     Program::kavrel,
     {},
     kFour,
     "66\n0 0 0 0\n0 0 0 0\n0 0 0 0\n0 0 0 0\n\n",
     {"Your adjugate: wrong, $16$ of $16$ entries wrong.",
      "\\operatorname{adj}(A) = \\begin{pmatrix} \\boxed{49} & \\boxed{-20}",
      "\\boxed{-11} & \\boxed{18} \\end{pmatrix}",
      "\\text{yours: }\\begin{pmatrix} \\boxed{0} & \\boxed{0}",
      "C_{11} &=", "C_{21} &=", "C_{31} &=", "The working of every entry: -{}-steps."},
     {"C_{41} &=", "Slip", "\\operatorname{adj}(A)_{34} &="},
     3},
    {"KavrelSingular",
     Program::kavrel,
     {},
     {"Singular", {{"1", "2"}, {"2", "4"}}},
     "0\n4 -2\n-2 1\n1 0\n0 1\n",
     {"Your determinant $0$: right.", "Your adjugate: right.",
      "Your inverse: wrong, there is none: the determinant is $0$."},
     {},
     3},
    {"KavrelAllSkipped",
     Program::kavrel,
     {"--steps"},
     kThree,
     "\n\n\n",
     {"Results:"},
     {"Your answers checked"},
     0},
};

// The LaTeX words as Markdown writes them: its sentences escape what LaTeX's
// did, its math is the same.
std::string inMarkdown(std::string_view latex) {
    std::string out{latex};
    for (const auto& [from, to] :
         {std::pair<std::string_view, std::string_view>{"\\subsubsection*{Your answers checked}",
                                                        "### Your answers checked"},
          {"-{}-steps", "--steps"},
          {"\\end{align*}\n\n\\begin{align*}", "\\end{aligned}\n$$\n\n$$\n\\begin{aligned}"}}) {
        if (const auto at = out.find(from); at != std::string::npos)
            out.replace(at, from.size(), to);
    }
    return out;
}

testing::AssertionResult holdsInOrder(const std::string& document,
                                      const std::vector<std::string>& shown,
                                      const std::vector<std::string_view>& absent) {
    std::size_t from = 0;
    for (const std::string& text : shown) {
        const std::size_t at = document.find(text, from);
        if (at == std::string::npos)
            return testing::AssertionFailure() << "no \"" << text << "\" in order in\n" << document;
        from = at + text.size();
    }
    for (const std::string_view text : absent) {
        if (document.find(text) != std::string::npos)
            return testing::AssertionFailure() << "\"" << text << "\" in\n" << document;
    }
    return testing::AssertionSuccess();
}

// Entry (i,j) of "\operatorname{adj}(A)_{12}" or "(A^{-1})_{1,10}".
std::pair<int, int> placeOf(const std::string& name) {
    const std::size_t open = name.rfind("_{");
    const std::string digits = name.substr(open + 2, name.size() - open - 3);
    if (const auto comma = digits.find(','); comma != std::string::npos)
        return {std::stoi(digits.substr(0, comma)), std::stoi(digits.substr(comma + 1))};
    return {digits[0] - '0', digits[1] - '0'};
}

// Every right value the check sets beside the person's is the exact engine's.
void expectRightValues(const std::string& document, const Source& typed) {
    std::vector<render::Against> lines;
    ASSERT_NO_THROW(lines = render::readAgainst(document)) << document;
    const exact::Solution solution = exact::solve(exact::test::matrixOf(typed.rows));
    for (const render::Against& line : lines) {
        if (line.name == "\\det A") {
            EXPECT_EQ(line.right, solution.determinant) << line.name;
            continue;
        }
        ASSERT_TRUE(solution.inverse) << line.name;
        const auto [i, j] = placeOf(line.name);
        const exact::Matrix& right = line.name.starts_with("(A^{-1})") ? solution.inverse->inverse
                                                                       : solution.inverse->adjugate;
        EXPECT_EQ(line.right, right(i, j)) << line.name << " against " << exact::text(right(i, j));
        EXPECT_NE(line.yours, "") << line.name;
    }
}

// The case's document in LaTeX, run with `arguments`: no prompt in it, the
// texts shown in order, the results and the right values the exact
// engine's, and pdflatex compiles it.
void expectLatexWriteup(const Checked& c, const std::vector<std::string>& arguments,
                        std::string_view kind) {
    const std::string document =
        documentOf(c.program, arguments, inputOf(c.typed) + c.answers, "latex", c.status);
    EXPECT_TRUE(holdsNoDialogue(document));
    EXPECT_TRUE(holdsInOrder(document, {c.shown.begin(), c.shown.end()}, c.absent));
    expectResults(document, c.typed, c.program);
    expectRightValues(document, c.typed);
    const render::Outcome outcome =
        render::compileLatex(document, std::string{kind} + c.name + "_latex");
    EXPECT_TRUE(outcome.ok) << outcome.log;
    expectFitsItsPages(document, outcome);
}

// The same in Markdown, each $$ block rendered by KaTeX.
void expectMarkdownWriteup(const Checked& c, const std::vector<std::string>& arguments,
                           std::string_view kind) {
    const std::string document =
        documentOf(c.program, arguments, inputOf(c.typed) + c.answers, "markdown", c.status);
    EXPECT_TRUE(holdsNoDialogue(document));
    std::vector<std::string> shown;
    for (const std::string_view text : c.shown) shown.push_back(inMarkdown(text));
    // The math of aligned lines is the same, in aligned rather than align*.
    for (std::string& text : shown) {
        if (const auto at = text.find("\\end{align*}"); at != std::string::npos)
            text.replace(at, 12, "\\end{aligned}");
    }
    EXPECT_TRUE(holdsInOrder(document, shown, c.absent));
    const render::Outcome outcome =
        render::renderMarkdown(document, std::string{kind} + c.name + "_markdown");
    EXPECT_TRUE(outcome.ok) << outcome.log;
}

std::vector<std::string> withCheck(std::vector<std::string> arguments) {
    arguments.push_back("--check");
    return arguments;
}

class CheckedWriteup : public testing::TestWithParam<Checked> {};

TEST_P(CheckedWriteup, LatexCompilesWithTheCheckAfterTheResults) {
    REQUIRE_RENDERER(render::latexMissing());
    expectLatexWriteup(GetParam(), withCheck(GetParam().arguments), "check_");
}

TEST_P(CheckedWriteup, MarkdownRendersInKatex) {
    REQUIRE_RENDERER(render::katexMissing());
    expectMarkdownWriteup(GetParam(), withCheck(GetParam().arguments), "check_");
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckedWriteup, testing::ValuesIn(kChecked),
                         [](const auto& info) { return std::string{info.param.name}; });

// --check=rows: a 3x3 with a slip in the second operation, (3,3) written 13 for 5; the
// first matrix skipped, so the program's is shown.
constexpr std::string_view kReplayed =
    "3\n2 1 1\n4 3 3\n8 7 9\nR2 <- R2 - 2R1\n\nR3 <- R3 - 4R1\n2 1 1\n0 1 1\n0 3 13\n"
    "R3 <- R3 - 3R2\n\n\n20\n";

// The replay comes before the check, each operation beside its matrix, the
// wrong entry boxed, the program's matrix where none was written, and no prompt.
void expectReplay(const std::string& document, const std::string& heading) {
    EXPECT_TRUE(holdsNoDialogue(document));
    EXPECT_TRUE(holdsInOrder(
        document,
        {heading,
         "R_2 \\to R_2 - 2R_1 \\colon\\quad \\left(\\begin{array}{ccc} 2 & 1 & 1 \\\\[1ex] "
         "0 & 1 & 1 \\\\[1ex] 8 & 7 & 9 \\end{array}\\right)",
         "yours 13, right 9 ", "R_3 \\to R_3 - 4R_1 \\colon", "0 & 3 & \\boxed{13} \\end{array}",
         "R_3 \\to R_3 - 3R_2 \\colon", "0 & 0 & 10 \\end{array}",
         "the slip at step 2 carried into it"},
        {"\\boxed{1}", "\\boxed{10}"}));
}

TEST(ReplayWriteup, LatexBoxesTheWrongEntryAndCompiles) {
    const std::string document =
        documentOf(Program::determ, {"--check=rows"}, std::string{kReplayed}, "latex", 3);
    expectReplay(document, "\\subsubsection*{Your row operations, replayed}");
    REQUIRE_RENDERER(render::latexMissing());
    const render::Outcome outcome = render::compileLatex(document, "replay_latex");
    EXPECT_TRUE(outcome.ok) << outcome.log;
}

TEST(ReplayWriteup, MarkdownBoxesTheWrongEntryAndRenders) {
    const std::string document =
        documentOf(Program::determ, {"--check=rows"}, std::string{kReplayed}, "markdown", 3);
    expectReplay(document, "### Your row operations, replayed");
    REQUIRE_RENDERER(render::katexMissing());
    const render::Outcome outcome = render::renderMarkdown(document, "replay_markdown");
    EXPECT_TRUE(outcome.ok) << outcome.log;
}

// The working the options ask for, followed in the write-up: the line of
// --along named and expanded along, Sarrus's rule drawn and summed at order
// 3 and said to be for 3x3 only at order 4; with --check (in the
// arguments) the check after it as before. The texts are the LaTeX's.
const std::vector<Checked> kFollowed = {
    {"DetermColumnTwo",
     Program::determ,
     {"--along=column2"},
     kThree,
     "",
     {"The determinant by cofactors along column 2.",
      "A term whose entry is 0 is 0 whatever its cofactor",
      "\\det A &= 0 \\cdot C_{12} + 3 \\cdot C_{22} + 1 \\cdot C_{32}", "C_{22} &= M_{22}",
      "C_{32} &= -M_{32}", "\\det A &= 0 \\cdot C_{12} + 3 \\cdot 3 + 1 \\cdot (-3) = 6"},
     {"along row 1", "C_{11}", "C_{12} &="},
     0},
    {"KavrelRowThree",
     Program::kavrel,
     {"--along=row3"},
     kThree,
     "",
     {"The determinant by cofactors along row 3.",
      "\\det A &= 1 \\cdot C_{31} + 1 \\cdot C_{32} + 2 \\cdot C_{33}",
      "\\det A &= 1 \\cdot (-3) + 1 \\cdot (-3) + 2 \\cdot 6 = 6", "The other cofactors:",
      "C_{11} &= M_{11}", "C_{23} &= -M_{23}", "C = \\begin{pmatrix} 4 & 0 & -2"},
     {"along row 1", "rows 2 to"},
     0},
    // Order 4: each cofactor of column 2 has a minor of its own expanded.
    {"KavrelColumnTwoOrderFour",
     Program::kavrel,
     {"--along=column2"},
     kFour,
     "",
     {"along column 2.",
      "\\det A &= 1 \\cdot C_{12} + 3 \\cdot C_{22} + 1 \\cdot C_{32} + 0 \\cdot C_{42}",
      "C_{12} &= -M_{12}", "The other cofactors:", "C_{11} &= M_{11}", "C_{42} &= M_{42}"},
     {"along row 1"},
     0},
    {"DetermSarrus",
     Program::determ,
     {"--steps=sarrus"},
     kThree,
     "",
     {"by Sarrus's rule",
      "\\left(\\begin{array}{ccc|cc} 2 & 0 & 1 & 2 & 0 \\\\ 1 & 3 & 2 & 1 & 3 \\\\ 1 & 1 & 2 & 1 & "
      "1 "
      "\\end{array}\\right)",
      "\\det A &= 2 \\cdot 3 \\cdot 2 + 0 \\cdot 2 \\cdot 1 + 1 \\cdot 1 \\cdot 1 - 1 \\cdot 3 "
      "\\cdot 1 - 2 \\cdot 2 \\cdot 1 - 0 \\cdot 1 \\cdot 2 \\\\\n&= 12 + 0 + 1 - 3 - 4 - 0 "
      "\\\\\n&= 6",
      "Result:"},
     {"cofactor", "C_{"},
     0},
    {"KavrelSarrus",
     Program::kavrel,
     {"--steps=sarrus"},
     kThree,
     "",
     {"by Sarrus's rule", "&= 12 + 0 + 1 - 3 - 4 - 0", "every cofactor", "C_{11} &= M_{11}",
      "C_{12} &= -M_{12}", "C_{13} &= M_{13}", "C_{21} &= -M_{21}", "C_{33} &= M_{33}",
      "C = \\begin{pmatrix} 4 & 0 & -2", "Results:"},
     {"cofactors along"},
     0},
    {"DetermSarrusOrderFour",
     Program::determ,
     {"--steps=sarrus"},
     kFour,
     "",
     {"Sarrus's rule is for 3x3 determinants only; this matrix is of order 4, so the working "
      "by cofactors follows.",
      "The determinant by cofactors along row 1.",
      "\\det A &= 2 \\cdot C_{11} + 1 \\cdot C_{12} + 0 \\cdot C_{13} + 1 \\cdot C_{14}",
      "Result:"},
     {"ccc|cc"},
     0},
    // With a check: the working asked for, the results, the check against
    // the record expanded along the line asked for.
    {"DetermRowThreeChecked",
     Program::determ,
     {"--along=row3", "--check"},
     kThree,
     "-6\n",
     {"along row 3.", "\\det A &= 1 \\cdot (-3) + 1 \\cdot (-3) + 2 \\cdot 6 = 6", "Result:",
      "Your answers checked", "is the determinant with the other sign", "The terms along row 3:"},
     {"along row 1"},
     3},
    {"KavrelSarrusChecked",
     Program::kavrel,
     {"--steps=sarrus", "--check"},
     kThree,
     "6\n4 -1 -3\n0 3 -3\n-2 -2 6\n\n",
     {"by Sarrus's rule", "every cofactor", "C_{21} &= -M_{21}",
      "Results:", "Your determinant $6$: right.", "Your adjugate: wrong, $1$ of $9$ entries wrong.",
      "\\operatorname{adj}(A)_{12} &= 1 \\qquad \\text{yours: }{-1}",
      "comes from $C_{21}$, worked out above."},
     {"Your inverse"},
     3},
};

class FollowedWriteup : public testing::TestWithParam<Checked> {};

TEST_P(FollowedWriteup, LatexCompilesWithTheWorkingAsked) {
    REQUIRE_RENDERER(render::latexMissing());
    expectLatexWriteup(GetParam(), GetParam().arguments, "follow_");
}

TEST_P(FollowedWriteup, MarkdownRendersInKatex) {
    REQUIRE_RENDERER(render::katexMissing());
    expectMarkdownWriteup(GetParam(), GetParam().arguments, "follow_");
}

INSTANTIATE_TEST_SUITE_P(Cases, FollowedWriteup, testing::ValuesIn(kFollowed),
                         [](const auto& info) { return std::string{info.param.name}; });

// A line beyond the order typed is refused on standard error, as in the
// text, and the order asked again; the document holds the matrix then read.
TEST(WriteupAlong, ALineBeyondTheOrderIsRefusedAndTheOrderAskedAgain) {
    REQUIRE_RENDERER(render::latexMissing());
    PtySession session{Program::determ,
                       {.input = Input::file,
                        .inputText = "2\n" + inputOf(kThree),
                        .output = Output::file,
                        .errors = Output::pipe,
                        .controllingTerminal = false,
                        .arguments = {"--along=row3", "--format=latex"}}};
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0)) << session.errors();
    EXPECT_TRUE(holdsInOrder(session.errors(),
                             {"Enter size of matrix:\n", "row 3 of a matrix of order 2\n",
                              "Enter size of matrix:\n", "Enter matrix:"},
                             {}));
    const std::string& document = session.output();
    EXPECT_TRUE(holdsNoDialogue(document));
    EXPECT_EQ(document.find("order 2"), std::string::npos) << document;
    EXPECT_TRUE(holdsInOrder(document, {"along row 3."}, {}));
    expectResults(document, kThree, Program::determ);
    const render::Outcome outcome = render::compileLatex(document, "along_refused");
    EXPECT_TRUE(outcome.ok) << outcome.log;
}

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

// Answers typed at the terminal with a write-up: the questions of the check
// and a refused word inside an answer stay on the terminal, the document
// gets the check, and the wrong answer gives status 3.
TEST(WriteupAtTheTerminal, AnswersAreAskedOnTheTerminalAndCheckedInTheDocument) {
    REQUIRE_RENDERER(render::katexMissing());
    PtySession session{Program::kavrel,
                       {.output = Output::file, .arguments = {"--check", "--format=markdown"}}};
    ASSERT_TRUE(play(
        session,
        {line(kOrderPrompt, "2\n"), line("1, 1: ", "1 2\n"), line("2, 1: ", "3 4\n"),
         line("Your determinant (Enter alone to skip): ", "2\n"), line("skip):\n1, 1: ", "4 -2\n"),
         line("2, 1: ", "-3 x1\n"), line("Not a number: x1\n2, 2: ", "1\n"),
         line("skip):\n1, 1: ", "\n"), key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(3));
    EXPECT_NE(session.transcript().find("Your adjugate (2 rows; Enter alone to skip):"),
              std::string::npos)
        << session.transcript();
    const std::string& document = session.output();
    EXPECT_TRUE(holdsNoDialogue(document));
    EXPECT_EQ(document.find("x1"), std::string::npos);
    EXPECT_TRUE(holdsInOrder(document,
                             {"## Matrix 1", "\\det A = -2\n", "### Your answers checked",
                              "Your determinant $2$: wrong, it is $-2$.",
                              "is the determinant with the other sign", "Your adjugate: right."},
                             {"Your inverse"}));
    const render::Outcome outcome = render::renderMarkdown(document, "check_at_the_terminal");
    EXPECT_TRUE(outcome.ok) << outcome.log;
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// pdflatex stops at a source line longer than its buffer ("Unable to read
// an entire line"): a random matrix of order 40, whose rows and inverse run
// to hundreds of thousands of bytes, is written in lines under 1,000
// bytes, reads back whole and compiles.
TEST(WriteupLargeMatrix, LatexSourceLinesStayShort) {
    const Source typed{"OrderForty", generated(40, 1)};
    const std::string document = documentOf(Program::kavrel, {}, inputOf(typed), "latex", 0);
    std::size_t longest = 0;
    for (std::size_t at = 0, end = 0; at < document.size(); at = end + 1) {
        end = std::min(document.find('\n', at), document.size());
        longest = std::max(longest, end - at);
    }
    EXPECT_LT(longest, 1000U);
    EXPECT_GT(document.size(), 100'000U) << "a document with no long row to break";
    expectResults(document, typed, Program::kavrel);
    REQUIRE_RENDERER(render::latexMissing());
    const render::Outcome outcome = render::compileLatex(document, "order_forty_latex");
    EXPECT_TRUE(outcome.ok) << outcome.log;
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// --eigen as a write-up: orders 2 to 4 and 7, each kind of root (rational and
// repeated, surds, a complex pair, proven decimals), fractions, and a
// working with a zero term and 3x3 minors.
const std::vector<Source> kEigenMatrices = {
    {"Surds", {{"1", "2"}, {"3", "4"}}},
    {"ComplexPair", {{"1", "-2"}, {"1", "3"}}},
    {"Triangular", {{"2", "0", "0"}, {"1", "3", "0"}, {"4", "5", "6"}}},
    {"RepeatedRoot", {{"3", "0", "0"}, {"0", "3", "0"}, {"1", "0", "5"}}},
    {"Fractions", {{"1/2", "-2/3", "1"}, {"3/4", "5", "-1/6"}, {"2", "1/3", "7/5"}}},
    {"CubeRootOfSix",
     {{"1", "0", "0", "0"}, {"0", "0", "1", "0"}, {"0", "0", "0", "1"}, {"2", "6", "0", "0"}}},
    {"OrderFour",
     {{"4", "-2", "1", "3"}, {"1", "5", "-3", "2"}, {"-2", "1", "6", "-1"}, {"3", "2", "-1", "1"}}},
    {"OrderFourIntegerRoots",
     {{"2", "1", "0", "0"}, {"1", "2", "0", "0"}, {"0", "0", "3", "1"}, {"0", "0", "0", "3"}}},
    // The largest order with working: cofactors of degree 6 and a polynomial
    // of degree 7 too wide for a line, broken over several.
    {"OrderSeven", generated(7, 1)},
};

const std::vector<Run> kEigenRuns = {
    {"determ_eigen_steps", Program::determ, {"--eigen", "--steps"}},
    {"kavrel_eigen", Program::kavrel, {"-E"}},
};

class EigenWriteup : public Writeup {};

// Compiled without an error and without a line wider than the page.
TEST_P(EigenWriteup, LatexCompilesWithinThePage) {
    REQUIRE_RENDERER(render::latexMissing());
    const auto& [run, typed] = GetParam();
    const std::string document = documentOf(run, typed, "latex");
    EXPECT_TRUE(holdsNoDialogue(document));
    EXPECT_TRUE(holdsInOrder(
        document,
        {"\\subsection*{Matrix 1}", "A - \\lambda I = ", "The characteristic polynomial:",
         "\\det(A - \\lambda I) ", "The eigenvectors"},
        {}));
    const render::Outcome outcome = render::compileLatex(document, name() + "_latex");
    ASSERT_TRUE(outcome.ok) << outcome.log;
    std::vector<std::string> overfull;
    ASSERT_NO_THROW(overfull = render::overfullBoxes(name() + "_latex"));
    EXPECT_TRUE(overfull.empty()) << overfull.front() << "\n" << document;
}

TEST_P(EigenWriteup, MarkdownRendersInKatex) {
    REQUIRE_RENDERER(render::katexMissing());
    const auto& [run, typed] = GetParam();
    const std::string document = documentOf(run, typed, "markdown");
    EXPECT_TRUE(holdsNoDialogue(document));
    EXPECT_TRUE(document.starts_with("## Matrix 1\n")) << document.substr(0, 200);
    const render::Outcome outcome = render::renderMarkdown(document, name() + "_markdown");
    EXPECT_TRUE(outcome.ok) << outcome.log;
}

INSTANTIATE_TEST_SUITE_P(Cases, EigenWriteup,
                         testing::Combine(testing::ValuesIn(kEigenRuns),
                                          testing::ValuesIn(kEigenMatrices)),
                         [](const auto& info) {
                             return std::string{std::get<0>(info.param).name} + "_" +
                                    std::get<1>(info.param).name;
                         });

// At the terminal: the prompts and the closing question stay there, the
// document gets the section, and the row reductions come with --steps.
TEST(EigenWriteupAtTheTerminal, ThePromptsStayOnTheTerminal) {
    PtySession session{
        Program::kavrel,
        {.output = Output::file, .arguments = {"--eigen", "--steps", "--format=markdown"}}};
    ASSERT_TRUE(play(session, {line(kOrderPrompt, "2\n"), line("1, 1: ", "2 1\n"),
                               line("2, 1: ", "1 2\n"), key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    const std::string& document = session.output();
    EXPECT_TRUE(holdsNoDialogue(document));
    EXPECT_TRUE(holdsInOrder(document,
                             {"## Matrix 1", "A - \\lambda I = \\begin{pmatrix} 2 - \\lambda & 1",
                              "\\det(A - \\lambda I) = \\lambda^2 - 4\\lambda + 3",
                              "\\lambda &= 1 \\qquad", "the reduction of $A - I$",
                              "\\lambda = 3: \\qquad v = \\begin{pmatrix} 1 \\\\ 1 \\end{pmatrix}"},
                             {"Enter"}));
}

// A 4x4 with fractions, its working and a check of answers with slips (the
// determinant's sign, one entry of the adjugate, an inverse from both): at
// most four pages, nothing wider than the text, no heading left at a page's
// foot, the right values beside the person's the engine's.
TEST(WriteupFourByFour, WorkingAndCheckFitFourPages) {
    const Source typed{"FourFractions",
                       {{"1/2", "-2/3", "3", "5/4"},
                        {"2", "1", "0", "-1"},
                        {"1/3", "0", "4", "2"},
                        {"-1", "3/2", "1", "1/2"}}};
    // det -197/36; the adjugate's (2,3) given as 3 for -3, the inverse as
    // that adjugate divided by 197/36.
    const std::string answers =
        "197/36\n6 -3/2 -65/12 11/3\n13/3 -13/12 3 -1\n-26/3 -41/72 6 -125/36\n"
        "49/3 25/18 -83/6 19/3\n216/197 -54/197 -195/197 132/197\n"
        "156/197 -39/197 108/197 -36/197\n-312/197 -41/394 216/197 -125/197\n"
        "588/197 50/197 -498/197 228/197\n";
    const std::string document =
        documentOf(Program::kavrel, {"--steps", "--check"}, inputOf(typed) + answers, "latex", 3);
    expectResults(document, typed, Program::kavrel);
    expectRightValues(document, typed);
    std::vector<render::Against> against;
    ASSERT_NO_THROW(against = render::readAgainst(document));
    // The adjugate's one entry listed, the inverse's 15 boxed side by side.
    EXPECT_EQ(against.size(), 1U + 15U);
    EXPECT_TRUE(holdsInOrder(document,
                             {"Your adjugate: wrong, $1$ of $16$ entries wrong.",
                              "Your inverse: wrong, $15$ of $16$ entries wrong.",
                              "\\text{yours: }\\begin{pmatrix} \\boxed{\\tfrac{216}{197}}"},
                             {}));
    REQUIRE_RENDERER(render::latexMissing());
    const render::Outcome outcome = render::compileLatex(document, "four_fractions_latex");
    ASSERT_TRUE(outcome.ok) << outcome.log;
    EXPECT_LE(outcome.pages, 4);
    expectFitsItsPages(document, outcome);
}

// The inverse also as 1/det A times the adjugate where every entry of the
// adjugate is an integer and some of the inverse's is not; the reader checks
// that the one is the other.
TEST(WriteupInverse, AsOneOverTheDeterminantTimesTheAdjugateWhereThatIsSimpler) {
    const struct {
        Source typed;
        bool factored;
    } rows[] = {
        {kThree, true},                                         // det 6, adjugate of integers
        {{"DetOne", {{"2", "1"}, {"1", "1"}}}, false},          // the inverse is of integers
        {{"HalfAdjugate", {{"1/2", "0"}, {"0", "3"}}}, false},  // the adjugate holds 1/2
    };
    for (const auto& row : rows) {
        const std::string document =
            documentOf(Program::kavrel, {}, inputOf(row.typed), "latex", 0);
        std::vector<render::Section> sections;
        ASSERT_NO_THROW(sections = render::readLatex(document)) << document;
        ASSERT_EQ(sections.size(), 1U);
        EXPECT_EQ(sections[0].factored, row.factored) << row.typed.name << "\n" << document;
        expectResults(document, row.typed, Program::kavrel);
    }
}

// A heading near the foot of a page goes to the next with what follows it:
// filler before it, a line more each time, until the heading has passed
// every place at the foot of the first page.
TEST(WriteupHeadings, NoHeadingStaysAtThePagesFootWithoutItsText) {
    REQUIRE_RENDERER(render::latexMissing());
    for (int filler = 36; filler <= 46; ++filler) {
        present::Writeup doc{present::WriteupFormat::latex};
        doc.heading("Matrix 1");
        for (int k = 0; k < filler; ++k)
            doc.sentence("A line of filler " + std::to_string(k) + ".");
        doc.subheading("Your answers checked");
        for (int k = 0; k < 6; ++k) doc.sentence("A verdict " + std::to_string(k) + ".");
        const std::string document = doc.take();
        const render::Outcome outcome =
            render::compileLatex(document, "heading_" + std::to_string(filler));
        ASSERT_TRUE(outcome.ok) << outcome.log;
        ASSERT_GE(outcome.pages, 2) << "the filler did not reach the foot of a page";
        EXPECT_EQ(render::headingsAtAPagesFoot(document, outcome, 3), std::vector<std::string>{})
            << filler << " lines of filler";
    }
}

}  // namespace
}  // namespace e2e
