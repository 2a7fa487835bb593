// The write-ups' pieces: numbers, operations and escaped words in LaTeX, what each format
// makes of a sentence, a display and a wide matrix, and the check's part.
#include "present/writeup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/exact_read.hpp"
#include "exact/check.hpp"
#include "exact/steps.hpp"
#include "present/latex_math.hpp"
#include "present/writeup_layout.hpp"
#include "present/writeup_records.hpp"
#include "tests/support/exact_support.hpp"

namespace present {
namespace {

exact::Rational value(const std::string& text) {
    return exact::test::matrixOf({{text}})(1, 1);
}

struct NumberRow {
    std::string value;
    std::string number;
    std::string factor;
};

TEST(LatexMath, NumbersHaveTheirSignInFrontAndAFactorItsParentheses) {
    const std::string digits41 = "1" + std::string(40, '2');
    const std::string stacked41 =
        "\\begin{array}{r} 1 \\\\ " + std::string(40, '2') + " \\end{array}";
    const std::string stacked80 = "\\begin{array}{r} " + std::string(40, '3') + " \\\\ " +
                                  std::string(40, '3') + " \\end{array}";
    const NumberRow rows[] = {
        {"0", "0", "0"},
        {"5", "5", "5"},
        {"-12", "-12", "(-12)"},
        {"3/2", "\\frac{3}{2}", "\\frac{3}{2}"},
        {"-1/3", "-\\frac{1}{3}", "\\left(-\\frac{1}{3}\\right)"},
        {std::string(40, '9'), std::string(40, '9'), std::string(40, '9')},
        {"-" + digits41, "-" + stacked41, "\\left(-" + stacked41 + "\\right)"},
        {"1/" + std::string(80, '3'), "\\frac{1}{" + stacked80 + "}",
         "\\frac{1}{" + stacked80 + "}"},
    };
    for (const NumberRow& row : rows) {
        EXPECT_EQ(latex::number(value(row.value)), row.number) << row.value;
        EXPECT_EQ(latex::factor(value(row.value)), row.factor) << row.value;
    }
}

TEST(LatexMath, RowOperationsAsStudentsWriteThem) {
    using Kind = exact::RowOperation::Kind;
    const struct {
        exact::RowOperation op;
        std::string_view text;
    } rows[] = {
        {{Kind::swap, 1, 2, 0}, "R_1 \\leftrightarrow R_2"},
        {{Kind::scale, 2, 0, value("-1/2")}, "R_2 \\to -\\frac{1}{2}R_2"},
        {{Kind::scale, 3, 0, value("1/30")}, "R_3 \\to \\frac{1}{30}R_3"},
        {{Kind::subtract, 2, 1, value("4")}, "R_2 \\to R_2 - 4R_1"},
        {{Kind::subtract, 3, 1, value("-1/2")}, "R_3 \\to R_3 + \\frac{1}{2}R_1"},
        {{Kind::subtract, 4, 1, value("1")}, "R_4 \\to R_4 - R_1"},
        {{Kind::subtract, 12, 10, value("-1")}, "R_{12} \\to R_{12} + R_{10}"},
    };
    for (const auto& row : rows) EXPECT_EQ(latex::operation(row.op), row.text);
    EXPECT_EQ(latex::indexed("C", 1, 2), "C_{12}");
    EXPECT_EQ(latex::indexed("M", 10, 3), "M_{10,3}");
}

TEST(LatexMath, MatricesAndTheAugmentedBlock) {
    const exact::Matrix m = exact::test::matrixOf({{"1", "-2"}, {"1/2", "0"}});
    EXPECT_EQ(latex::matrix(m, "vmatrix"),
              "\\begin{vmatrix} 1 & -2 \\\\[1ex] \\frac{1}{2} & 0 \\end{vmatrix}");
    EXPECT_EQ(latex::matrix(exact::test::matrixOf({{"1", "-2"}, {"3", "0"}}), "pmatrix"),
              "\\begin{pmatrix} 1 & -2 \\\\ 3 & 0 \\end{pmatrix}");
    exact::Block b{2, 4};
    b(1, 1) = 1;
    b(2, 4) = -3;
    EXPECT_EQ(
        latex::block(b, 2),
        "\\left(\\begin{array}{cc|cc} 1 & 0 & 0 & 0 \\\\ 0 & 0 & 0 & -3 \\end{array}\\right)");
}

TEST(LatexMath, EveryCharacterLatexTreatsSpeciallyIsEscaped) {
    const struct {
        std::string_view words;
        std::string_view latex;
    } rows[] = {
        {"plain words, 1.", "plain words, 1."},
        {"# $ % & _ { }", "\\# \\$ \\% \\& \\_ \\{ \\}"},
        {"~^\\", "\\textasciitilde{}\\textasciicircum{}\\textbackslash{}"},
        {"[A | I] <x>", "[A \\textbar{} I] \\textless{}x\\textgreater{}"},
        {"--steps=rows", "-{}-steps=rows"},
        {"caf\xc3\xa9\x01", "caf???"},
    };
    for (const auto& row : rows) EXPECT_EQ(latex::escaped(row.words), row.latex) << row.words;
    EXPECT_EQ(latex::text("50%"), "\\text{50\\%}");
}

TEST(WriteupFormats, EachWritesTheSamePartsInItsOwnWay) {
    Writeup tex{WriteupFormat::latex};
    Writeup md{WriteupFormat::markdown};
    for (Writeup* doc : {&tex, &md}) {
        doc->heading("Matrix 1");
        doc->sentence("-a_b *c* $5");
        doc->display("x = 1");
        doc->display(Display{.lines = {"a &= b", "&= c"}, .aligned = true});
        doc->display(Display{.lines = {"p", "q"}, .aligned = false});
    }
    // The heading kept with what follows it; displays one after another in
    // one paragraph.
    EXPECT_EQ(
        tex.take(),
        "\\par\\vskip 0pt plus 6\\baselineskip\\penalty-100\\vskip 0pt plus -6\\baselineskip\n"
        "\\vskip 6\\baselineskip\\penalty9999\\vskip -6\\baselineskip\\vskip 0pt\\relax\n"
        "\\subsection*{Matrix 1}\n\n-a\\_b *c* \\$5\n\n\\[\nx = 1\n\\]\n"
        "\\begin{align*}\na &= b \\\\\n&= c\n\\end{align*}\n"
        "\\begin{gather*}\np \\\\\nq\n\\end{gather*}\n\n");
    EXPECT_EQ(md.take(),
              "## Matrix 1\n\n\\-a\\_b \\*c\\* \\$5\n\n$$\nx = 1\n$$\n\n"
              "$$\n\\begin{aligned}\na &= b \\\\\n&= c\n\\end{aligned}\n$$\n\n"
              "$$\n\\begin{gathered}\np \\\\\nq\n\\end{gathered}\n$$\n\n");
}

// amsmath lays out 10 columns unless told: LaTeX is told once, before the
// first wider matrix, and again only for a wider one; Markdown never is.
TEST(WriteupFormats, WideMatricesGetTheirColumnsOnceInLatex) {
    Writeup tex{WriteupFormat::latex};
    Writeup md{WriteupFormat::markdown};
    for (Writeup* doc : {&tex, &md}) {
        for (const int columns : {3, 10, 12, 11, 12, 14}) doc->matrixColumns(columns);
    }
    EXPECT_EQ(tex.take(), "\\setcounter{MaxMatrixCols}{12}\n\n\\setcounter{MaxMatrixCols}{14}\n\n");
    EXPECT_EQ(md.take(), "");
}

// A word as the exact read takes it: a plain decimal ("-0.50") or a fraction ("2/4").
exact::Typed typed(const std::string& word) {
    console::Input in = console::Input::fromText(word);
    const console::NumberRead<console::DecimalWord> read = console::scanDecimalWord(in);
    return {.value = read.value.value, .decimals = read.value.decimals};
}

exact::TypedMatrix typedRows(const std::vector<std::vector<std::string>>& rows) {
    exact::TypedMatrix m{.order = static_cast<int>(rows.size()), .entries = {}};
    for (const auto& row : rows)
        for (const std::string& word : row) m.entries.push_back(typed(word));
    return m;
}

// The check of the answers laid out in the format, from the one record it was made against.
std::string checkedIn(WriteupFormat format, const exact::Matrix& m, exact::Wanted wanted,
                      const exact::Answers& answers) {
    const exact::CofactorSteps steps = exact::cofactorSteps(m, wanted);
    Writeup doc{format};
    writeCheck(doc, exact::check(steps, answers), steps);
    return doc.take();
}

TEST(WriteupCheck, NothingWhenEveryAnswerIsSkipped) {
    const exact::Matrix m = exact::test::matrixOf({{"1", "2"}, {"3", "4"}});
    for (const WriteupFormat format : {WriteupFormat::latex, WriteupFormat::markdown})
        EXPECT_EQ(checkedIn(format, m, exact::Wanted::inverse, {}), "");
}

// A decimal is shown as typed, its trailing zero kept; any other word in
// lowest terms; the right value beside it as the results write it.
TEST(WriteupCheck, YoursAsTypedAndTheRightValueAsTheResultsWriteIt) {
    const exact::Matrix m = exact::test::matrixOf({{"2", "0"}, {"0", "3"}});
    const exact::Answers answers{
        .determinant = typed("12/2"),
        .adjugate = std::nullopt,
        .inverse = typedRows({{"0.50", "0"}, {"0", "-2/6"}}),
    };
    const std::string tex = checkedIn(WriteupFormat::latex, m, exact::Wanted::inverse, answers);
    EXPECT_NE(tex.find("Your determinant $6$: right.\n\n"), std::string::npos) << tex;
    // The slip first, its numbers in math mode, then the wrong entries.
    EXPECT_NE(tex.find("Your inverse: wrong, $1$ of $4$ entries wrong.\n\n"
                       "Slip: each wrong entry is the right one with the other sign. The sign "
                       "$(-1)^{i+j}$ of each one's cofactor: $C_{22}$ $+$.\n\n\\begin{align*}\n"
                       "(A^{-1})_{22} &= \\frac{1}{3} \\qquad \\text{yours: }{-\\frac{1}{3}}\n"
                       "\\end{align*}\n"),
              std::string::npos)
        << tex;
    const std::string md = checkedIn(WriteupFormat::markdown, m, exact::Wanted::inverse,
                                     {.determinant = typed("6.10"), .adjugate = {}, .inverse = {}});
    EXPECT_EQ(md,
              "### Your answers checked\n\nYour determinant $6.10$: wrong, it is $6$.\n\n"
              "No single slip along row 1 gives your $6.10$: it differs from the determinant "
              "by $\\frac{1}{10}$.\n\n"
              "The terms along row 1: $2 \\cdot C_{11} + 0 \\cdot C_{12} = 6 + 0 = 6$.\n\n");
}

// Beyond the orders whose cofactors are recorded the check has no working
// to show: the verdicts and the wrong entries alone, and no cofactor.
TEST(WriteupCheck, BeyondTheRecordedWorkingTheVerdictsAndEntriesAlone) {
    const int n = exact::kCofactorStepsOrder + 1;
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(n),
                                               std::vector<std::string>(n, "0"));
    for (int i = 0; i < n; ++i)
        rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = "1";
    std::vector<std::vector<std::string>> answer = rows;
    answer[0][1] = "5";
    const std::string tex = checkedIn(
        WriteupFormat::latex, exact::test::matrixOf(rows), exact::Wanted::inverse,
        {.determinant = typed("2"), .adjugate = typedRows(answer), .inverse = std::nullopt});
    EXPECT_NE(tex.find("Your determinant $2$: wrong, it is $1$."), std::string::npos) << tex;
    EXPECT_NE(tex.find("\\operatorname{adj}(A)_{12} &= 0 \\qquad \\text{yours: }{5}"),
              std::string::npos)
        << tex;
    EXPECT_EQ(tex.find("C_{"), std::string::npos) << tex;
    EXPECT_EQ(tex.find("comes from"), std::string::npos) << tex;
}

// Sarrus's rule laid out from its record: the matrix with its first two
// columns again to the right of a rule, the products with their signs, a
// negative factor and a negative product in parentheses, and the sum.
TEST(WriteupSarrus, TheRuleDrawnAndSummed) {
    // det = 1·(1/2)·(-1) + (-2)·1·0 + 0·3·2 - 0·(1/2)·0 - 1·1·2 - (-2)·3·(-1) = -17/2
    const exact::SarrusSteps steps = exact::sarrusSteps(
        exact::test::matrixOf({{"1", "-2", "0"}, {"3", "1/2", "1"}, {"0", "2", "-1"}}));
    Writeup tex{WriteupFormat::latex};
    writeSarrus(tex, steps);
    EXPECT_EQ(tex.take(),
              "The determinant by Sarrus's rule: the first two columns are written again to the "
              "right, the products down to the right are added and those up to the right "
              "subtracted:\n"
              "\\[\n\\left(\\begin{array}{ccc|cc} 1 & -2 & 0 & 1 & -2 \\\\[1ex] "
              "3 & \\frac{1}{2} & 1 & 3 & \\frac{1}{2} \\\\[1ex] 0 & 2 & -1 & 0 & 2 "
              "\\end{array}\\right)\n\\]\n"
              "\\begin{align*}\n"
              "\\det A &= 1 \\cdot \\frac{1}{2} \\cdot (-1) + (-2) \\cdot 1 \\cdot 0 + 0 \\cdot 3 "
              "\\cdot 2 - 0 \\cdot \\frac{1}{2} \\cdot 0 - 1 \\cdot 1 \\cdot 2 \\\\\n"
              "&\\quad - (-2) \\cdot 3 \\cdot (-1) \\\\\n"
              "&= -\\frac{1}{2} + 0 + 0 - 0 - 2 - 6 \\\\\n"
              "&= -\\frac{17}{2}\n\\end{align*}\n\n");
}

// The expansion along the record's line, whichever it is: the sentence
// names it, the sum takes its cofactors, and the cofactors of the inverse
// are the others; after Sarrus's rule every cofactor row by row, whatever
// line the record was expanded along.
TEST(WriteupSteps, TheExpansionFollowsTheRecordsLine) {
    const exact::Matrix m = exact::test::matrixOf({{"1", "2"}, {"3", "4"}});
    const exact::CofactorSteps steps = exact::cofactorSteps(
        m, exact::Wanted::inverse, {}, {.kind = exact::ExpansionLine::Kind::column, .index = 2});
    Writeup md{WriteupFormat::markdown};
    writeCofactorSteps(md, steps);
    const std::string expanded = md.take();
    EXPECT_TRUE(expanded.starts_with("The determinant by cofactors along column 2. ")) << expanded;
    EXPECT_NE(
        expanded.find("$$\n\\begin{aligned}\n\\det A &= 2 \\cdot C_{12} + 4 \\cdot C_{22} \\\\\n"
                      "C_{12} &= -M_{12} = -\\begin{vmatrix} 3 \\end{vmatrix} = -3 \\\\\n"
                      "C_{22} &= M_{22} = \\begin{vmatrix} 1 \\end{vmatrix} = 1 \\\\\n"
                      "\\det A &= 2 \\cdot (-3) + 4 \\cdot 1 = -2\n"),
        std::string::npos)
        << expanded;
    EXPECT_NE(expanded.find("The other cofactors:\n\n$$\n\\begin{aligned}\n"
                            "C_{11} &= M_{11} = \\begin{vmatrix} 4 \\end{vmatrix} = 4 \\\\\n"
                            "C_{21} &= -M_{21} = -\\begin{vmatrix} 2 \\end{vmatrix} = -2\n"),
              std::string::npos)
        << expanded;
    writeSarrusCofactors(md, steps);
    const std::string every = md.take();
    const std::size_t c11 = every.find("C_{11} &=");
    const std::size_t c12 = every.find("C_{12} &=");
    const std::size_t c21 = every.find("C_{21} &=");
    const std::size_t c22 = every.find("C_{22} &=");
    EXPECT_TRUE(c11 < c12 && c12 < c21 && c21 < c22 && c22 != std::string::npos) << every;
}

// A term whose entry is 0 is written with its cofactor's name and not
// worked out, in both formats, said once; the inverse still gets that
// cofactor, among the others.
TEST(WriteupSteps, ZeroTermsKeepTheirCofactorsNameAndAreNotWorkedOut) {
    const exact::Matrix m =
        exact::test::matrixOf({{"0", "2", "0"}, {"1", "4", "5"}, {"6", "7", "9"}});
    for (const WriteupFormat format : {WriteupFormat::latex, WriteupFormat::markdown}) {
        Writeup doc{format};
        writeCofactorSteps(doc, exact::cofactorSteps(m, exact::Wanted::inverse));
        const std::string out = doc.take();
        EXPECT_EQ(out.find("A term whose entry is 0 is 0"),
                  out.rfind("A term whose entry is 0 is 0"));
        EXPECT_NE(out.find("A term whose entry is 0 is 0"), std::string::npos) << out;
        // det = 2*C(1,2) = 2*(-(1*9 - 5*6)) = 42.
        EXPECT_NE(out.find("\\det A &= 0 \\cdot C_{11} + 2 \\cdot 21 + 0 \\cdot C_{13} = 42"),
                  std::string::npos)
            << out;
        const std::size_t others = out.find("The other cofactors:");
        ASSERT_NE(others, std::string::npos) << out;
        for (const char* zero : {"C_{11} &=", "C_{13} &="}) {
            EXPECT_GT(out.find(zero), others) << zero << "\n" << out;
        }
        EXPECT_LT(out.find("C_{12} &="), others) << out;
    }
}

// Prose a Markdown renderer reads: no "\\[" or "\\(" that would open a
// display, no bare "$"; [A | I] is inline mathematics.
testing::AssertionResult proseOpensNoMathematics(const std::string& out) {
    bool inDisplay = false;
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end - at);
        at = end + 1;
        if (line == "$$") inDisplay = !inDisplay;
        if (inDisplay || line == "$$") continue;
        if (line.find("\\[") != std::string::npos || line.find("\\(") != std::string::npos)
            return testing::AssertionFailure() << line;
        // What is left once inline mathematics ($...$) is taken out holds no
        // "$" but an escaped one.
        std::string rest;
        bool inMath = false;
        for (std::size_t k = 0; k < line.size(); ++k) {
            const bool escaped = k > 0 && line[k - 1] == '\\';
            if (line[k] == '$' && !escaped) {
                inMath = !inMath;
                continue;
            }
            if (!inMath) rest += line[k];
        }
        if (inMath) return testing::AssertionFailure() << "an unclosed $ in: " << line;
        if (rest.find("\\[") != std::string::npos) return testing::AssertionFailure() << line;
    }
    return testing::AssertionSuccess();
}

