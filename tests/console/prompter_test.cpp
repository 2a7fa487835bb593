// The prompted reads: messages for bad input, prompting again, the end of input, failed output.
#include "console/prompter.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "read_support.hpp"
#include "tests/support/capture.hpp"

namespace console {
namespace {

using testing_support::Capture;

enum class Ask { integer, real };

struct DialogueCase {
    const char* name;
    std::string input;
    std::vector<Ask> asks;
    std::string answers;  // each answer's value, or "-" for none, joined by blanks
    std::string out;
    std::string err;
};

void PrintTo(const DialogueCase& c, std::ostream* os) {
    *os << c.name;
}

std::string answer(Prompter& prompter, Ask ask) {
    if (ask == Ask::integer) {
        const std::optional<int> value = prompter.askInt("n: ");
        return value ? std::to_string(*value) : "-";
    }
    const std::optional<float> value = prompter.askFloat("x: ");
    if (!value) return "-";
    char bits[16];
    std::snprintf(bits, sizeof bits, "%08x", testing_support::bits(*value));
    return bits;
}

class PrompterTest : public testing::TestWithParam<DialogueCase> {};

TEST_P(PrompterTest, AsksUntilANumberIsRead) {
    const DialogueCase& c = GetParam();
    Input in = Input::fromText(c.input);
    Capture out, err;
    Prompter prompter{"determ", in, out.file(), err.file()};
    std::string answers;
    for (const Ask ask : c.asks) {
        if (!answers.empty()) answers += ' ';
        answers += answer(prompter, ask);
    }
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(out.text(), c.out);
    EXPECT_EQ(err.text(), c.err);
}

using enum Ask;

INSTANTIATE_TEST_SUITE_P(
    Cases, PrompterTest,
    testing::Values(DialogueCase{"Plain", "5\n", {integer}, "5", "n: ", ""},
                    DialogueCase{"SeveralOnOneLine",
                                 "2 1.5 -0\n",
                                 {integer, real, real},
                                 "2 3fc00000 80000000",
                                 "n: x: x: ",
                                 ""},
                    DialogueCase{"NotANumberDropsTheLine",
                                 "abc 7\n8\n",
                                 {integer},
                                 "8",
                                 "n: n: ",
                                 "Not a number: abc\n"},
                    DialogueCase{"OutOfRange",
                                 "99999999999 1\n-99999999999\n-3\n",
                                 {integer},
                                 "-3",
                                 "n: n: n: ",
                                 "Out of range: 99999999999\nOut of range: -99999999999\n"},
                    DialogueCase{"NotFinite",
                                 "1e39 2\n-inf\nnan(7)\n0.5\n",
                                 {real},
                                 "3f000000",
                                 "x: x: x: x: ",
                                 "Not a finite number: 1e39\nNot a finite number: -inf\n"
                                 "Not a finite number: nan(7)\n"},
                    DialogueCase{"UnderflowIsTaken", "1e-50\n", {real}, "00000000", "x: ", ""},
                    DialogueCase{"RestOfANumberIsTheNextRead",
                                 "1.5abc\n2\n",
                                 {real, real},
                                 "3fc00000 40000000",
                                 "x: x: x: ",
                                 "Not a number: abc\n"},
                    DialogueCase{"LongWordIsCut",
                                 std::string(100, 'z') + "\n1\n",
                                 {integer},
                                 "1",
                                 "n: n: ",
                                 "Not a number: " + std::string(40, 'z') + "\n"},
                    DialogueCase{"ControlBytesAreEscaped",
                                 std::string("\0\x1b[31m\x7f\xc5\xb9\\\n4\n", 13),
                                 {integer},
                                 "4",
                                 "n: n: ",
                                 "Not a number: \\x00\\x1b[31m\\x7f\\xc5\\xb9\\\n"},
                    DialogueCase{"PastedMinusIsQuotedAsTyped",
                                 "\xe2\x88\x92"
                                 "1e39\n\xe2\x88\x92"
                                 "x\n\xe2\x88\x92"
                                 "2\xc2\xa0"
                                 "3\n",
                                 {real, real},
                                 "c0000000 40400000",
                                 "x: x: x: x: ",
                                 "Not a finite number: \xe2\x88\x92"
                                 "1e39\n"
                                 "Not a number: \xe2\x88\x92"
                                 "x\n"},
                    DialogueCase{"EndOfInput", "", {integer}, "-", "n: ", "determ: input ended\n"},
                    DialogueCase{"EndAfterBadInput",
                                 "x",
                                 {real},
                                 "-",
                                 "x: x: ",
                                 "Not a number: x\ndeterm: input ended\n"},
                    DialogueCase{"EndInTheMiddle",
                                 "1 2\n",
                                 {real, real, real},
                                 "3f800000 40000000 -",
                                 "x: x: x: ",
                                 "determ: input ended\n"}),
    [](const testing::TestParamInfo<DialogueCase>& info) { return std::string(info.param.name); });

// Both streams on one file, the way a terminal shows them, to see their order.
class SharedFile {
public:
    SharedFile() : file_(std::tmpfile()) {
        out_ = ::fdopen(::dup(fileno(file_)), "w");
        err_ = ::fdopen(::dup(fileno(file_)), "w");
        std::setvbuf(err_, nullptr, _IONBF, 0);
    }
    ~SharedFile() {
        std::fclose(out_);
        std::fclose(err_);
        std::fclose(file_);
    }
    std::FILE* out() const { return out_; }
    std::FILE* err() const { return err_; }
    std::string text() const {
        std::string all;
        ::lseek(fileno(file_), 0, SEEK_SET);
        char chunk[256];
        for (ssize_t got; (got = ::read(fileno(file_), chunk, sizeof chunk)) > 0;)
            all.append(chunk, static_cast<std::size_t>(got));
        return all;
    }

private:
    std::FILE* file_;
    std::FILE* out_;
    std::FILE* err_;
};

TEST(PrompterOrder, MessagesComeAfterTheOutputBeforeThem) {
    SharedFile shared;
    Input in = Input::fromText("x\n");
    Prompter prompter{"kavrel", in, shared.out(), shared.err()};
    EXPECT_FALSE(prompter.askInt("size: "));
    std::fputs("partial", shared.out());
    prompter.report("Not enough memory for a matrix of order ", "9");
    EXPECT_EQ(shared.text(),
              "size: Not a number: x\nsize: kavrel: input ended\n"
              "partialNot enough memory for a matrix of order 9\n");
}

TEST(PrompterOutput, AFailedWriteIsReportedOnceAndEndsTheReads) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full";
    Input in = Input::fromText("1 2\n");
    Capture err;
    Prompter prompter{"determ", in, full, err.file()};
    EXPECT_FALSE(prompter.askInt("n: "));
    EXPECT_FALSE(prompter.askFloat("x: "));
    EXPECT_FALSE(prompter.flush());
    EXPECT_EQ(err.text(), "determ: cannot write output: No space left on device\n");
    EXPECT_EQ(test::restOf(in), "1 2\n");  // nothing was read for a prompt that was not seen
    std::fclose(full);
}

// A write that failed before the flush, with errno changed since by a call
// that failed harmlessly: the flush has nothing left to write, and that
// other call's reason must not be given as the write's.
TEST(PrompterOutput, AReasonLeftByAnotherCallIsNotTheWritesReason) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full";
    std::fputs("lost", full);
    ASSERT_NE(std::fflush(full), 0);  // the bytes are dropped; the error flag stays
    Input in = Input::fromText("");
    Capture err;
    Prompter prompter{"kavrel", in, full, err.file()};
    errno = ENOENT;
    EXPECT_FALSE(prompter.flush());
    EXPECT_EQ(err.text(), "kavrel: cannot write output: Input/output error\n");
    std::fclose(full);
}

