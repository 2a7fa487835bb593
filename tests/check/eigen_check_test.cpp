// The eigen check's record and text: planted slips in a person's characteristic polynomial named
// only when they give it exactly, eigenvalues against the roots and multiplicities, eigenvectors
// against the eigenspace.
#include "exact/eigen_check.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/exact_read.hpp"
#include "console/polynomial_line.hpp"
#include "present/eigen_check_text.hpp"
#include "tests/support/exact_support.hpp"

namespace exact {
namespace eigen_cases {
namespace {

using test::matrixOf;
using Kind = PolynomialSlip::Kind;
using Expansion = PolynomialSlip::Expansion;

// The line goes through the console's own polynomial reader. A helper that returns a value can't
// use ASSERT, so a refused line records a failure with the reader's refusal and the test runs on
// with an empty Polynomial.
Polynomial typedPolynomial(const std::string& line) {
    const console::PolynomialLine read = console::readPolynomialLine(line);
    EXPECT_TRUE(read.polynomial) << line << ": " << read.refusal;
    return read.polynomial.value_or(Polynomial{});
}

// A word as the person types it, through the exact read.
Typed typed(const std::string& word) {
    // The word is read with its count of decimals, so that "1.618" arrives as a value with 3
    // decimals. That count sets how far a typed value may lie from a root and still be judged
    // right.
    console::Input in = console::Input::fromText(word);
    console::NumberRead<console::DecimalWord> read = console::scanDecimalWord(in);
    EXPECT_EQ(read.status, console::ReadStatus::ok) << word;
    return {.value = read.value.value, .decimals = read.value.decimals};
}

std::vector<Typed> typedList(const std::vector<std::string>& words) {
    std::vector<Typed> out;
    for (const std::string& w : words) out.push_back(typed(w));
    return out;
}

// det(A - λI) = -λ^3 + 9λ^2 - 24λ + 19; no entry of row 1 is 0, so every
// term can be flipped, and every slip below gives a polynomial of its own.
Matrix slipMatrix() {
    return matrixOf({{"2", "1", "1"}, {"1", "3", "2"}, {"1", "0", "4"}});
}

// One row of the table below: the polynomial as typed and what the check has to report for it. An
// empty kinds means no slip may be named, and column is then not compared.
struct Planted {
    std::string yours;
    Verdict verdict;
    // True when the answer is taken as det(λI - A), the negative of det(A - λI) at order 3. A
    // positive leading coefficient alone doesn't settle it: a flipped first term also gives x^3.
    bool monic;
    std::vector<Kind> kinds;  // the slips named, in order
    int column;               // of the first
};

TEST(EigenPolynomialCheck, NamesThePlantedSlipOnlyWhenItGivesThePolynomial) {
    const Matrix a = slipMatrix();
    const Polynomial p = characteristicPolynomial(a);
    // The table was worked from this polynomial, so the test stops here if it differs. Along row 1
    // the terms are (2 - λ)(λ^2 - 7λ + 12) = -λ^3 + 9λ^2 - 26λ + 24, then λ - 2 and λ - 3, which
    // add up to it.
    ASSERT_EQ(p, typedPolynomial("-x^3 + 9x^2 - 24x + 19"));
    // Each wrong row with a kind is the sum of the terms with one change. Flipping term 2
    // subtracts λ - 2 twice: -24λ - 2λ = -26λ and 19 + 4 = 23. Turning 2 - λ into 2 + λ gives (2 +
    // λ)(λ^2 - 7λ + 12) + 2λ - 5 = λ^3 - 5λ^2 + 19. Writing (3 - λ)(4 - λ) as λ^2 - 7λ - 12 gives
    // the constant 2*(-12) - 5 = -29.
    const std::vector<Planted> cases{
        {"-x^3 + 9x^2 - 24x + 19", Verdict::right, false, {}, 0},
        {"x^3 - 9x^2 + 24x - 19", Verdict::right, true, {}, 0},  // det(λI - A)
        {"x^3 - 9x^2 + 28x - 29", Verdict::wrong, false, {Kind::termSign}, 1},
        {"-x^3 + 9x^2 - 26x + 23", Verdict::wrong, false, {Kind::termSign}, 2},
        {"-x^3 + 9x^2 - 26x + 25", Verdict::wrong, false, {Kind::termSign}, 3},
        {"x^3 - 9x^2 + 26x - 23", Verdict::wrong, true, {Kind::termSign}, 2},
        {"x^3 + 9x^2 + 24x + 19", Verdict::wrong, false, {Kind::added}, 0},
        {"x^3 - 5x^2 + 19", Verdict::wrong, false, {Kind::lambdaSign}, 1},
        {"x^3 - 3x^2 - 10x + 19", Verdict::wrong, false, {Kind::lambdaSign}, 2},
        {"x^3 - x^2 - 14x + 19", Verdict::wrong, false, {Kind::lambdaSign}, 3},
        {"-x^3 - 5x^2 + 4x + 19", Verdict::wrong, false, {Kind::product}, 1},
        {"-x^3 + 2x^2 - 10x + 19", Verdict::wrong, false, {Kind::product}, 1},
        {"x^3 + 5x^2 - 24x + 19", Verdict::wrong, false, {Kind::product}, 1},
        {"-x^3 + 9x^2 - 29", Verdict::wrong, false, {Kind::product}, 1},
        // An arithmetic slip no single slip gives: nothing named.
        {"-x^3 + 9x^2 - 23x + 19", Verdict::wrong, false, {}, 0},
        {"x^3 - 9x^2 + 23x - 19", Verdict::wrong, true, {}, 0},
    };
    for (const Planted& c : cases) {
        const PolynomialCheck check = checkPolynomial(a, p, typedPolynomial(c.yours));
        EXPECT_EQ(check.verdict, c.verdict) << c.yours;
        EXPECT_EQ(check.monic, c.monic) << c.yours;
        // The whole list of kinds is compared, so a second slip named beside the planted one fails
        // the row just as a missing one does.
        std::vector<Kind> kinds;
        for (const PolynomialSlip& s : check.slips) kinds.push_back(s.kind);
        EXPECT_EQ(kinds, c.kinds) << c.yours;
        // front() of an empty vector is undefined, and the rows with nothing to name leave slips
        // empty.
        if (!check.slips.empty()) {
            EXPECT_EQ(check.slips.front().column, c.column) << c.yours;
        }
    }
}

TEST(EigenPolynomialCheck, TellsWhichProductAndHowItWasExpanded) {
    const Matrix a = slipMatrix();
    // With λ^2 + 7λ + 12 in place of λ^2 - 7λ + 12, the first term is (2 - λ)(λ^2 + 7λ + 12) =
    // -λ^3 - 5λ^2 + 2λ + 24. Adding the other two terms, 2λ - 5, gives the polynomial typed here.
    const PolynomialCheck middle =
        checkPolynomial(a, characteristicPolynomial(a), typedPolynomial("-x^3 - 5x^2 + 4x + 19"));
    ASSERT_EQ(middle.slips.size(), 1U);
    const PolynomialSlip& s = middle.slips.front();
    EXPECT_EQ(s.expansion, Expansion::middleSign);
    // Coefficients run from the constant upwards: {3, -1} is 3 - λ, and {12, 7, 1} is λ^2 + 7λ +
    // 12. The two factors are the diagonal entries at (2,2) and (3,3).
    EXPECT_EQ(s.first, test::poly({3, -1}));
    EXPECT_EQ(s.second, test::poly({4, -1}));
    EXPECT_EQ(s.wrongly, test::poly({12, 7, 1}));
}

// At order 4 the products sit in the 3x3 minors' terms: (4 - λ)(5 - λ) in
// M(1,1)'s first term, expanded with its middle terms' sign changed.
TEST(EigenPolynomialCheck, FindsAProductInsideAThreeByThreeMinor) {
    const Matrix a = matrixOf(
        {{"2", "1", "0", "1"}, {"1", "3", "1", "0"}, {"0", "1", "4", "1"}, {"1", "0", "2", "5"}});
    const Polynomial p = characteristicPolynomial(a);
    ASSERT_EQ(p, typedPolynomial("x^4 - 14x^3 + 66x^2 - 121x + 66"));
    // The wrong product is λ^2 + 9λ + 20 where λ^2 - 9λ + 20 belongs, 18λ too much. It is
    // multiplied by (2 - λ)(3 - λ), so the whole polynomial gains 18λ^3 - 90λ^2 + 108λ: -14 + 18 =
    // 4, 66 - 90 = -24 and -121 + 108 = -13.
    const PolynomialCheck check =
        checkPolynomial(a, p, typedPolynomial("x^4 + 4x^3 - 24x^2 - 13x + 66"));
    ASSERT_EQ(check.slips.size(), 1U);
    EXPECT_EQ(check.slips.front().kind, Kind::product);
    // column is the term of the expansion along the matrix's row 1, and innerColumn the term
    // inside that cofactor's 3x3 minor. Both count from 1.
    EXPECT_EQ(check.slips.front().column, 1);
    EXPECT_EQ(check.slips.front().innerColumn, 1);
    EXPECT_EQ(check.slips.front().expansion, Expansion::middleSign);
}

TEST(EigenPolynomialCheck, ListsTheCoefficientsThatDifferInTheFormWritten) {
    const Matrix a = slipMatrix();
    const PolynomialCheck check =
        checkPolynomial(a, characteristicPolynomial(a), typedPolynomial("x^3 - 9x^2 + 23x - 18"));
    EXPECT_TRUE(check.monic);
    // The entries are powers of λ, highest first: 1 for the λ term and 0 for the constant. The
    // right polynomial is negated to the form written before comparing, so 23 is set against 24
    // and not against -24, and the λ^3 and λ^2 terms agree.
    EXPECT_EQ(check.differing, (std::vector<int>{1, 0}));
    EXPECT_EQ(present::eigenCheckText({.polynomial = check}, a),
              "Your characteristic polynomial λ^3 - 9λ^2 + 23λ - 18: wrong, it is "
              "λ^3 - 9λ^2 + 24λ - 19 (det(λI - A), the form you wrote).\n"
              "  No single slip of a sign, of the diagonal or of one product gives it. The "
              "coefficients that differ:\n"
              "    λ: yours 23, right 24\n"
              "    constant: yours -18, right -19\n");
}

TEST(EigenPolynomialCheck, SaysTheSlipInWords) {
    const Matrix a = slipMatrix();
    const Polynomial p = characteristicPolynomial(a);
    // The polynomial is the one answer filled in, so the expected texts hold no part on
    // eigenvalues or eigenvectors.
    const auto text = [&](const std::string& yours) {
        return present::eigenCheckText(
            {.polynomial = checkPolynomial(a, p, typedPolynomial(yours))}, a);
    };
    EXPECT_EQ(text("-x^3 + 9x^2 - 26x + 23"),
              "Your characteristic polynomial -λ^3 + 9λ^2 - 26λ + 23: wrong, it is "
              "-λ^3 + 9λ^2 - 24λ + 19.\n"
              "  Slip: your polynomial is what det(A - λI) along row 1 gives with the term "
              "1*C(1,2) taken with the other sign.\n");
    EXPECT_EQ(text("x^3 - 3x^2 - 10x + 19"),
              "Your characteristic polynomial λ^3 - 3λ^2 - 10λ + 19: wrong, it is "
              "-λ^3 + 9λ^2 - 24λ + 19.\n"
              "  Slip: your polynomial is what det(A - λI) along row 1 gives with λ+3 at (2,2) "
              "in place of 3-λ.\n");
    EXPECT_EQ(text("-x^3 + 2x^2 - 10x + 19"),
              "Your characteristic polynomial -λ^3 + 2λ^2 - 10λ + 19: wrong, it is "
              "-λ^3 + 9λ^2 - 24λ + 19.\n"
              "  Slip: your polynomial is what det(A - λI) along row 1 gives with the product "
              "(3 - λ)*(4 - λ) in C(1,1) expanded as λ^2 + 12 (its terms in λ left out), where "
              "it is λ^2 - 7λ + 12.\n");
    EXPECT_EQ(text("x^3 - 9x^2 + 24x - 19"),
              "Your characteristic polynomial λ^3 - 9λ^2 + 24λ - 19: right, as det(λI - A), "
              "which is (-1)^3*det(A - λI); either is the characteristic polynomial.\n");
}

// diag(2, 3, 6) below a triangle: the roots are 2, 3 and 6.
Matrix triangular() {
    return matrixOf({{"2", "0", "0"}, {"1", "3", "0"}, {"4", "5", "6"}});
}

// Takes the roots from the matrix's own characteristic polynomial, so a case needs just the matrix
// and the words typed.
EigenvalueCheck eigenvaluesOf(const Matrix& a, const std::vector<std::string>& words) {
    const Polynomial p = characteristicPolynomial(a);
    return checkEigenvalues(p, rootsOf(p), typedList(words));
}

TEST(EigenvalueCheck, JudgesMissingExtraAndMultiplicity) {
    const Matrix a = triangular();
    // The order typed doesn't matter: 6, 2, 3 matches the roots 2, 3, 6.
    EXPECT_EQ(eigenvaluesOf(a, {"6", "2", "3"}).verdict, Verdict::right);
    const EigenvalueCheck extra = eigenvaluesOf(a, {"2", "3", "6", "7"});
    EXPECT_EQ(extra.verdict, Verdict::wrong);
    // extra holds positions in the typed list, counted from 0, so 3 is the fourth word, 7.
    // extraValues holds det(A - λI) there: (2 - 7)(3 - 7)(6 - 7) = -20, the number the text shows
    // as proof.
    EXPECT_EQ(extra.extra, (std::vector<std::size_t>{3}));
    EXPECT_EQ(extra.extraValues, (std::vector<Rational>{-20}));
    const EigenvalueCheck twice = eigenvaluesOf(a, {"2", "3", "3"});
    EXPECT_EQ(twice.verdict, Verdict::wrong);
    // The roots stand in ascending order, and typed counts the words matched to each. The second 3
    // still counts for the root 3, beyond its multiplicity of 1, and is reported as a repeat and
    // not as an extra value.
    EXPECT_EQ(twice.roots[1].typed, 2);
    EXPECT_EQ(twice.roots[2].typed, 0);
    EXPECT_EQ(present::eigenCheckText({.eigenvalues = twice}, a),
              "Your eigenvalues 2, 3, 3: wrong, they are 2, 3, 6.\n"
              "  3 is listed 2 times; its multiplicity is 1.\n"
              "  Missing: 6.\n");
    // A root of multiplicity 2 has to be typed twice, though this matrix has just one independent
    // eigenvector for it. The algebraic multiplicity counts, not the dimension of the eigenspace.
    const Matrix jordan = matrixOf({{"2", "1"}, {"0", "2"}});
    EXPECT_EQ(eigenvaluesOf(jordan, {"2", "2"}).verdict, Verdict::right);
    EXPECT_EQ(present::eigenCheckText({.eigenvalues = eigenvaluesOf(jordan, {"2"})}, jordan),
              "Your eigenvalues 2: wrong, they are 2, 2.\n"
              "  2 is listed once; its multiplicity is 2.\n");
    EXPECT_EQ(present::eigenCheckText({.eigenvalues = extra}, a),
              "Your eigenvalues 2, 3, 6, 7: wrong, they are 2, 3, 6.\n"
              "  7 is no eigenvalue: det(A - λI) at λ = 7 is -20, not 0.\n");
}

// λ^2 - λ - 1: (1 ± √5)/2, 1.6180339887... and -0.6180339887...
TEST(EigenvalueCheck, JudgesIrrationalRootsByTheDigitsTyped) {
    const Matrix golden = matrixOf({{"1", "1"}, {"1", "0"}});
    // 1.618 is about 0.00003 from its root, within 0.0005, and -0.62 is about 0.002 from its root,
    // within 0.005. Both are right and both count as rounded.
    const EigenvalueCheck rounded = eigenvaluesOf(golden, {"1.618", "-0.62"});
    EXPECT_EQ(rounded.verdict, Verdict::right);
    EXPECT_EQ(rounded.rounded, 2);
    // 1.61 is 0.008 away, beyond the half unit 0.005 of its last digit.
    EXPECT_EQ(eigenvaluesOf(golden, {"1.61", "-0.618"}).verdict, Verdict::wrong);
    EXPECT_EQ(eigenvaluesOf(golden, {"1.6180339887", "-0.6180339887"}).verdict, Verdict::right);
    // Both words fit the same simple root, so one is too many and the negative root is missing.
    EXPECT_EQ(eigenvaluesOf(golden, {"1.618", "1.618"}).verdict, Verdict::wrong);
    EXPECT_EQ(eigenvaluesOf(golden, {"1.6", "0"}).verdict, Verdict::wrong);  // 0 only for 0
    // Left out when none of them is typed: not judged, and said.
    const Matrix mixed = matrixOf({{"1", "1", "0"}, {"1", "0", "0"}, {"0", "0", "3"}});
    const EigenvalueCheck leftOut = eigenvaluesOf(mixed, {"3"});
    EXPECT_EQ(leftOut.verdict, Verdict::right);
    EXPECT_TRUE(leftOut.irrationalLeftOut);
    EXPECT_EQ(present::eigenCheckText({.eigenvalues = leftOut}, mixed),
              "Your eigenvalues 3: right.\n"
              "  Not judged: the irrational -0.6180339887, 1.618033989, which you left out; type "
              "them as decimals to have them judged.\n");
    // Once one irrational root is typed, the irrational roots are judged, and the missing
    // -0.618... makes the answer wrong.
    EXPECT_EQ(eigenvaluesOf(mixed, {"3", "1.618"}).verdict, Verdict::wrong);
}

// 0.3 rounds to both 1/3 and 17/50: the second 0.3 goes to the root that
// still has room, not again to the first.
TEST(EigenvalueCheck, ARoundedValueGoesToARootWithRoomLeft) {
    const Matrix close = matrixOf({{"1/3", "0"}, {"0", "17/50"}});
    // With one decimal the half unit is 0.05. 1/3 is about 0.033 from 0.3 and 17/50 is 0.04 from
    // it, so either root accepts the word. A third 0.3 finds both roots, each of multiplicity 1,
    // already taken.
    const EigenvalueCheck both = eigenvaluesOf(close, {"0.3", "0.3"});
    EXPECT_EQ(both.verdict, Verdict::right);
    EXPECT_EQ(both.rounded, 2);
    EXPECT_EQ(eigenvaluesOf(close, {"0.3", "0.3", "0.3"}).verdict, Verdict::wrong);
}

TEST(EigenvalueCheck, LeavesComplexRootsUnjudgedAndSaysSo) {
    const Matrix rotation = matrixOf({{"0", "-1"}, {"1", "0"}});
    // The polynomial is λ^2 + 1, which is 2 at λ = 1. The typed 1 is wrong in its own right, while
    // the complex pair is counted and not held against the person.
    const EigenvalueCheck none = eigenvaluesOf(rotation, {"1"});
    EXPECT_EQ(none.verdict, Verdict::wrong);
    EXPECT_EQ(none.complexCount, 2);
    EXPECT_EQ(present::eigenCheckText({.eigenvalues = none}, rotation),
              "Your eigenvalues 1: wrong, there is no real one.\n"
              "  1 is no eigenvalue: det(A - λI) at λ = 1 is 2, not 0.\n"
              "  Not judged: the 2 complex eigenvalues.\n");
}

// space is the 0-based position among the eigenspaces. at() throws when there is no such space, so
// a wrong index shows as a failed test.
EigenvectorCheck vectorsOf(const Matrix& a, std::size_t space, const std::vector<Vector>& given) {
    const Eigen e = eigenOf(a);
    return checkEigenvectors(a, e.spaces.at(space), given);
}

TEST(EigenvectorCheck, AnyNonzeroMultipleOfTheBasisIsRight) {
    const Matrix a = triangular();  // λ = 2: (4, -4, 1)
    EXPECT_EQ(vectorsOf(a, 0, {{4, -4, 1}}).verdict, Verdict::right);
    EXPECT_EQ(vectorsOf(a, 0, {{-8, 8, -2}}).verdict, Verdict::right);
    EXPECT_EQ(vectorsOf(a, 0, {{Rational{1, 2}, Rational{-1, 2}, Rational{1, 8}}}).verdict,
              Verdict::right);
    const EigenvectorCheck outside = vectorsOf(a, 0, {{1, 0, 0}});
    EXPECT_EQ(outside.verdict, Verdict::wrong);
    // products holds (A - λI)v for a vector outside the space. For (1, 0, 0) that is the first
    // column of A - 2I: (0, 1, 4).
    EXPECT_EQ(outside.products, (std::vector<Vector>{{0, 1, 4}}));
    EXPECT_EQ(present::eigenCheckText({.eigenvectors = {outside}}, a),
              "Your eigenvectors for λ = 2: (1, 0, 0): wrong.\n"
              "  (1, 0, 0) is no eigenvector for λ = 2: (A - 2I)(1, 0, 0) = (0, 1, 4), not 0.\n"
              "  They span 0 of the 1 dimension of the eigenspace: (4, -4, 1) is in it but not "
              "in their span.\n");
    // The zero vector satisfies (A - λI)v = 0 but is no eigenvector by definition. It makes the
    // answer wrong even though (4, -4, 1) spans the space on its own, and zero lists its position,
    // 0.
    const EigenvectorCheck zero = vectorsOf(a, 0, {{0, 0, 0}, {4, -4, 1}});
    EXPECT_EQ(zero.verdict, Verdict::wrong);
    EXPECT_EQ(zero.zero, (std::vector<std::size_t>{0}));
}

TEST(EigenvectorCheck, ATwoDimensionalSpaceNeedsTwoIndependentVectors) {
    const Matrix a = matrixOf({{"2", "0", "0"}, {"0", "2", "0"}, {"0", "0", "5"}});
    EXPECT_EQ(vectorsOf(a, 0, {{1, 1, 0}, {1, -1, 0}}).verdict, Verdict::right);
    // A dependent third vector does no harm: it lies in the space, and the first two already span
    // it.
    EXPECT_EQ(vectorsOf(a, 0, {{1, 1, 0}, {1, -1, 0}, {3, 0, 0}}).verdict, Verdict::right);
    // Both vectors lie in the space, but the second is twice the first, so the rank is 1 of 2.
    // notSpanned gives a vector of the space that they can't reach.
    const EigenvectorCheck short_ = vectorsOf(a, 0, {{1, 1, 0}, {2, 2, 0}});
    EXPECT_EQ(short_.verdict, Verdict::wrong);
    EXPECT_EQ(short_.rank, 1);
    EXPECT_EQ(short_.dimension, 2);
    EXPECT_EQ(short_.notSpanned, (Vector{1, 0, 0}));
}

TEST(EigenCheck, IsWrongWhenAnyAnswerIs) {
    const Matrix a = triangular();
    const Eigen e = eigenOf(a);
    EigenAnswers answers;
    answers.polynomial = characteristicPolynomial(a);
    answers.eigenvalues = typedList({"2", "3", "6"});
    // One slot for each eigenspace, in order of the eigenvalues 2, 3, 6. nullopt leaves λ = 3
    // unanswered: it gets no record, hence the 2 below, and doesn't make the check wrong.
    answers.eigenvectors = {std::vector<Vector>{{4, -4, 1}}, std::nullopt,
                            std::vector<Vector>{{0, 0, 1}}};
    const EigenCheck right = checkEigen(a, e, answers);
    EXPECT_FALSE(right.anyWrong());
    EXPECT_EQ(right.eigenvectors.size(), 2U);
    // (0, 1, 0) is no eigenvector for λ = 6, since (A - 6I)(0, 1, 0) = (0, -3, 5). The other
    // answers stay right, so this one alone must turn anyWrong() true.
    answers.eigenvectors[2] = std::vector<Vector>{{0, 1, 0}};
    EXPECT_TRUE(checkEigen(a, e, answers).anyWrong());
}

}  // namespace
}  // namespace eigen_cases
}  // namespace exact
