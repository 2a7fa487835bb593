// The write-ups' pieces: numbers, operations and escaped words in LaTeX, and what each format
// makes of a sentence, a display and a wide matrix.
#include "present/writeup.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "exact/steps.hpp"
#include "present/latex_math.hpp"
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
    EXPECT_EQ(tex.take(),
              "\\subsection*{Matrix 1}\n\n-a\\_b *c* \\$5\n\n\\[\nx = 1\n\\]\n\n"
              "\\begin{align*}\na &= b \\\\\n&= c\n\\end{align*}\n\n"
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

}  // namespace
}  // namespace present