TEST(WriteupFormats, MarkdownProseOpensNoMathematicsByMistake) {
    Writeup md{WriteupFormat::markdown};
    md.sentence("On [A | I] \\(x) costs $5.");
    writeRowSteps(md, exact::rowSteps(exact::test::matrixOf({{"1", "2"}, {"3", "4"}}),
                                      exact::Wanted::inverse));
    const std::string out = md.take();
    EXPECT_TRUE(proseOpensNoMathematics(out)) << out;
    EXPECT_NE(out.find("Gauss-Jordan elimination on $[A \\mid I]$:"), std::string::npos) << out;
    // The check's sentences: every number in inline mathematics, the wrong
    // entries of a matrix in $$ blocks.
    const exact::Matrix m = exact::test::matrixOf({{"2", "1"}, {"1", "3"}});
    const std::string checked = checkedIn(WriteupFormat::markdown, m, exact::Wanted::inverse,
                                          {.determinant = typed("-5"),
                                           .adjugate = typedRows({{"-3", "1"}, {"1", "-2"}}),
                                           .inverse = typedRows({{"3/5", "1/5"}, {"1/5", "2/5"}})});
    EXPECT_TRUE(proseOpensNoMathematics(checked)) << checked;
    EXPECT_NE(checked.find("Your adjugate: wrong, $4$ of $4$ entries wrong."), std::string::npos)
        << checked;
    EXPECT_NE(checked.find("\\text{yours: }\\begin{pmatrix} \\boxed{-3}"), std::string::npos)
        << checked;
}

