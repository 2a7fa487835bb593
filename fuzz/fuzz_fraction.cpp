// Fuzz target: fraction texts of arbitrary doubles and denominators.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "present/fraction.hpp"

namespace {

// "n/a", an integer, or numerator/denominator with 0 < denominator <= limit,
// as close to the value as the tolerance allows.
void checkText(const std::string& text, double value, std::int32_t limit) {
    if (text == "n/a") return;
    char* end = nullptr;
    const long long p = std::strtoll(text.c_str(), &end, 10);
    long long q = 1;
    if (*end == '/') q = std::strtoll(end + 1, &end, 10);
    if (*end != '\0' || q < 1 || q > limit) std::abort();
    const double distance = std::fabs(static_cast<double>(p) / static_cast<double>(q) - value);
    if (!(distance < 0.00005 / static_cast<double>(q) * 1.0001 + 1e-9 * std::fabs(value))) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double) + sizeof(std::int32_t)) return 0;
    double value = 0;
    std::int32_t limit = 0;
    std::memcpy(&value, data, sizeof value);
    std::memcpy(&limit, data + sizeof value, sizeof limit);
    // Every denominator is a step of the search: keep a run short, but still
    // try the negative, zero and largest ones.
    if (limit > 20000 && limit != INT32_MAX) limit = limit % 20001;
    const bool quick = limit == INT32_MAX;
    if (quick && !(std::fabs(value - std::round(value)) < 0.00005)) return 0;
    checkText(present::fractionText(value, limit), value, limit);
    return 0;
}
