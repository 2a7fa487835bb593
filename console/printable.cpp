// Quoting typed text for a message: unprintable bytes as \xHH, the minus sign U+2212 kept.
#include "console/printable.hpp"

#include "console/number_lex.hpp"

namespace console {

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (text.substr(i).starts_with(lex::kMinusSign)) {
            out += lex::kMinusSign;
            i += lex::kMinusSign.size() - 1;
        } else if (byte >= 0x20 && byte <= 0x7e) {
            out += text[i];
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

}  // namespace console
