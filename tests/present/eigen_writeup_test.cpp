// The write-ups of --eigen: polynomials, surds and decimals in LaTeX, and a whole write-up read
// back against the record it was laid out from, in both formats.
#include "present/eigen_writeup.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "exact/eigen.hpp"
#include "exact/polynomial_steps.hpp"
#include "present/cofactor_walk.hpp"
#include "present/latex_math.hpp"
#include "present/polynomial_latex.hpp"
#include "present/writeup_records.hpp"
#include "tests/render/render.hpp"
#include "tests/support/exact_support.hpp"

namespace present {
namespace {

using exact::Polynomial;
using exact::Rational;

// Checks the LaTeX and Markdown laid out for eigenvalues in two ways. Tables compare short pieces
// with literal strings, while small readers turn a whole LaTeX write-up back into polynomials and
// vectors, to be held against the exact results. The write-ups come from eigenIn, which takes a
// matrix and lays it out with or without the working. The later tests search that output for
// pieces that must or must not appear, for unpaired marks and for overlong lines. Coefficients are
// listed constant term first.
Polynomial poly(const std::vector<Rational>& lowToHigh) {
    return Polynomial{lowToHigh};
}

TEST(PolynomialLatex, TermsAsWrittenByHand) {
    struct Row {
        Polynomial p;
        std::string polynomial;
        std::string cell;
        std::string factor;
    };
    const Rational half = exact::ratio(1, 2);
    // Thirteen coefficients, all zero but the last, make λ^12. A two-digit exponent needs its
    // braces, because ^ in LaTeX raises just the next token.
    std::vector<Rational> twelfth(13);
    twelfth.back() = 1;
    const Polynomial lambdaTo12{twelfth};
    const std::vector<Row> rows = {
        {poly({36, -36, 11, -1}), "-\\lambda^3 + 11\\lambda^2 - 36\\lambda + 36",
         "-\\lambda^3 + 11\\lambda^2 - 36\\lambda + 36",
         "(-\\lambda^3 + 11\\lambda^2 - 36\\lambda + 36)"},
        // An entry of A - λI: the number first, as by hand.
        {poly({2, -1}), "-\\lambda + 2", "2 - \\lambda", "(2 - \\lambda)"},
        {poly({-6, 1}), "\\lambda - 6", "\\lambda - 6", "(\\lambda - 6)"},
        {poly({0, -1}), "-\\lambda", "-\\lambda", "(-\\lambda)"},
        {poly({half, Rational{-half}}), "-\\frac{1}{2}\\lambda + \\frac{1}{2}",
         "\\frac{1}{2} - \\frac{1}{2}\\lambda",
         "\\left(\\frac{1}{2} - \\frac{1}{2}\\lambda\\right)"},
        {lambdaTo12, "\\lambda^{12}", "\\lambda^{12}", "(\\lambda^{12})"},
        {poly({-5}), "-5", "-5", "(-5)"},
        {Polynomial{}, "0", "0", "0"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(latex::polynomial(row.p), row.polynomial);
        EXPECT_EQ(latex::polynomialCell(row.p), row.cell) << row.polynomial;
        EXPECT_EQ(latex::polynomialFactor(row.p), row.factor) << row.polynomial;
    }
}

TEST(PolynomialLatex, SurdsAndDecimals) {
    const struct {
        int a, s, d, c;
        std::string_view latex;
    } surds[] = {
        {3, 1, 5, 2, "\\frac{3 \\pm \\sqrt{5}}{2}"},
        {1, 1, 3, 1, "1 \\pm \\sqrt{3}"},
        {0, 1, 2, 3, "\\pm \\frac{\\sqrt{2}}{3}"},
        {-1, 1, -3, 2, "\\frac{-1 \\pm i\\sqrt{3}}{2}"},
        {0, 1, -1, 1, "\\pm i"},
        {-1, 2, -1, 1, "-1 \\pm 2i"},
        {1, 3, 2, 1, "1 \\pm 3\\sqrt{2}"},
    };
    // Rows are (a ± s√d)/c again. With a = 0 the sign stands before the fraction, as in {0, 1, 2,
    // 3}; otherwise it stays inside the numerator.
    for (const auto& row : surds) {
        const exact::QuadraticRoots q{.a = exact::Integer{row.a},
                                      .s = exact::Integer{row.s},
                                      .d = exact::Integer{row.d},
                                      .c = exact::Integer{row.c}};
        EXPECT_EQ(latex::surd(q), row.latex);
    }
    const struct {
        int sign, exponent;
        std::string_view latex;
    } decimals[] = {
        {1, 0, "1.234567890"},
        {-1, 3, "-1234.567890"},
        {1, -6, "1.234567890 \\times 10^{-6}"},
        {-1, 12, "-1.234567890 \\times 10^{12}"},
    };
    for (const auto& row : decimals) {
        // 1234567890 is below 2^31 - 1, so the product with the sign still fits an int before it
        // becomes an Integer.
        const exact::Decimal d{.digits = exact::Integer{row.sign * 1234567890},
                               .exponent = row.exponent,
                               .low = 0,
                               .high = 0};
        EXPECT_EQ(latex::decimal(d), row.latex);
    }
}

// --- A write-up read back ---------------------------------------------------

// "-\lambda^3 + 11\lambda^2 - 36\lambda + 36", "2 - \lambda", "\frac{1}{2}\lambda" read back.
Polynomial readPolynomial(std::string_view latex) {
    std::vector<Rational> coefficients;
    std::string text{latex};
    // Gives the first term the same shape as the later ones, a sign, a space and the term, so that
    // the loop can read every term from at + 2. "-\lambda + 2" becomes "- \lambda + 2", and "2 -
    // \lambda" becomes "+ 2 - \lambda".
    if (!text.starts_with('-')) text.insert(0, "+ ");
    if (text.starts_with('-')) text.insert(1, " ");
    for (std::size_t at = 0; at < text.size();) {
        const bool negative = text[at] == '-';
        // npos is the largest value, so min picks the nearer separator and yields npos just when
        // neither is left. The length computed from npos is then far too long, and substr stops at
        // the end of the text.
        const std::size_t end = std::min(text.find(" + ", at + 2), text.find(" - ", at + 2));
        const std::string term = text.substr(at + 2, end - at - 2);
        // A separator starts with a space, so end + 1 lands on the sign of the next term.
        at = end == std::string::npos ? text.size() : end + 1;
        const std::size_t letter = term.find("\\lambda");
        int power = 0;
        Rational c{1};
        if (letter == std::string::npos) {
            c = render::readNumber(term);
        } else {
            // With nothing before the letter the coefficient stays 1; the sign is applied at the
            // end.
            if (letter > 0) c = render::readNumber(term.substr(0, letter));
            // "\lambda" has seven characters. What follows is empty for power 1, or like "^3" or
            // "^{12}", which the next line strips down to the digits.
            std::string exponent = term.substr(letter + 7);
            std::erase_if(exponent, [](char ch) { return ch == '^' || ch == '{' || ch == '}'; });
            power = exponent.empty() ? 1 : std::stoi(exponent);
        }
        // Grown on demand, because the powers may come in either order: "2 - \lambda" starts with
        // the constant, "-\lambda + 2" with the letter. Powers that are not written keep a zero
        // coefficient.
        if (coefficients.size() <= static_cast<std::size_t>(power))
            coefficients.resize(static_cast<std::size_t>(power) + 1);
        coefficients[static_cast<std::size_t>(power)] += negative ? Rational{-c} : c;
    }
    return Polynomial{coefficients};
}

// The text between `open` and the next `close` after `from`, or nothing.
std::string between(const std::string& text, std::string_view open, std::string_view close,
                    std::size_t from = 0) {
    const std::size_t start = text.find(open, from);
    if (start == std::string::npos) return {};
    const std::size_t end = text.find(close, start + open.size());
    // If the closing mark is missing, end is npos and the result runs to the end of the text.
    return text.substr(start + open.size(), end - start - open.size());
}

// Gives at least one part: an empty text yields one empty string, and a separator at the very end
// yields an empty last part. The separator must not be empty, or the position would never advance.
std::vector<std::string> split(const std::string& text, std::string_view separator) {
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find(separator, at);
        parts.push_back(text.substr(at, end - at));
        if (end == std::string::npos) return parts;
        at = end + separator.size();
    }
}

// Strips spaces alone; a line break at either end stays.
std::string trimmed(std::string s) {
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Each basis vector with the eigenvalue its display names: "\lambda = 3: \qquad v_1 = ...".
struct ReadVector {
    Rational value;
    std::vector<Rational> v;
};

// Walks through the displays that open with "\lambda = " and gives one entry for each pmatrix in
// them. The vectors of one display share the eigenvalue named at its start.
std::vector<ReadVector> readVectors(const std::string& tex) {
    std::vector<ReadVector> out;
    for (std::size_t at = tex.find("\\[\n\\lambda = "); at != std::string::npos;
         at = tex.find("\\[\n\\lambda = ", at + 1)) {
        const std::string display = between(tex, "\\[\n", "\\]", at);
        // Other displays can open the same way, such as the one giving a quadratic's surds, so a
        // display counts just when a vector follows the colon.
        if (display.find(": \\qquad v") == std::string::npos) continue;
        const Rational value = render::readNumber(between(display, "\\lambda = ", ":"));
        for (std::size_t p = display.find("\\begin{pmatrix}"); p != std::string::npos;
             p = display.find("\\begin{pmatrix}", p + 1)) {
            ReadVector read{.value = value, .v = {}};
            for (const std::string& cell :
                 split(between(display, "\\begin{pmatrix}", "\\end{pmatrix}", p), "\\\\"))
                read.v.push_back(render::readNumber(trimmed(cell)));
            out.push_back(read);
        }
    }
    return out;
}

// Takes the order from the number of rows in the LaTeX, not from the source matrix. The text is
// split at "\\" into rows and at "&" into cells, and the matrix is indexed from 1 while the
// vectors of strings start at 0.
exact::PolynomialMatrix readShifted(const std::string& tex) {
    const std::string body = between(tex, "A - \\lambda I = \\begin{pmatrix}", "\\end{pmatrix}");
    const std::vector<std::string> rows = split(body, "\\\\");
    const int n = static_cast<int>(rows.size());
    exact::PolynomialMatrix m{n, n};
    for (int i = 1; i <= n; ++i) {
        std::string row = trimmed(rows[static_cast<std::size_t>(i - 1)]);
        if (row.starts_with("[1ex]")) row.erase(0, 5);  // the room below a row of fractions
        const std::vector<std::string> cells = split(row, "&");
        // The second bound keeps a row with too few cells from being read past its end; the
        // entries it lacks keep their initial value and show up when compared.
        for (int j = 1; j <= n && j <= static_cast<int>(cells.size()); ++j)
            m(i, j) = readPolynomial(trimmed(cells[static_cast<std::size_t>(j - 1)]));
    }
    return m;
}

// An integer matrix with the eigenvalues of the triangular `t` (integers,
// some repeated), made less plain by a unimodular change of basis.
exact::Matrix withIntegerEigenvalues(int n, std::mt19937& random) {
    std::uniform_int_distribution<int> small(-3, 3);
    exact::Matrix t{n}, p = exact::test::identity(n);
    // Filling just the diagonal and what lies above it makes the diagonal entries the eigenvalues.
    // Nonzero entries above a repeated one can leave fewer eigenvectors than its multiplicity.
    for (int i = 1; i <= n; ++i)
        for (int j = i; j <= n; ++j) t(i, j) = small(random);
    for (int k = 0; k < 2 * n; ++k) {
        const int i = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
        const int j = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
        // Adding a multiple of a row to itself would scale that row by 1 + f and change the
        // determinant; f = -1 would even make p singular.
        if (i == j) continue;
        const Rational f = small(random);
        for (int c = 1; c <= n; ++c) p(i, c) += f * p(j, c);  // det p stays 1
    }
    // p·t·p^-1 has the eigenvalues of t. As p holds integers and has determinant 1, its inverse
    // holds integers too, and so does the result.
    return exact::test::product(exact::test::product(p, t), exact::test::inverseOf(p).inverse);
}

std::string eigenIn(WriteupFormat format, const exact::Matrix& a, bool steps) {
    // The working is computed just when steps are asked for, so the optional and the flag passed
    // to writeEigen below always agree.
    const std::optional<exact::PolynomialSteps> working =
        steps ? std::optional{exact::polynomialCofactorSteps(exact::minusVariableOnDiagonal(a))}
              : std::nullopt;
    Writeup doc{format};
    writeSource(doc, 1, a);
    writeEigen(doc, exact::eigenOf(a), working, steps);
    return doc.take();
}

// What the LaTeX says is what the record holds: A - λI, the polynomial
// (where the working ends too), each rational root with its multiplicity,
// and eigenvectors that (A - λI)v = 0 sends to zero, as many as the basis.
TEST(EigenWriteup, ReadsBackAsTheRecord) {
    // The seed is fixed, so a failing matrix comes back on the next run.
    std::mt19937 random(37);
    for (int n = 1; n <= 4; ++n) {
        for (int round = 0; round < 6; ++round) {
            // Rounds 2 and 5 take a plain random matrix, whose roots need not be rational; the
            // other four have integer eigenvalues. The working is shown in the even rounds, so
            // each kind of matrix is laid out both with it and without it.
            const exact::Matrix a = round % 3 == 2 ? exact::test::randomMatrix(n, random, 2)
                                                   : withIntegerEigenvalues(n, random);
            const exact::Eigen e = exact::eigenOf(a);
            const std::string tex = eigenIn(WriteupFormat::latex, a, round % 2 == 0);
            SCOPED_TRACE(tex);
            const exact::PolynomialMatrix shifted = readShifted(tex);
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j) EXPECT_EQ(shifted(i, j), e.shifted(i, j));
            EXPECT_EQ(readPolynomial(between(tex, "\\det(A - \\lambda I) = ", "\n")),
                      e.characteristic);
            if (round % 2 == 0 && n > 1) {
                // The working's last line: "&= " and the polynomial.
                const std::size_t close =
                    tex.rfind("\n\\end{align*}", tex.find("The characteristic polynomial:"));
                // close is the position of the line break before "\end{align*}". Searching from
                // close - 1 passes over that break and finds the one before it, so start is the
                // first character of the last line.
                const std::size_t start = tex.rfind("\n", close - 1) + 1;
                const std::string last = tex.substr(start, close - start);
                ASSERT_TRUE(last.starts_with("&= ")) << last;
                EXPECT_EQ(readPolynomial(last.substr(3)), e.characteristic);
            }
            for (const exact::RationalRoot& r : e.roots.rational) {
                EXPECT_NE(tex.find("\\lambda &= " + latex::number(r.value) +
                                   " \\qquad (\\text{multiplicity } " +
                                   std::to_string(r.multiplicity) + ")"),
                          std::string::npos);
            }
            // The vectors read back are counted against the record first. Without this, a reader
            // that found no display would leave the loop below empty and the test would pass.
            std::size_t expected = 0;
            for (const exact::Eigenspace& s : e.spaces) expected += s.basis.size();
            const std::vector<ReadVector> vectors = readVectors(tex);
            EXPECT_EQ(vectors.size(), expected);
            for (const ReadVector& read : vectors) {
                // Each vector is tested by multiplying it out with the eigenvalue printed beside
                // it, so a vector shown under the wrong eigenvalue fails. This numeric matrix
                // hides the polynomial one of the same name above.
                const exact::Matrix shifted = exact::shiftedBy(a, read.value);
                ASSERT_EQ(read.v.size(), static_cast<std::size_t>(n));
                // zero holds while every row of the product sums to 0, and nonzero is set by the
                // first component that is not 0. Both are needed, since the zero vector solves the
                // equation for any eigenvalue.
                bool zero = true, nonzero = false;
                for (int i = 1; i <= n; ++i) {
                    Rational sum;
                    for (int j = 1; j <= n; ++j)
                        sum += shifted(i, j) * read.v[static_cast<std::size_t>(j - 1)];
                    zero = zero && exact::isZero(sum);
                    nonzero = nonzero || !exact::isZero(read.v[static_cast<std::size_t>(i - 1)]);
                }
                EXPECT_TRUE(zero && nonzero) << exact::text(read.value);
            }
        }
    }
}

// Each search resumes one character after the last match, so overlapping matches are counted too.
std::size_t countOf(const std::string& text, std::string_view piece) {
    std::size_t n = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// As for numbers: a term whose entry is 0 keeps its cofactor's name and is
// not worked out, said once; every other cofactor is worked out once.
TEST(EigenWriteup, TheWorkingSkipsZeroTermsAndWorksOutTheOthersOnce) {
    // The zeros of the first row stand in columns 2 and 4. So C_{12} and C_{14} must have no line
    // of their own, while C_{11} and C_{13} have exactly one each.
    const exact::Matrix a = exact::test::matrixOf(
        {{"2", "0", "1", "0"}, {"1", "3", "0", "2"}, {"4", "5", "6", "1"}, {"0", "1", "1", "1"}});
    for (const WriteupFormat format : {WriteupFormat::latex, WriteupFormat::markdown}) {
        const std::string out = eigenIn(format, a, true);
        EXPECT_EQ(countOf(out, std::string{kZeroTermsSentence}.substr(0, 30)), 1U) << out;
        for (const char* zero : {"C_{12} &=", "C_{14} &="}) EXPECT_EQ(countOf(out, zero), 0U);
        for (const char* worked : {"C_{11} &=", "C_{13} &="}) EXPECT_EQ(countOf(out, worked), 1U);
        // In the sum with the values, the skipped terms by name.
        EXPECT_NE(out.find("+ 0 \\cdot C_{12}"), std::string::npos) << out;
        EXPECT_EQ(countOf(out, "+ 0 \\cdot C_{14}"), 2U) << out;
    }
}

// The roots of each kind that are not rational: a quadratic's surds, a
// complex pair, and proven decimals, real and a conjugate pair.
TEST(EigenWriteup, EachKindOfRoot) {
    // The first matrix has λ^2 - 5λ - 2, with discriminant 25 + 8 = 33. The second has λ^2 + 1.
    // The third splits into the entry 1 and a block with λ^3 = 6, which gives the cube root of 6
    // and a complex pair with real part minus half of it; the 2 in its first column changes no
    // eigenvalue.
    const struct {
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string_view> holds;
    } cases[] = {
        {{{"1", "2"}, {"3", "4"}},
         {"\\lambda = \\frac{5 \\pm \\sqrt{33}}{2}", "No eigenvalue is rational"}},
        {{{"0", "-1"}, {"1", "0"}}, {"\\lambda = \\pm i", "$\\lambda^2 + 1$"}},
        {{{"1", "0", "0", "0"}, {"0", "0", "1", "0"}, {"0", "0", "0", "1"}, {"2", "6", "0", "0"}},
         {"\\lambda &\\approx 1.817120593 \\qquad (\\text{multiplicity } 1)",
          "\\lambda &\\approx -0.9085602964 \\pm 1.573672595\\,i \\qquad (\\text{each of "
          "multiplicity } 1)",
          "The other eigenvalues are irrational or complex"}},
    };
    for (const auto& c : cases) {
        for (const WriteupFormat format : {WriteupFormat::latex, WriteupFormat::markdown}) {
            const std::string out = eigenIn(format, exact::test::matrixOf(c.rows), false);
            for (const std::string_view piece : c.holds)
                EXPECT_NE(out.find(piece), std::string::npos) << piece << "\n" << out;
        }
    }
}

// Prose a Markdown renderer reads: once the inline mathematics is taken
// out, no "\[" or "\(" that would open a display, no "$" left unpaired.
testing::AssertionResult proseOpensNoMathematics(const std::string& md) {
    // Carried from line to line, because a display spans several lines between two lines that are
    // exactly "$$". Inline mathematics is tracked afresh for each line and must close on the line
    // where it opens.
    bool inDisplay = false;
    for (const std::string& line : split(md, "\n")) {
        if (line == "$$") inDisplay = !inDisplay;
        // Skips the content of a display and also its closing mark, for which inDisplay is already
        // false again.
        if (inDisplay || line == "$$") continue;
        std::string prose;
        bool inMath = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // An escaped dollar is a printed character, not a delimiter, so both characters are
            // passed over before the toggle below can see them.
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '$') {
                ++i;
                continue;
            }
            if (line[i] == '$') inMath = !inMath;
            if (!inMath && line[i] != '$') prose += line[i];
        }
        if (inMath || prose.find("\\[") != std::string::npos ||
            prose.find("\\(") != std::string::npos)
            return testing::AssertionFailure() << "in the line: " << line;
    }
    return testing::AssertionSuccess();
}

// Groups opened and closed within the document: environments, and the
// parentheses that span the lines of a long sum.
testing::AssertionResult balanced(const std::string& out) {
    // Compares how often the two halves of each pair occur, without looking at their order or
    // nesting. The sizes are told apart by name, so a \bigl( closed by \Bigr) is reported.
    for (const auto& [open, close] :
         {std::pair{"\\begin{", "\\end{"}, std::pair{"\\left(", "\\right)"},
          std::pair{"\\bigl(", "\\bigr)"}, std::pair{"\\Bigl(", "\\Bigr)"}}) {
        if (countOf(out, open) != countOf(out, close))
            return testing::AssertionFailure() << open << " and " << close << " differ";
    }
    return testing::AssertionSuccess();
}

TEST(EigenWriteup, MarkdownProseOpensNoMathematicsAndGroupsClose) {
    // A triangular matrix with zero terms to skip, one of order 4 with fractions and negative
    // entries, and a single fraction, for which there is nothing to expand.
    const std::vector<std::vector<std::vector<std::string>>> cases = {
        {{"2", "0", "0"}, {"1", "3", "0"}, {"4", "5", "6"}},
        {{"1/2", "-1", "0", "2"},
         {"3", "0", "1", "1"},
         {"0", "2", "-1/3", "0"},
         {"1", "1", "0", "4"}},
        {{"-4/7"}},
    };
    for (const auto& rows : cases) {
        for (const bool steps : {false, true}) {
            const std::string md =
                eigenIn(WriteupFormat::markdown, exact::test::matrixOf(rows), steps);
            EXPECT_TRUE(proseOpensNoMathematics(md)) << md;
            EXPECT_TRUE(balanced(md)) << md;
            // The LaTeX format is checked for balance alone, since there "\[" is the regular way
            // to open a display.
            EXPECT_TRUE(
                balanced(eigenIn(WriteupFormat::latex, exact::test::matrixOf(rows), steps)));
        }
    }
    // Shows that the check can fail: the single $ is still open when the line ends.
    EXPECT_FALSE(proseOpensNoMathematics("A cost of $5 \\(or so)\n"));
}

// pdflatex cannot read a source line longer than its buffer: the working at
// the largest order it is shown at, with long entries, is broken over lines.
TEST(EigenWriteup, LatexSourceLinesStayShort) {
    std::mt19937 random(7);
    exact::Matrix a{exact::kCofactorStepsOrder};
    // Each random number has up to ten digits, so two written one after the other give an entry of
    // up to twenty. That can exceed 64 bits, which is why the entry is parsed from text into an
    // exact integer.
    for (int i = 1; i <= a.order(); ++i)
        for (int j = 1; j <= a.order(); ++j)
            a(i, j) = exact::ratio(
                exact::parseDigits(std::to_string(random()) + std::to_string(random()), 10), 1);
    const std::string tex = eigenIn(WriteupFormat::latex, a, true);
    std::size_t longest = 0;
    // Lengths are in bytes, without the line break that split removes.
    for (const std::string& line : split(tex, "\n")) longest = std::max(longest, line.size());
    EXPECT_LT(longest, 1000U);
    // Keeps the limit above meaningful, as a short source would meet it without any line having
    // been broken.
    EXPECT_GT(tex.size(), 20 * 1000U) << "a source that needs no breaking";
    EXPECT_TRUE(balanced(tex));
}

}  // namespace
}  // namespace present
