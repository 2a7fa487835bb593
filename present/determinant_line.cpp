// The determinant's line in both modes.
#include "present/determinant_line.hpp"

#include "present/fixed.hpp"

namespace present {

std::string determinantLine(float d) {
    return "\ndeterm=" + fixed(static_cast<double>(d), 0, 3) + "\n";
}

std::string determinantLine(const exact::Rational& d) {
    return "\ndeterm=" + exact::text(d) + "\n";
}

}  // namespace present
