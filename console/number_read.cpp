// scanf-style "%d" and "%f" reads: the longest prefix that forms a number, in bounded memory.
#include "console/number_read.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "console/number_lex.hpp"
#include "console/significand.hpp"

namespace console {
namespace {

using lex::Start;
using lex::Taker;

template <class T>
NumberRead<T> notNumber(Input& in) {
    // The word is only peeked at, so it is still in the input afterwards and the caller decides
    // how to get past it.
    return {ReadStatus::notNumber, T{}, lex::offendingWord(in)};
}

NumberRead<float> converted(const std::string& compact, Taker&& taker) {
    // The value comes from the compact text, while the taker holds the number as typed for
    // messages. A value too large becomes infinity in strtof and is reported as notFinite.
    const float value = std::strtof(compact.c_str(), nullptr);
    if (!std::isfinite(value)) return {ReadStatus::notFinite, 0.0f, std::move(taker).text()};
    return {ReadStatus::ok, value, std::move(taker).text()};
}

}  // namespace

NumberRead<int> scanInt(Input& in) {
    lex::skipBlanks(in);
    if (in.peek() == Input::kEnd) return {ReadStatus::ended, {}, {}};
    // Looks past the sign without taking it, so a lone "-" stays whole for the offending word.
    if (!lex::isDigit(in.peek(lex::signLength(in)))) return notNumber<int>(in);
    Taker taker{in};
    const bool negative = taker.takeSign();
    // The negative side reaches one further, so -2147483648 is accepted and 2147483648 is not.
    const std::int64_t limit = negative ? 2147483648 : 2147483647;
    // Saturates just past the limit, so a number of any length fits.
    std::int64_t magnitude = 0;
    while (lex::isDigit(taker.peek())) {
        // Capping at limit + 1 keeps the product far inside 64 bits while still marking the number
        // as too large; the remaining digits are consumed all the same.
        magnitude = std::min(magnitude * 10 + (taker.peek() - '0'), limit + 1);
        taker.take();
    }
    if (magnitude > limit) return {ReadStatus::outOfRange, 0, std::move(taker).text()};
    return {ReadStatus::ok, static_cast<int>(negative ? -magnitude : magnitude),
            std::move(taker).text()};
}

NumberRead<float> scanFloat(Input& in) {
    const Start start = lex::numberStart(in);
    switch (start.kind) {
        case Start::ended:
            return {ReadStatus::ended, {}, {}};
        case Start::notNumber:
            return notNumber<float>(in);
        case Start::nonFinite:
            return {ReadStatus::notFinite, 0.0f, lex::takeNonFinite(in, start.sign)};
        case Start::decimal:
        case Start::hex:
            break;
    }
    const int base = start.kind == Start::hex ? 16 : 10;
    Taker taker{in};
    // The sign has to go first, because takeUnsigned expects to stand on the digits or on "0x".
    const bool negative = taker.takeSign();
    Significand significand{base};
    lex::takeUnsigned(taker, base, significand, kExponentLimit);
    return converted(significand.text(negative), std::move(taker));
}

void dropLine(Input& in) {
    for (int c = in.peek(); c != Input::kEnd; c = in.peek()) {
        in.consume();
        if (c == '\n') return;
    }
}

}  // namespace console
