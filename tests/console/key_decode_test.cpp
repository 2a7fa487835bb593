// The key decoder: every cursor, editing and function key, Esc, Alt+key, UTF-8, partial sequences.
#include "console/key_decode.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/terminal.hpp"

namespace console {
namespace {

// Decodes one key from bytes; a byte past the end stands for a timeout.
struct Fed {
    DecodedKey key;
    std::size_t consumed;
};

Fed decodeBytes(const std::string& bytes) {
    std::size_t at = 1;
    const NextByte next = [&](int timeoutMs) {
        EXPECT_EQ(timeoutMs, kSequenceTimeoutMs);
        return at < bytes.size() ? static_cast<unsigned char>(bytes[at++]) : kNoByte;
    };
    const DecodedKey key = decodeKey(static_cast<unsigned char>(bytes[0]), next);
    return {key, at};
}

// The bytes of a key case: `head`, then `fill` `count` times, then `tail`.
// A run of a million bytes is made when its test runs, not when the cases
// are listed, so that every process of this program, which runs one test
// each under ctest, does not copy megabytes about first.
struct Bytes {
    std::string head;
    char fill = 0;
    std::size_t count = 0;
    std::string tail;

    // Implicit, so that a case's plain bytes are written as they are.
    Bytes(std::string bytes) : head{std::move(bytes)} {}
    Bytes(const char* bytes) : head{bytes} {}
    Bytes(std::string head, char fill, std::size_t count, std::string tail)
        : head{std::move(head)}, fill{fill}, count{count}, tail{std::move(tail)} {}

