// The reads of a person's eigen answers: a polynomial typed as people type it, a list of
// eigenvalues and a line of eigenvectors, each accepted form and each refusal with its message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/number_list.hpp"
#include "console/polynomial_line.hpp"
#include "tests/support/exact_support.hpp"

namespace console {
namespace {

using exact::test::poly;

// Values are compared exactly, so forms as different as "(1-x)(2-x)(3-x)" and "-x^3+6x^2-11x+6"
// can share one expected polynomial.
struct Accepted {
    std::string line;
    exact::Polynomial value;
    // The letter comes back as typed, case included, so "2 X" gives "X". It is empty only when the
    // line has no letter, as for "7"; "x^0 + .5 - 1.5" cancels to 0 and still reports "x".
    std::string letter;
};

TEST(PolynomialLine, ReadsTheFormsPeopleType) {
    // Coefficients run from the constant term up: 6 - 11x + 6x^2 - x^3, which is (1-x)(2-x)(3-x)
    // multiplied out.
    const exact::Polynomial cubic = poly({6, -11, 6, -1});
    const exact::Polynomial half{std::vector<exact::Rational>{0, exact::Rational{1, 2}}};
    const std::vector<Accepted> cases{
        {"-x^3+6x^2-11x+6", cubic, "x"},
        {"-λ^3 + 6λ^2 - 11λ + 6", cubic, "λ"},
        {"6 - 11t + 6t^2 - t^3", cubic, "t"},
        {"(1-x)(2-x)(3-x)", cubic, "x"},
        {"\u2212x\u00b3 + 6x\u00b2 \u2212 11x + 6", cubic, "x"},
        {"-(x - 1)^2", poly({-1, 2, -1}), "x"},
        {"(1/2)x", half, "x"},
        {"x/2", half, "x"},
        {"0.5 x", half, "x"},
        {"3*x\u00b7x", poly({0, 0, 3}), "x"},
        {"2 X", poly({0, 2}), "X"},
        {"x^0 + .5 - 1.5", poly({0}), "x"},
        {"7", poly({7}), ""},
    };
    for (const Accepted& c : cases) {
        const PolynomialLine read = readPolynomialLine(c.line);
        // This must stop the test on a refusal, because the next line dereferences the polynomial.
        ASSERT_TRUE(read.polynomial) << c.line << ": " << read.refusal;
        EXPECT_EQ(*read.polynomial, c.value) << c.line;
        EXPECT_EQ(read.letter, c.letter) << c.line;
    }
}

struct Refused {
    std::string line;
    std::string reason;  // the second line of the message
};

TEST(PolynomialLine, RefusesWithTheLineQuotedAndTheReason) {
    const std::string forms =
        "Write it as people do, such as -x^3 + 6x^2 - 11x + 6, 6 - 11t + 6t^2 - t^3 or "
        "(2-x)(3-x).";
    // The degree limit holds for the product too: (x+1)^600 (x-1)^600 has two factors within 1000,
    // but their product has degree 1200.
    const std::string large =
        "Beyond the degree or the size this reads (degree 1000, 1000 digits, 16 brackets deep).";
    // Appended: GCC 12 warns falsely (-Warray-bounds) of a temporary + "x".
    std::string deep(kBracketDepthLimit + 1, '(');
    // The brackets pair and hold a valid x, so the depth, one past the limit, is the only ground
    // for refusal.
    deep += 'x';
    deep.append(kBracketDepthLimit + 1, ')');
    // A reason names just the piece at fault: "x^2 + 1/2x" is refused for 1/2x, while the first
    // line of the message still quotes the whole input.
    const std::vector<Refused> cases{
        {"1/2x", "1/2x reads two ways: write (1/2)x for a half of x, or x/2."},
        {"x^2 + 1/2x", "1/2x reads two ways: write (1/2)x for a half of x, or x/2."},
        {"2x3", "2x3 has a number right after a letter or a bracket: write 2x or x^2."},
        {"x + t", "Two letters in one polynomial: x and t."},
        {"λ + μ", "Two letters in one polynomial: λ and μ."},
        {"x/(x+1)", "Only numbers divide: a polynomial is no divisor."},
        {"x/0", "Division by zero: x/0"},
        {"x^", forms},
        {"x^2 +", forms},
        {"(x - 1", forms},
        {"x = 2", forms},
        {"x^1001", large},
        {"(x+1)^600 (x-1)^600", large},
        {deep, large},
    };
    for (const Refused& c : cases) {
        const PolynomialLine read = readPolynomialLine(c.line);
        EXPECT_FALSE(read.polynomial) << c.line;
        // The whole message is compared, so a change of wording in the reader must be made here
        // too. Letters such as λ are quoted here as typed, unlike in the eigenvalue list below,
        // which shows their bytes as escapes.
        EXPECT_EQ(read.refusal, "Not a polynomial: " + c.line + "\n" + c.reason) << c.line;
    }
}

// The Esc byte comes back as the four characters \x1b, so a terminal showing the message does not
// act on the sequence.
TEST(PolynomialLine, QuotesControlBytesAsEscapes) {
    EXPECT_EQ(readPolynomialLine("x\x1b[2J").refusal,
              "Not a polynomial: x\\x1b[2J\n" + std::string{"Write it as people do, such as -x^3 + "
                                                            "6x^2 - 11x + 6, 6 - 11t + 6t^2 - t^3 "
                                                            "or (2-x)(3-x)."});
}

TEST(EigenvalueList, TakesBlanksAndCommasAndKeepsTheDecimalsTyped) {
    // A comma, a comma with a blank and two blanks each count as one separator, and the repeated 3
    // stays twice in the list.
    const NumberList read = readEigenvalueList("2, 3,3  0.50 -1.414 1/3");
    ASSERT_TRUE(read.numbers) << read.refusal;
    std::vector<std::string> values;
    std::vector<int> decimals;
    for (const DecimalWord& w : *read.numbers) {
        values.push_back(exact::text(w.value));
        // Here -1 stands for a word without a count of decimals, such as 2 or 1/3. The count
        // follows the typing and not the value: 0.50 gives 2 although it reduces to 1/2.
        decimals.push_back(w.decimals.value_or(-1));
    }
    EXPECT_EQ(values, (std::vector<std::string>{"2", "3", "3", "1/2", "-707/500", "1/3"}));
    EXPECT_EQ(decimals, (std::vector<int>{-1, -1, -1, 2, 3, -1}));
}

TEST(EigenvalueList, RefusesAWordWithTheExactReadsMessage) {
    EXPECT_EQ(readEigenvalueList("2 λ=3").refusal,
              "Not a list of eigenvalues: 2 \\xce\\xbb=3\nNot a number: \\xce\\xbb=3\n"
              "Write numbers separated by blanks or commas, each repeated as often as it is a "
              "root, such as 2, 3, 3 or 0.5 -1.414.");
    // Division by zero is refused as well; only the absence of a list is checked, not the wording.
    EXPECT_FALSE(readEigenvalueList("1/0").numbers);
}

TEST(VectorLine, ReadsOneVectorOrSeveralInBrackets) {
    using exact::Rational;
    using V = std::vector<std::vector<Rational>>;
    // The 3 passed with each line below is the count of numbers a vector must have.
    const V one{{1, 0, -2}};
    EXPECT_EQ(readVectorLine("1 0 -2", 3).vectors, one);
    EXPECT_EQ(readVectorLine("1, 0, -2", 3).vectors, one);
    EXPECT_EQ(readVectorLine("(1, 0, -2)", 3).vectors, one);
    // Each pair of brackets makes one vector, and a comma after the last bracket is allowed.
    EXPECT_EQ(readVectorLine("(1,0,0) (0, 1/2, 0),", 3).vectors,
              (V{{1, 0, 0}, {0, Rational{1, 2}, 0}}));
}

TEST(VectorLine, RefusesAWrongCountOrUnpairedBrackets) {
    const std::string forms =
        "Write 3 numbers separated by blanks or commas, in brackets or not; several vectors on "
        "one line each in brackets.";
    EXPECT_EQ(readVectorLine("1 2", 3).refusal,
              "Not an eigenvector: 1 2\n2 numbers in (1 2).\n" + forms);
    // The count is checked for each vector, so only the short one is named.
    EXPECT_EQ(readVectorLine("(1 0 0) (1 2)", 3).refusal,
              "Not an eigenvector: (1 0 0) (1 2)\n2 numbers in (1 2).\n" + forms);
    EXPECT_EQ(readVectorLine("(1, 0, 0", 3).refusal,
              "Not an eigenvector: (1, 0, 0\nBrackets that do not pair.\n" + forms);
    // A number outside the brackets, once brackets are used, is reported as a pairing fault and
    // not as a second vector.
    EXPECT_EQ(readVectorLine("(1 0 0) 5", 3).refusal,
              "Not an eigenvector: (1 0 0) 5\nBrackets that do not pair.\n" + forms);
    EXPECT_EQ(readVectorLine("1 x 0", 3).refusal,
              "Not an eigenvector: 1 x 0\nNot a number: x\n" + forms);
}

}  // namespace
}  // namespace console
