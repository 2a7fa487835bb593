// Quoting typed text in messages, and the messages for the number reads' refusals.
#include "console/quote.hpp"

#include "console/messages.hpp"
#include "console/number_lex.hpp"

namespace console {

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed. Without the cast a byte such as 0xE2 could turn negative, fail
        // the range test below for the wrong reason and index kHex out of bounds.
        const auto byte = static_cast<unsigned char>(text[i]);
        // Tested before the byte ranges, because the bytes of the sign lie outside ASCII and would
        // be escaped one by one. A sign cut short does not match and is escaped that way.
        if (text.substr(i).starts_with(lex::kMinusSign)) {
            out += lex::kMinusSign;
            // One less than the sign's length, since the loop's own ++i steps over the last byte.
            i += lex::kMinusSign.size() - 1;
        } else if (byte >= 0x20 && byte <= 0x7e) {
            out += text[i];
        } else {
            out += "\\x";
            // High half first, always two digits: byte 0x1b gives '1' then 'b', so "\x1b".
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

std::string_view messageFor(ReadStatus status) {
    // There is no default label, so a compiler that checks switches over enums can point out a
    // status added without a message.
    switch (status) {
        case ReadStatus::outOfRange:
            return message::kOutOfRange;
        case ReadStatus::notFinite:
            return message::kNotFinite;
        case ReadStatus::divisionByZero:
            return message::kDivisionByZero;
        case ReadStatus::commaAfterNumber:
            return message::kCommaAfterNumber;
        case ReadStatus::notPositiveInteger:
            return message::kNotPositiveInteger;
        case ReadStatus::readTwoWays:
            return message::kReadTwoWays;
        case ReadStatus::numberAfterLetter:
            return message::kNumberAfterLetter;
        case ReadStatus::notPower:
            return message::kNotPower;
        case ReadStatus::twoLetters:
            return message::kTwoLetters;
        case ReadStatus::secondVariable:
            return message::kSecondVariable;
        case ReadStatus::notNumber:
        case ReadStatus::ok:     // no message is asked for a number read
        case ReadStatus::ended:  // reported as the end of the input instead
            return message::kNotNumber;
    }
    // Reached only by a value that matches no case above.
    return message::kNotNumber;
}

}  // namespace console
