#include "present/fraction.hpp"
namespace present {
std::string intText(std::int32_t v) {
    return std::to_string(v);
}
std::string fractionText(double, std::int32_t) {
    return "n/a";
}
}  // namespace present