// A pipe whose bytes so far can be taken without waiting; both ends close with it.
class Pipe {
public:
    Pipe() {
        if (::pipe(fds_) != 0) throw std::runtime_error("no pipe");
        ::fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        closeReadEnd();
        closeWriteEnd();
    }
    [[nodiscard]] int readEnd() const noexcept { return fds_[0]; }
    // The write end, handed over: the caller closes it.
    [[nodiscard]] int takeWriteEnd() noexcept { return std::exchange(fds_[1], -1); }
    void write(std::string_view bytes) const {
        if (::write(fds_[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("short write to a test pipe");
    }
    void closeWriteEnd() noexcept {
        if (fds_[1] >= 0) ::close(std::exchange(fds_[1], -1));
    }
    // What has arrived since the last call.
    [[nodiscard]] std::string arrived() const {
        std::string bytes;
        char chunk[256];
        for (ssize_t got = 0; (got = ::read(fds_[0], chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, static_cast<std::size_t>(got));
        return bytes;
    }

private:
    void closeReadEnd() noexcept {
        if (fds_[0] >= 0) ::close(std::exchange(fds_[0], -1));
    }
    int fds_[2] = {-1, -1};
};

// Output nobody watches as it comes (a pipe, here): a prompt whose answer is
// already buffered stays in the output buffer, and all of it goes out just
// before the input's descriptor is read again, where the program may wait.
TEST(PrompterFlushBeforeWaiting, PromptsGoOutBeforeEachReadOfTheInput) {
    Pipe input, output;
    input.write("1 2\n3\n");
    input.closeWriteEnd();
    std::FILE* out = ::fdopen(output.takeWriteEnd(), "w");
    ASSERT_NE(out, nullptr);
    Input in{input.readEnd()};
    Capture err;
    Prompter prompter{"kavrel", in, out, err.file()};
    prompter.flushBeforeWaiting();
    EXPECT_EQ(prompter.askInt("a: "), 1);
    EXPECT_EQ(output.arrived(), "a: ");  // out before the first read
    EXPECT_EQ(prompter.askInt("b: "), 2);
    EXPECT_EQ(prompter.askInt("c: "), 3);
    EXPECT_EQ(output.arrived(), "");  // both answers were in the buffer already
    EXPECT_FALSE(prompter.askInt("d: "));
    EXPECT_EQ(output.arrived(), "b: c: d: ");  // out before the read that found the end
    EXPECT_EQ(err.text(), "kavrel: input ended\n");
    std::fclose(out);
}

// The flush before a read fails: said once, and the input is left unread.
TEST(PrompterFlushBeforeWaiting, AFailedWriteIsReportedOnceAndTheInputIsNotRead) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full";
    Pipe input;
    input.write("1 2\n");
    Input in{input.readEnd()};
    Capture err;
    Prompter prompter{"determ", in, full, err.file()};
    prompter.flushBeforeWaiting();
    EXPECT_FALSE(prompter.askInt("n: "));
    EXPECT_FALSE(prompter.askFloat("x: "));
    EXPECT_FALSE(prompter.flush());
    EXPECT_EQ(err.text(), "determ: cannot write output: No space left on device\n");
    EXPECT_EQ(input.arrived(), "1 2\n");
    std::fclose(full);
}

// A read error is not the end of input: the message names its reason.
TEST(PrompterInput, AReadErrorIsNamedWithItsReason) {
    const int directory = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(directory, 0);
    Input in{directory};
    Capture out, err;
    Prompter prompter{"kavrel", in, out.file(), err.file()};
    EXPECT_FALSE(prompter.askInt("n: "));
    EXPECT_EQ(out.text(), "n: ");
    EXPECT_EQ(err.text(), "kavrel: cannot read input: Is a directory\n");
    ::close(directory);
}

// Standard output into a pipe whose reader has gone, found without a write:
// the message of a failed write, once. A file, or a pipe still read, is open.
TEST(PrompterOutput, APipeWhoseReaderHasGoneIsNotOpen) {
    Input in = Input::fromText("");
    Capture file, err;
    EXPECT_TRUE((Prompter{"kavrel", in, file.file(), err.file()}.outputOpen()));
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::FILE* out = ::fdopen(ends[1], "w");
    ASSERT_NE(out, nullptr);
    Prompter prompter{"kavrel", in, out, err.file()};
    EXPECT_TRUE(prompter.outputOpen());
    ::close(ends[0]);
    EXPECT_FALSE(prompter.outputOpen());
    EXPECT_FALSE(prompter.outputOpen());
    EXPECT_FALSE(prompter.flush());
    EXPECT_EQ(err.text(), "kavrel: cannot write output: Broken pipe\n");
    std::fclose(out);
}

// More than stdio's buffer written into a pipe whose reader has gone: the
// write fails inside fwrite, which leaves the flush nothing to write and no
// reason of its own. The message still names the broken pipe, as it does
// for output short enough to fail at the flush.
TEST(PrompterOutput, APipeClosedDuringALongWriteIsABrokenPipe) {
    // A failed write, not SIGPIPE, as the programs have it (console::prepareStreams).
    struct PipeSignalIgnored {
        void (*before)(int) = std::signal(SIGPIPE, SIG_IGN);
        ~PipeSignalIgnored() { std::signal(SIGPIPE, before); }
    } ignored;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    std::FILE* out = ::fdopen(ends[1], "w");
    ASSERT_NE(out, nullptr);
    const std::string document(64 << 10, 'x');
    std::fwrite(document.data(), 1, document.size(), out);
    ASSERT_NE(std::ferror(out), 0);
    Input in = Input::fromText("");
    Capture err;
    Prompter prompter{"kavrel", in, out, err.file()};
    errno = ENOENT;  // left by some later call that failed harmlessly
    EXPECT_FALSE(prompter.flush());
    EXPECT_EQ(err.text(), "kavrel: cannot write output: Broken pipe\n");
    std::fclose(out);
}

TEST(PrompterOutput, FlushSucceedsOnAWorkingStream) {
    Input in = Input::fromText("");
    Capture out, err;
    Prompter prompter{"determ", in, out.file(), err.file()};
    std::fputs("abc", out.file());
    EXPECT_TRUE(prompter.flush());
    EXPECT_EQ(out.text(), "abc");
    EXPECT_EQ(err.text(), "");
}

}  // namespace
}  // namespace console
