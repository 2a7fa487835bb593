// Reading a line of numbers: the eigenvalues a person lists, and the eigenvectors they write, one
// vector a line or several in brackets ("(1, 0, -2) (0, 1, 1)").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/exact_read.hpp"
#include "exact/number.hpp"

namespace console {

// Numbers, each a word as the exact read takes it (with the decimals of a
// plain decimal, to judge a rounding), separated by blanks or commas; or
// the refusal: a first line that quotes the line, then the exact read's
// message for the word refused and what was expected.
struct NumberList {
    std::optional<std::vector<DecimalWord>> numbers;
    std::string refusal;
};
[[nodiscard]] NumberList readEigenvalueList(std::string_view line);

// Vectors of `order` numbers each: the whole line one vector ("1 0 -2",
// "1, 0, -2", "(1, 0, -2)"), or several each in brackets; or the refusal
// as above, which says how many numbers a vector has.
struct VectorList {
    std::optional<std::vector<std::vector<exact::Rational>>> vectors;
    std::string refusal;
};
[[nodiscard]] VectorList readVectorLine(std::string_view line, int order);

}  // namespace console
