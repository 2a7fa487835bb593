// Input from a descriptor: lookahead, the end of input, and memory that stays bounded.
#include "console/input.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "console/number_read.hpp"
#include "console/unique_fd.hpp"
#include "read_support.hpp"

namespace console {
namespace {

// Far below the megabyte fed in, well above one read's chunk plus the lookahead.
constexpr std::size_t kHeldBound = 16 * 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A temporary file holding text, with its descriptor at the start.
class TextFile {
public:
    explicit TextFile(const std::string& text) : file_(std::tmpfile()) {
        if (!file_) throw std::runtime_error("no temporary file");
        std::fwrite(text.data(), 1, text.size(), file_.get());
        std::fflush(file_.get());
        ::lseek(fd(), 0, SEEK_SET);
    }
    [[nodiscard]] int fd() const { return fileno(file_.get()); }

private:
    std::unique_ptr<std::FILE, FileCloser> file_;
};

TEST(InputTest, PeeksAheadAndConsumesFromADescriptor) {
    const TextFile file{"ab"};
    Input in{file.fd()};
    EXPECT_EQ(in.peek(1), 'b');
    EXPECT_EQ(in.peek(2), Input::kEnd);
    in.consume();
    EXPECT_EQ(in.peek(), 'b');
    in.consume(5);  // more than is there: the input is simply empty
    EXPECT_EQ(in.peek(), Input::kEnd);
}

TEST(InputTest, AClosedDescriptorIsTheEndOfInput) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    ::close(fds[1]);
    Input in{fds[0]};
    EXPECT_EQ(in.peek(), Input::kEnd);
    EXPECT_EQ(scanInt(in).status, ReadStatus::ended);
}

// A read that fails ends the input too, and keeps why; a plain end or a
// closed standard input has no reason to give.
TEST(InputTest, AFailedReadEndsTheInputAndKeepsItsReason) {
    const UniqueFd directory{::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    ASSERT_TRUE(directory.valid());
    Input in{directory.get()};
    EXPECT_EQ(in.peek(), Input::kEnd);
    EXPECT_EQ(in.error(), EISDIR);
    EXPECT_EQ(scanInt(in).status, ReadStatus::ended);

    const TextFile empty{""};
    Input ended{empty.fd()};
    EXPECT_EQ(ended.peek(), Input::kEnd);
    EXPECT_EQ(ended.error(), 0);

    Input closed{999};
    EXPECT_EQ(closed.peek(), Input::kEnd);
    EXPECT_EQ(closed.error(), 0);
}

TEST(InputTest, HighBytesArePeekedAsPositive) {
    Input in = Input::fromText("\xff");
    EXPECT_EQ(in.peek(), 0xff);
}

// A UTF-8 byte order mark is skipped at the very start and nowhere else.
struct MarkCase {
    const char* name;
    std::string text;
    std::string rest;  // what the input gives
};

void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << c.name;
}

class ByteOrderMarkTest : public testing::TestWithParam<MarkCase> {};

TEST_P(ByteOrderMarkTest, IsSkippedOnlyAtTheVeryStart) {
    Input in = Input::fromText(GetParam().text);
    EXPECT_EQ(test::restOf(in), GetParam().rest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ByteOrderMarkTest,
    testing::Values(MarkCase{"AtTheStart",
                             "\xef\xbb\xbf"
                             "2\n1 2\n",
                             "2\n1 2\n"},
                    MarkCase{"Alone", "\xef\xbb\xbf", ""},
                    MarkCase{"OnlyTheFirstOfTwo",
                             "\xef\xbb\xbf\xef\xbb\xbf"
                             "1",
                             "\xef\xbb\xbf"
                             "1"},
                    MarkCase{"AfterABlank",
                             " \xef\xbb\xbf"
                             "1",
                             " \xef\xbb\xbf"
                             "1"},
                    MarkCase{"CutShort",
                             "\xef\xbb"
                             "2",
                             "\xef\xbb"
                             "2"},
                    MarkCase{"CutShortAtTheEnd", "\xef\xbb", "\xef\xbb"},
                    MarkCase{"AnotherCharacter", "\xef\xbc\x91", "\xef\xbc\x91"}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// The mark may come in pieces, one read each, as from a pipe written byte by
// byte; the number after it is the first one read.
TEST(ByteOrderMarkTest, IsSkippedWhenItArrivesInPieces) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
    const UniqueFd reader{ends[0]};
    {
        const UniqueFd writer{ends[1]};
        for (const std::string_view piece : {"\xef", "\xbb",
                                             "\xbf"
                                             "7",
                                             "\n"})
            ASSERT_EQ(::write(writer.get(), piece.data(), piece.size()),
                      static_cast<ssize_t>(piece.size()));
    }
    Input in{reader.get()};
    const NumberRead<int> read = scanInt(in);
    EXPECT_EQ(read.status, ReadStatus::ok);
    EXPECT_EQ(read.value, 7);
}

// A word of a megabyte: `head`, then `fill` a megabyte times, then `tail`.
// Made when the test runs, not when the cases are listed, so that every
// process of this program, which runs one test each under ctest, does not
// copy megabytes about first.
struct HugeCase {
    const char* name;
    std::string head;
    char fill;
    std::string tail;
    ReadStatus intStatus;
    ReadStatus floatStatus;
    std::string textSeen;  // what a message would quote
};

void PrintTo(const HugeCase& c, std::ostream* os) {
    *os << c.name;
}

// A megabyte word is read through without being held: what the input keeps
// stays within one chunk plus the lookahead.
class HugeWordTest : public testing::TestWithParam<HugeCase> {};

constexpr std::size_t kMegabyte = 1 << 20;

TEST_P(HugeWordTest, MemoryStaysBounded) {
    const HugeCase& c = GetParam();
    const std::string text = c.head + std::string(kMegabyte, c.fill) + c.tail;
    const TextFile file{text + "\n5\n"};
    Input in{file.fd()};
    const NumberRead<float> asFloat = scanFloat(in);
    EXPECT_EQ(asFloat.status, c.floatStatus);
    EXPECT_EQ(asFloat.text, c.textSeen);
    dropLine(in);
    EXPECT_EQ(scanFloat(in).value, 5.0f);
    EXPECT_LE(in.held(), kHeldBound);

    const TextFile again{text + "\n5\n"};
    Input second{again.fd()};
    EXPECT_EQ(scanInt(second).status, c.intStatus);
    dropLine(second);
    EXPECT_EQ(scanInt(second).value, 5);
    EXPECT_LE(second.held(), kHeldBound);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HugeWordTest,
    testing::Values(HugeCase{"letters", "", 'a', "", ReadStatus::notNumber, ReadStatus::notNumber,
                             std::string(40, 'a')},
                    HugeCase{"digits", "", '7', "", ReadStatus::outOfRange, ReadStatus::notFinite,
                             std::string(40, '7')},
                    HugeCase{"fraction", "0.", '0', "1e1048577", ReadStatus::ok, ReadStatus::ok,
                             "0." + std::string(38, '0')},
                    HugeCase{"nanPayload", "nan(", 'b', ")", ReadStatus::notNumber,
                             ReadStatus::notFinite, "nan"},
                    HugeCase{"binary", "", '\x01', "", ReadStatus::notNumber, ReadStatus::notNumber,
                             std::string(40, '\x01')}),
    [](const testing::TestParamInfo<HugeCase>& info) { return std::string(info.param.name); });

TEST(HugeWordTest, AMegabyteFractionStillRoundsCorrectly) {
    const TextFile file{"0." + std::string(kMegabyte, '0') + "1e1048577"};
    Input in{file.fd()};
    const NumberRead<float> read = scanFloat(in);
    ASSERT_EQ(read.status, ReadStatus::ok);
    EXPECT_EQ(testing_support::bits(read.value), 0x3f800000u);
}

}  // namespace
}  // namespace console
