// --check with --eigen in both programs: the characteristic polynomial, the eigenvalues and the
// eigenvectors asked after the echo and checked after the results, at a terminal and from a pipe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e::eigencheck {
namespace {

// det(A - λI) = -λ^3 + 2λ^2 + 13λ + 10 = -(λ + 2)(λ + 1)(λ - 5); no entry of
// row 1 is 0, so a flipped term changes the polynomial.
constexpr std::string_view kPolynomialPrompt =
    "Your characteristic polynomial det(A - λI) (Enter alone to skip): ";
constexpr std::string_view kEigenvaluePrompt =
    "Your eigenvalues, each as often as its multiplicity (Enter alone to skip): ";
std::string vectorPrompt(std::string_view value) {
    return "Your eigenvectors for λ = " + std::string{value} +
           " (one a line; Enter alone when done): ";
}

const std::string kResults =
    "Characteristic polynomial: det(A - λI) = -λ^3 + 2λ^2 + 13λ + 10\n"
    "\n"
    "Eigenvalues, the roots of the characteristic polynomial:\n"
    "  λ = -2, multiplicity 1\n"
    "  λ = -1, multiplicity 1\n"
    "  λ = 5, multiplicity 1\n"
    "\n"
    "Eigenvectors, a basis of the null space of A - λI for each rational eigenvalue:\n"
    "  λ = -2: (-3, 2, 9)\n"
    "  λ = -1: (-1, 1, 1)\n"
    "  λ = 5: (2, 1, 1)\n";

// A sign slip in the third term along row 1, the eigenvalues right in
// another order, one eigenvector a multiple of the basis, one skipped, one
// wrong: the slip is named, the results come first, the status is 3.
TEST(DetermEigenCheck, ASignSlipNamedAtATerminal) {
    PtySession session{Program::determ, {.arguments = {"--eigen", "--check"}}};
    ASSERT_TRUE(play(
        session,
        {line(kOrderPrompt, "3\n"), line("1, 1: ", "3 3 1\n"), line("2, 1: ", "2 1 0\n"),
         line("3, 1: ", "2 3 -2\n"), line(kPolynomialPrompt, "-λ^3 + 2λ^2 + 9λ + 2\n"),
         line(kEigenvaluePrompt, "5, -1, -2\n"), line(vectorPrompt("-2"), "(3, -6/3, -9)\n"),
         line(vectorPrompt("-2"), "\n"), line(vectorPrompt("-1"), "\n"),
         line(vectorPrompt("5"), "1 1 1\n"), line(vectorPrompt("5"), "\n"), key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(3));
    const std::string t = session.transcript();
    const std::size_t results = t.find(kResults);
    const std::size_t check = t.find(
        "\n"
        "Your characteristic polynomial -λ^3 + 2λ^2 + 9λ + 2: wrong, it is -λ^3 + 2λ^2 + 13λ + "
        "10.\n"
        "  Slip: your polynomial is what det(A - λI) along row 1 gives with the term 1*C(1,3) "
        "taken with the other sign.\n"
        "\n"
        "Your eigenvalues 5, -1, -2: right.\n"
        "\n"
        "Your eigenvectors for λ = -2: (3, -2, -9): right.\n"
        "\n"
        "Your eigenvectors for λ = 5: (1, 1, 1): wrong.\n"
        "  (1, 1, 1) is no eigenvector for λ = 5: (A - 5I)(1, 1, 1) = (2, -2, -2), not 0.\n"
        "  They span 0 of the 1 dimension of the eigenspace: (2, 1, 1) is in it but not in "
        "their span.\n"
        "Calculate another(Y/N)?\n");
    ASSERT_NE(results, std::string::npos) << escaped(t, true);
    ASSERT_NE(check, std::string::npos) << escaped(t, true);
    EXPECT_LT(results, check);
}

// From a pipe, each program: every answer right, the polynomial in the
// form det(λI - A) with another letter; status 0.
TEST(EigenCheckFromAPipe, RightAnswersInEitherFormAreRight) {
    for (const Program program : {Program::kavrel, Program::determ}) {
        SCOPED_TRACE(nameOf(program));
        e2e::Setup setup =
            withoutTerminal(Input::file,
                            "3\n3 3 1\n2 1 0\n2 3 -2\nt^3 - 2t^2 - 13t - 10\n-2 -1 5\n-3 2 9\n\n"
                            "\n(2, 1, 1) (4, 2, 2)\n\n");
        setup.arguments = {"-E", "-c"};
        PtySession session{program, setup};
        ASSERT_TRUE(session.finish());
        EXPECT_EQ(session.exit(), Exit::withStatus(0));
        EXPECT_EQ(session.errors(), "");
        const std::string& out = session.output();
        EXPECT_NE(out.find(kResults), std::string::npos) << out;
        EXPECT_NE(out.find(kResults +
                           "\n"
                           "Your characteristic polynomial λ^3 - 2λ^2 - 13λ - 10: right, as "
                           "det(λI - A), which is (-1)^3*det(A - λI); either is the characteristic "
                           "polynomial.\n"
                           "\n"
                           "Your eigenvalues -2, -1, 5: right.\n"
                           "\n"
                           "Your eigenvectors for λ = -2: (-3, 2, 9): right.\n"
                           "\n"
                           "Your eigenvectors for λ = 5: (2, 1, 1), (4, 2, 2): right.\n"),
                  std::string::npos)
            << out;
    }
}

// A line refused is said with its reason and asked again; nothing typed
// before it is lost.
TEST(KavrelEigenCheck, ARefusedLineIsAskedAgain) {
    PtySession session{Program::kavrel, {.arguments = {"--eigen", "--check"}}};
    ASSERT_TRUE(
        play(session,
             {line(kOrderPrompt, "2\n"), line("1, 1: ", "2 0\n"), line("2, 1: ", "0 3\n"),
              line(kPolynomialPrompt, "x^2 - 5x + 1/2x\n"),
              line("Not a polynomial: x^2 - 5x + 1/2x\n"
                   "1/2x reads two ways: write (1/2)x for a half of x, or x/2.\n" +
                       std::string{kPolynomialPrompt},
                   "x^2 - 5x + 6\n"),
              line(kEigenvaluePrompt, "2 three\n"), line("Not a number: three\n", ""),
              line(kEigenvaluePrompt, "2 3\n"), line(vectorPrompt("2"), "1 0 0\n"),
              line("3 numbers in (1 0 0).\n", ""), line(vectorPrompt("2"), "1 0\n"),
              line(vectorPrompt("2"), "\n"), line(vectorPrompt("3"), "\n"), key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    const std::string t = session.transcript();
    EXPECT_NE(t.find("Your characteristic polynomial λ^2 - 5λ + 6: right.\n\n"
                     "Your eigenvalues 2, 3: right.\n\n"
                     "Your eigenvectors for λ = 2: (1, 0): right.\n"),
              std::string::npos)
        << escaped(t, true);
}

// The input ends inside the eigenvectors: "input ended", status 1, and
// nothing is judged.
TEST(EigenCheckEnd, InputEndedInsideTheEigenvectorsJudgesNothing) {
    for (const Program program : {Program::kavrel, Program::determ}) {
        SCOPED_TRACE(nameOf(program));
        e2e::Setup setup = withoutTerminal(Input::file, "2\n2 0\n0 3\nx^2-5x+6\n2 3\n1 0\n");
        setup.arguments = {"--eigen", "--check"};
        PtySession session{program, setup};
        ASSERT_TRUE(session.finish());
        EXPECT_EQ(session.exit(), Exit::withStatus(1));
        EXPECT_EQ(session.errors(), std::string{nameOf(program)} + ": input ended\n");
        EXPECT_EQ(session.output().find("Characteristic polynomial: det"), std::string::npos);
        EXPECT_EQ(session.output().find(": right."), std::string::npos);
    }
}

}  // namespace
}  // namespace e2e::eigencheck
