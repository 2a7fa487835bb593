// Every message the programs write to standard error, in one place.
#pragma once

#include <string_view>

namespace console::message {

inline constexpr std::string_view kNotNumber = "Not a number: ";
inline constexpr std::string_view kOutOfRange = "Out of range: ";
inline constexpr std::string_view kNotFinite = "Not a finite number: ";
inline constexpr std::string_view kDivisionByZero = "Division by zero: ";
inline constexpr std::string_view kCommaAfterNumber =
    "Numbers are separated by blanks, not commas: ";
// The refusals of a word with a variable in it.
inline constexpr std::string_view kReadTwoWays =
    "Read two ways, as (a/b)x or as a/(bx); write (a/b)x or ax/b: ";
inline constexpr std::string_view kNumberAfterLetter =
    "A number after a letter; a power is written x^2: ";
inline constexpr std::string_view kNotPower = "A power is a whole number after ^, as in x^2: ";
inline constexpr std::string_view kTwoLetters = "Two letters together; a variable is one letter: ";
inline constexpr std::string_view kSecondVariable =
    "A second letter; the matrix's variable is the first one typed: ";
// The working asked for a matrix with a variable that it does not take.
inline constexpr std::string_view kRowsTakeNoVariable =
    "--steps=rows takes no variable, since row operations would divide by polynomials: the "
    "results follow without working.";
inline constexpr std::string_view kSarrusTakesNoVariable =
    "--steps=sarrus is for numbers: the working with a variable is by cofactors.";
inline constexpr std::string_view kNotPositiveInteger = "Not a whole number of at least 1: ";
inline constexpr std::string_view kInputEnded = "input ended";             // after "PROGRAM: "
inline constexpr std::string_view kCannotRead = "cannot read input: ";     // after "PROGRAM: "
inline constexpr std::string_view kCannotWrite = "cannot write output: ";  // after "PROGRAM: "
inline constexpr std::string_view kNoMemoryMatrix = "Not enough memory for a matrix of order ";
inline constexpr std::string_view kNoMemoryCompute = "Not enough memory to compute order ";
// After it, "row 5 of a matrix of order 3": the line --along names.
inline constexpr std::string_view kAlongBeyond = "--along names a line beyond the order: ";

// A row or column operation refused: the reason, the line as typed after it,
// and on the next line what was expected. "row" or "column" follows the
// line the operation names.
inline constexpr std::string_view kNotOperation = "Not a row operation: ";
inline constexpr std::string_view kOperationForms =
    "Write one as R2 <- R2 - 3R1, R1 <-> R2, swap R1 R2 or R2 <- R2/2.";
inline constexpr std::string_view kOperationFormsWithColumns =
    "Write one as R2 <- R2 - 3R1, R1 <-> R2, swap R1 R2 or R2 <- R2/2, or the same with C1, C2, "
    "... "
    "for columns.";
inline constexpr std::string_view kOperationTooLong = "Too long for a row operation: ";
inline constexpr std::string_view kNoSuchLine = "No such ";  // "row 5 in a matrix of order 3: "
inline constexpr std::string_view kNumberLines = "Number them from 1 to the order.";
inline constexpr std::string_view kMixedLines = "Rows and columns mixed: ";
inline constexpr std::string_view kOneKindOfLine =
    "An operation acts on rows alone or on columns alone.";
inline constexpr std::string_view kNoColumnOperations =
    "Column operations do not apply to [A | I]: ";
inline constexpr std::string_view kUseRowOperations =
    "The inverse is reached by row operations alone, such as R1 <-> R2.";
inline constexpr std::string_view kTwoOtherLines = "More than one other line added: ";
inline constexpr std::string_view kOneLineAtATime =
    "Add a multiple of one line at a time, in two operations.";
inline constexpr std::string_view kLineNotKept = "The line replaced is not kept: ";
inline constexpr std::string_view kKeepTheLine =
    "Keep a multiple of it other than 0, as in R2 <- R2 + 3R1, or exchange lines with R1 <-> R2.";
inline constexpr std::string_view kSameLineExchanged = "A line exchanged with itself: ";
inline constexpr std::string_view kTwoLines = "Name two different lines, as in R1 <-> R2.";
inline constexpr std::string_view kChangesNothing = "An operation that changes nothing: ";
inline constexpr std::string_view kChangeSomething =
    "Scale by a number other than 1, add a multiple of another line, or exchange two.";
// After a number read's own message and the word: " in " and the line.
inline constexpr std::string_view kCoefficientIn = " in ";
inline constexpr std::string_view kCoefficientForms =
    "A coefficient is a number such as 3, -1/2 or 0.5.";

// A characteristic polynomial, an eigenvalue list or an eigenvector refused:
// the first line quotes the line typed, the second says why.
inline constexpr std::string_view kNotPolynomial = "Not a polynomial: ";
inline constexpr std::string_view kPolynomialForms =
    "Write it as people do, such as -x^3 + 6x^2 - 11x + 6, 6 - 11t + 6t^2 - t^3 or (2-x)(3-x).";
inline constexpr std::string_view kTwoLettersInLine = "Two letters in one polynomial: ";
inline constexpr std::string_view kReadsTwoWays =
    " reads two ways: write (1/2)x for a half of x, or x/2.";
inline constexpr std::string_view kNumberAfterLetterInLine =
    " has a number right after a letter or a bracket: write 2x or x^2.";
inline constexpr std::string_view kDividedByPolynomial =
    "Only numbers divide: a polynomial is no divisor.";
inline constexpr std::string_view kPolynomialTooLarge =
    "Beyond the degree or the size this reads (degree 1000, 1000 digits, 16 brackets deep).";
inline constexpr std::string_view kNotEigenvalues = "Not a list of eigenvalues: ";
inline constexpr std::string_view kEigenvalueForms =
    "Write numbers separated by blanks or commas, each repeated as often as it is a root, "
    "such as 2, 3, 3 or 0.5 -1.414.";
inline constexpr std::string_view kNotVector = "Not an eigenvector: ";
inline constexpr std::string_view kUnpairedBrackets = "Brackets that do not pair.";
// Around the order: "Write 3 numbers separated by blanks or commas, ..."
inline constexpr std::string_view kVectorFormsStart = "Write ";
inline constexpr std::string_view kVectorFormsEnd =
    " numbers separated by blanks or commas, in brackets or not; several vectors on one line "
    "each in brackets.";

}  // namespace console::message