// pdflatex cannot read a source line longer than its buffer: a large
// matrix's rows and sums are broken over lines, never inside a command.
TEST(WriteupFormats, LatexSourceLinesStayShort) {
    std::mt19937 random(40);
    std::uniform_int_distribution<int> digit(0, 9);
    std::vector<std::vector<std::string>> wide(13);
    for (auto& row : wide) {
        for (int j = 0; j < 13; ++j) {
            std::string number{"1"};
            for (int d = 1; d < 50; ++d) number += static_cast<char>('0' + digit(random));
            row.push_back(number);
        }
    }
    for (const exact::Matrix& m :
         {exact::test::randomMatrix(40, random, 1), exact::test::matrixOf(wide)}) {
        Writeup tex{WriteupFormat::latex};
        writeSource(tex, 1, m);
        writeResults(tex, exact::solve(m), exact::Wanted::inverse);
        const std::string out = tex.take();
        std::size_t longest = 0;
        for (std::size_t at = 0, end = 0; at < out.size(); at = end + 1) {
            end = out.find('\n', at);
            longest = std::max(longest, end - at);
        }
        EXPECT_LT(longest, 1000U);
        EXPECT_GT(out.size(), 40 * 1000U) << "a source that needs no breaking";
    }
}

// A matrix wider than the text in groups of whole columns, each group
// within the room and labelled with its columns, in order; one that fits
// on a single line.
TEST(WriteupLayout, WideMatricesAreCutIntoColumnGroupsThatFit) {
    std::vector<std::vector<std::string>> rows(4);
    for (auto& row : rows)
        for (int j = 0; j < 4; ++j)
            row.push_back("-" + std::string(30, static_cast<char>('1' + j)));
    const layout::Grid wide = layout::gridOf(exact::test::matrixOf(rows));
    const std::vector<std::string> lines = layout::matrixLines("A = ", 25, wide);
    ASSERT_GT(lines.size(), 1U);
    EXPECT_TRUE(lines.front().starts_with("A = \\text{columns 1 to ")) << lines.front();
    int next = 1;
    for (const std::string& line : lines) {
        const std::size_t at = line.find("columns ");
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_EQ(std::stoi(line.substr(at + 8)), next) << line;
        const int last = std::stoi(line.substr(line.find(" to ", at) + 4));
        EXPECT_LE(layout::widthOf(wide, next, last), layout::kRoom) << line;
        next = last + 1;
    }
    EXPECT_EQ(next, 5);
    const layout::Grid small = layout::gridOf(exact::test::matrixOf({{"1", "1/2"}, {"3", "4"}}));
    EXPECT_EQ(layout::matrixLines("A = ", 25, small),
              std::vector<std::string>{
                  "A = \\begin{pmatrix} 1 & \\dfrac{1}{2} \\\\[1.5ex] 3 & 4 \\end{pmatrix}"});
}

