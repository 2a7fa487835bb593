// The determinant of a 3x3 matrix by Sarrus's rule as text, drawn as courses draw it.
#include <string>

#include "present/steps_layout.hpp"
#include "present/steps_text.hpp"

namespace present {
namespace {

// "1*5*10", which the band may break before a "*", the rest under `indent`.
void appendDiagonal(Band& band, const exact::SarrusProduct& p, std::size_t indent) {
    for (const exact::Rational& f : p.factors) {
        // Compares addresses, not values: in 2*2*5 the second factor equals the first and would
        // lose its "*". The loop must therefore go by reference.
        if (&f != &p.factors.front()) {
            band.breakable(indent, true);
            band.text("*");
        }
        band.text(factorText(f));
    }
}

// "  det = " and the six terms with their signs, or their values, then `end`.
template <class Write>
void appendSum(std::string& out, const exact::SarrusSteps& steps, std::string_view start,
               std::string_view end, std::size_t width, Write write) {
    Band band;
    band.text(start);
    for (const exact::SarrusProduct& p : steps.products) {
        // Again by address, as two products can be alike. Later terms may break before their sign,
        // with the rest under column 8; the first has no operator, so a negative one gets a bare
        // "-".
        if (&p != &steps.products.front()) {
            band.breakable(8);
            band.text(p.negative ? " - " : " + ");
        } else if (p.negative) {
            band.text("-");
        }
        // The caller's function writes the term without the product's sign, which is already out:
        // the factors in one line, the value in the other.
        write(band, p);
    }
    if (!end.empty()) {
        band.breakable(6);
        band.text(end);
    }
    band.appendTo(out, width);
}

}  // namespace

std::string sarrusStepsText(const exact::SarrusSteps& steps, std::size_t width) {
    std::string out = wrapped(
        "Determinant by Sarrus's rule, the first two columns written again to the right:", 0,
        width);
    exact::Block drawn{3, 5};
    // Columns 4 and 5 wrap round to 1 and 2: j = 4 gives 3 % 3 + 1 = 1, and j = 5 gives 4 % 3 + 1
    // = 2.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 5; ++j) drawn(i, j) = steps.matrix(i, (j - 1) % 3 + 1);
    // Two columns are kept for the indent. A width of 2 or less is passed on as it is, since
    // subtracting from 0 or 1 would wrap round to a huge unsigned number.
    for (const std::string& row : blockRows(drawn, 3, width > 2 ? width - 2 : width))
        out += "  " + row + "\n";
    out += wrapped("The products down to the right are added, those up to the right subtracted:", 2,
                   width);
    // Both starts are eight characters long, so the equals signs of the two sums stand under each
    // other and the break indent of 8 meets the first term. The determinant closes only the second
    // sum.
    appendSum(out, steps, "  det = ", {}, width,
              [](Band& band, const exact::SarrusProduct& p) { appendDiagonal(band, p, 8); });
    appendSum(out, steps, "      = ", " = " + exact::text(steps.determinant), width,
              [](Band& band, const exact::SarrusProduct& p) { band.text(factorText(p.value)); });
    return out;
}

std::string sarrusElsewhereText(int order, std::size_t width) {
    return wrapped("Sarrus's rule is for 3x3 determinants only; this matrix is of order " +
                       std::to_string(order) + ", so the working by cofactors follows.",
                   0, width);
}

}  // namespace present
