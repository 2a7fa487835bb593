// The multimodular engine's big-number steps on Boost.Multiprecision's cpp_int (exact/crt.hpp).
#include <cstdint>
#include <optional>

#include "exact/crt.hpp"

namespace exact::modular {

std::uint64_t residue(const Integer& x, std::uint64_t m) {
    Integer r = x % m;  // takes the sign of x
    if (r.sign() < 0) r += m;
    return r.convert_to<std::uint64_t>();
}

std::optional<std::int64_t> small(const Integer& x, std::int64_t bound) {
    if (x <= -bound || x >= bound) return std::nullopt;
    return x.convert_to<std::int64_t>();
}

void multiplyAdd(Integer& x, std::uint64_t factor, std::uint64_t addend) {
    x *= factor;
    x += addend;
}

}  // namespace exact::modular