// A line of a sum wider than the text is cut before the signs of its
// outermost sum only, never inside braces or \left ... \right; the pieces
// read back as the line; a short line or one without "&" stays whole.
TEST(WriteupLayout, LongSumsAreCutBeforeTheirOutermostSigns) {
    std::string line = "\\det A &= ";
    for (int k = 0; k < 12; ++k)
        line += (k > 0 ? " - " : "") + std::string{"\\tfrac{1}{2} \\cdot \\left(3 - 4\\right)"};
    const std::vector<std::string> pieces = layout::brokenLine(line);
    ASSERT_GT(pieces.size(), 1U);
    std::string joined = pieces.front();
    for (std::size_t k = 1; k < pieces.size(); ++k) {
        ASSERT_TRUE(pieces[k].starts_with("&\\quad - \\tfrac")) << pieces[k];
        joined += " " + pieces[k].substr(7);
    }
    EXPECT_EQ(joined, line);
    for (const std::string& piece : pieces) EXPECT_LE(layout::widthOf(piece), layout::kLineRoom);
    EXPECT_EQ(layout::brokenLine("x &= 1 + 2"), std::vector<std::string>{"x &= 1 + 2"});
    std::string unaligned = line;
    unaligned.erase(unaligned.find('&'), 1);
    EXPECT_EQ(layout::brokenLine(unaligned), std::vector<std::string>{unaligned});
}

}  // namespace
}  // namespace present