    [[nodiscard]] std::string whole() const { return head + std::string(count, fill) + tail; }
};

struct KeyCase {
    const char* name;
    Bytes bytes;
    int code;
    std::optional<int> extended;
    std::optional<int> unread = std::nullopt;
    std::size_t consumed = 0;  // 0: every byte
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyDecodeTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyDecodeTest, GivesThePcCodes) {
    const KeyCase& c = GetParam();
    const std::string bytes = c.bytes.whole();
    const Fed fed = decodeBytes(bytes);
    EXPECT_EQ(fed.key.code, c.code);
    EXPECT_EQ(fed.key.extended, c.extended);
    EXPECT_EQ(fed.key.unread, c.unread);
    EXPECT_EQ(fed.consumed, c.consumed == 0 ? bytes.size() : c.consumed);
}

KeyCase ext(const char* name, Bytes bytes, int code) {
    return {name, std::move(bytes), 0, code};
}
KeyCase plain(const char* name, Bytes bytes, int code) {
    return {name, std::move(bytes), code, std::nullopt};
}
KeyCase zero(const char* name, Bytes bytes) {
    return {name, std::move(bytes), 0, std::nullopt};
}

using namespace key;

INSTANTIATE_TEST_SUITE_P(Characters, KeyDecodeTest,
                         testing::Values(plain("y", "y", 'y'), plain("N", "N", 'N'),
                                         plain("CtrlC", "\x03", 3), plain("Enter", "\n", '\n'),
                                         plain("Nul", std::string(1, '\0'), 0),
                                         plain("Delete127", "\x7f", 0x7f),
                                         plain("LoneEsc", "\x1b", 27)),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Csi, KeyDecodeTest,
    testing::Values(ext("Up", "\x1b[A", kUp), ext("Down", "\x1b[B", kDown),
                    ext("Right", "\x1b[C", kRight), ext("Left", "\x1b[D", kLeft),
                    ext("Home", "\x1b[H", kHome), ext("End", "\x1b[F", kEnd),
                    ext("Home1", "\x1b[1~", kHome), ext("Insert", "\x1b[2~", kInsert),
                    ext("Delete", "\x1b[3~", kDelete), ext("End4", "\x1b[4~", kEnd),
                    ext("PageUp", "\x1b[5~", kPageUp), ext("PageDown", "\x1b[6~", kPageDown),
                    ext("Home7", "\x1b[7~", kHome), ext("End8", "\x1b[8~", kEnd),
                    ext("F1", "\x1b[11~", 59), ext("F2", "\x1b[12~", 60), ext("F3", "\x1b[13~", 61),
                    ext("F4", "\x1b[14~", 62), ext("F5", "\x1b[15~", 63), ext("F6", "\x1b[17~", 64),
                    ext("F7", "\x1b[18~", 65), ext("F8", "\x1b[19~", 66), ext("F9", "\x1b[20~", 67),
                    ext("F10", "\x1b[21~", 68), ext("F11", "\x1b[23~", kF11),
                    ext("F12", "\x1b[24~", kF12), ext("CsiF1", "\x1b[P", 59),
                    ext("CsiF4", "\x1b[S", 62), ext("CtrlUp", "\x1b[1;5A", kUp),
                    ext("ShiftF1", "\x1b[1;2P", 59), ext("CtrlF5", "\x1b[15;5~", 63),
                    ext("AltDelete", "\x1b[3;3~", kDelete), ext("ShiftF12", "\x1b[24;2~", kF12)),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Ss3AndLinux, KeyDecodeTest,
    testing::Values(ext("Up", "\x1bOA", kUp), ext("Down", "\x1bOB", kDown),
                    ext("Right", "\x1bOC", kRight), ext("Left", "\x1bOD", kLeft),
                    ext("Home", "\x1bOH", kHome), ext("End", "\x1bOF", kEnd),
                    ext("F1", "\x1bOP", 59), ext("F2", "\x1bOQ", 60), ext("F3", "\x1bOR", 61),
                    ext("F4", "\x1bOS", 62), ext("LinuxF1", "\x1b[[A", 59),
                    ext("LinuxF2", "\x1b[[B", 60), ext("LinuxF3", "\x1b[[C", 61),
                    ext("LinuxF4", "\x1b[[D", 62), ext("LinuxF5", "\x1b[[E", 63)),
    [](const auto& info) { return std::string(info.param.name); });

// Sequences that are no key of ours, Alt+key and partial sequences: one 0,
// and never a letter, even where the sequence ends in one.
INSTANTIATE_TEST_SUITE_P(
    Unknown, KeyDecodeTest,
    testing::Values(zero("ShiftTab", "\x1b[Z"), zero("PasteStart", "\x1b[200~"),
                    zero("Tilde9", "\x1b[9~"), zero("Tilde25", "\x1b[25~"),
                    zero("Mouse", "\x1b[<0;10;5M"), zero("DeviceReport", "\x1b[?1;2c"),
                    zero("CsiY", "\x1b[y"), zero("CsiN", "\x1b[1n"),
                    zero("Ss3KeypadNine", "\x1bOy"), zero("Ss3n", "\x1bOn"), zero("AltY", "\x1bY"),
                    zero("Alty", "\x1by"), zero("AltN", "\x1bN"), zero("Altn", "\x1bn"),
                    zero("AltO", "\x1bO"), zero("AltBracket", "\x1b["), zero("AltEsc", "\x1b\x1b"),
                    zero("AltUp", "\x1b\x1b[A"), zero("AltUtf8", "\x1b\xc5\xb9"),
                    zero("PartialCsi", "\x1b[1;"), zero("PartialLinux", "\x1b[["),
                    zero("LongParameters", "\x1b[" + std::string(100, '1') + "~"),
                    KeyCase{"CsiCutByEsc", "\x1b[1\x1b", 0, std::nullopt, 0x1b},
                    KeyCase{"Ss3CutByDigit", "\x1bO5", 0, std::nullopt, '5'},
                    KeyCase{"LinuxCutByControl", "\x1b[[\x03", 0, std::nullopt, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A non-ASCII character is one key, its lead byte; these have code points
// whose low byte is Y, y, N or n.
INSTANTIATE_TEST_SUITE_P(
    Utf8, KeyDecodeTest,
    testing::Values(plain("ZAcute_U0179", "\xc5\xb9", 0xc5),
                    plain("RCaron_U0159", "\xc5\x99", 0xc5),
                    plain("OBreve_U014E", "\xc5\x8e", 0xc5), plain("URing_U016E", "\xc5\xae", 0xc5),
                    plain("SuperNine_U2079", "\xe2\x81\xb9", 0xe2),
                    plain("Emoji_U1F979", "\xf0\x9f\xa5\xb9", 0xf0),
                    plain("Truncated", "\xe2\x81", 0xe2), plain("LoneContinuation", "\xb9", 0xb9),
                    plain("NotALead", "\xff", 0xff),
                    KeyCase{"LeadThenLetter", "\xc5y", 0xc5, std::nullopt, 'y'},
                    KeyCase{"LeadThenEsc", "\xe2\x81\x1b", 0xe2, std::nullopt, 0x1b}),
    [](const auto& info) { return std::string(info.param.name); });

// Long runs as a paste or a stuck key sends them: each decodes as one key in
// constant stack (a decoder that recursed per byte overflowed its stack at
// about 60,000 Esc bytes) and takes exactly the bytes it says it takes.
INSTANTIATE_TEST_SUITE_P(
    LongRuns, KeyDecodeTest,
    testing::Values(
        zero("EscFlood", {"", '\x1b', 1'000'000, ""}),
        KeyCase{"EscFloodThenLetter",
                {"", '\x1b', 1'000'000, "nn"},
                0,
                std::nullopt,
                std::nullopt,
                1'000'001},
        KeyCase{"EscFloodThenCutUtf8", {"", '\x1b', 100'000, "\xc5y"}, 0, std::nullopt, 'y'},
        zero("EscFloodThenUp", {"", '\x1b', 100'000, "\x1b[A"}),
        zero("EndlessParameters", {"\x1b[", ';', 1'000'000, "~"}),
        KeyCase{"EndlessIntermediates", {"\x1b[", ' ', 1'000'000, "\x80"}, 0, std::nullopt, 0x80},
        KeyCase{"CutSequences", "\x1b[\x1b[\x1b[", 0, std::nullopt, 0x1b, 3},
        KeyCase{"InvalidUtf8Run", std::string(1000, '\xff'), 0xff, std::nullopt, std::nullopt, 1}),
    [](const auto& info) { return std::string(info.param.name); });

bool isAnswerLetter(int code) {
    const int low = code & 0xff;
    return low == 'Y' || low == 'y' || low == 'N' || low == 'n';
}

bool isAscii(const std::string& bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Every sequence of up to four bytes from an alphabet of sequence pieces,
// letters and UTF-8 bytes: whatever starts with Esc or a non-ASCII byte never
// yields an answer letter as its code or its extended code; and an escape
// sequence never hands back one of its own letters as the start of the next key.
TEST(KeyDecodeProperty, NoSequenceGivesAnAnswerLetter) {
    const std::string alphabet = std::string("\x1b[O;1~25yYnNAP\x03", 15) + "\xc5\xb9\x80\xe2\xf0";
    std::vector<std::string> level{"\x1b", "\xc5", "\xe2", "\xf0", "\xb9"};
    for (std::size_t length = 2; length <= 4; ++length) {
        std::vector<std::string> longer;
        for (const std::string& s : level)
            for (const char c : alphabet) longer.push_back(s + c);
        for (const std::string& s : longer) {
            const DecodedKey key = decodeBytes(s).key;
            const std::string shown = testing::PrintToString(s);
            ASSERT_FALSE(isAnswerLetter(key.code)) << shown;
            if (key.extended) {
                ASSERT_FALSE(isAnswerLetter(*key.extended)) << shown;
            }
            if (s[0] == '\x1b' && isAscii(s) && key.unread) {
                ASSERT_FALSE(isAnswerLetter(*key.unread)) << shown;
            }
        }
        level = std::move(longer);
    }
}

}  // namespace
}  // namespace console
