// Fuzz target: both programs' whole exact dialogue in process, on fuzzed options and input.
//
// The programs' main functions are compiled in again under names of their
// own (fuzz/CMakeLists.txt) and run as they stand. The seam is the process's
// standard descriptors: each run points them at files of its own (the input
// to read, the output and the messages to look at) and puts them back after.
// The target gives up its controlling terminal once at the start, so that a
// run ends at the closing question as it does under a daemon.
//
// An input is three bytes of options, then standard input: the matrix and,
// with --check, the answers.
//   byte 0: bit 0 kavrel (else determ), bit 1 --check, bits 2-3 the format
//           (text, latex, markdown, text);
//   byte 1: bits 0-1 the steps (none, cofactors, rows, sarrus), bits 2-7
//           --along (0: none; else row or column by the low bit, 1 to 9);
//   byte 2: --width (0: none; else the byte less 1).
// Every run must end with a status of its own (0 to 3, 2 only for a command
// line that cannot be obeyed, 3 only with --check), its messages must quote
// whatever was typed (no byte a terminal would act on), and a write-up must
// hold no prompt and close every LaTeX environment it opens.
#include <fcntl.h>
#include <getopt.h>
#include <sanitizer/common_interface_defs.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/exact_read.hpp"
#include "console/input.hpp"
#include "console/number_read.hpp"

int kavrelMain(int argc, char** argv);
int determMain(int argc, char** argv);

namespace {

// The largest order a run may take: the dialogue's orders are 1 to 8 here;
// a larger one would spend the run's time and memory on allocation alone.
constexpr int kMostOrder = 8;

struct Command {
    bool kavrel = false;
    bool check = false;
    int format = 0;  // 0 text, 1 latex, 2 markdown
    bool byRows = false;
    int along = 0;  // the least order --along allows, 0 without it
    std::vector<std::string> arguments;
};

void addSteps(Command& c, unsigned byte) {
    static constexpr const char* kSteps[] = {nullptr, "--steps", "--steps=rows", "--steps=sarrus"};
    if (const char* steps = kSteps[byte & 3u]) c.arguments.emplace_back(steps);
    c.byRows = (byte & 3u) == 2;
    if (const unsigned line = byte >> 2; line != 0) {
        c.along = static_cast<int>((line - 1) / 2 % 9 + 1);
        c.arguments.push_back(std::string{"--along="} + (line % 2 != 0 ? "row" : "column") +
                              std::to_string(c.along));
    }
}

Command commandOf(const std::uint8_t* options) {
    static constexpr const char* kFormats[] = {"text", "latex", "markdown", "text"};
    Command c{.kavrel = (options[0] & 1u) != 0, .check = (options[0] & 2u) != 0};
    c.arguments.emplace_back(c.kavrel ? "kavrel" : "determ");
    if (c.check) c.arguments.emplace_back("--check");
    c.format = ((options[0] >> 2) & 3u) % 3;
    c.arguments.push_back(std::string{"--format="} + kFormats[(options[0] >> 2) & 3u]);
    addSteps(c, options[1]);
    if (options[2] != 0) c.arguments.push_back("--width=" + std::to_string(options[2] - 1));
    c.arguments.emplace_back("--exact");  // the float dialogue has targets of its own
    return c;
}

// Whether the order the dialogue takes from `text` is at most kMostOrder:
// the order read as it reads it, a refused word's line dropped, an order
// below the --along line asked again.
bool smallOrder(std::string_view text, int least) {
    console::Input in = console::Input::fromText(std::string{text});
    for (;;) {
        const console::NumberRead<int> read = console::scanOrder(in);
        if (read.status == console::ReadStatus::ended) return true;
        if (read.status != console::ReadStatus::ok) {
            console::dropLine(in);
            continue;
        }
        if (read.value > kMostOrder) return false;
        if (read.value >= least) return true;
    }
}

}  // namespace

namespace {

// The real standard error, kept for the sanitizers' reports and this
// target's own while descriptor 2 holds a run's messages.
int gReportFd = 2;

[[noreturn]] void fault(std::string_view what, std::string_view shown) {
    dprintf(gReportFd, "fuzz_dialogue: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
            static_cast<int>(shown.size()), shown.data());
    std::abort();
}

// Descriptors 0, 1 and 2 pointed at files in memory for the object's
// lifetime: standard input reads `input`, the output and the messages are
// kept to be read back; all three are put back afterwards.
class Redirected {
public:
    explicit Redirected(std::string_view input) {
        std::fflush(stdout);
        for (int fd = 0; fd < 3; ++fd) {
            saved_[fd] = ::dup(fd);
            files_[fd] = ::memfd_create("dialogue", MFD_CLOEXEC);
            if (saved_[fd] < 0 || files_[fd] < 0 || ::dup2(files_[fd], fd) < 0)
                fault("cannot redirect a standard descriptor", "");
        }
        if (::write(files_[0], input.data(), input.size()) != static_cast<ssize_t>(input.size()) ||
            ::lseek(files_[0], 0, SEEK_SET) != 0)
            fault("cannot write the input", "");
    }
    Redirected(const Redirected&) = delete;
    Redirected& operator=(const Redirected&) = delete;
    ~Redirected() {
        std::fflush(stdout);
        std::clearerr(stdout);
        std::clearerr(stdin);
        for (int fd = 0; fd < 3; ++fd) {
            ::dup2(saved_[fd], fd);
            ::close(saved_[fd]);
            ::close(files_[fd]);
        }
    }
    // What was written to descriptor fd (1 or 2) so far.
    [[nodiscard]] std::string written(int fd) const {
        std::fflush(stdout);
        std::string bytes;
        char chunk[4096];
        for (ssize_t got = 0; (got = ::pread(files_[fd], chunk, sizeof chunk,
                                             static_cast<off_t>(bytes.size()))) > 0;)
            bytes.append(chunk, static_cast<std::size_t>(got));
        return bytes;
    }

private:
    int saved_[3] = {-1, -1, -1};
    int files_[3] = {-1, -1, -1};
};

struct Ran {
    int status;
    std::string output;
    std::string messages;
};

Ran runProgram(const Command& c, std::string_view input) {
    std::vector<std::string> words = c.arguments;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const Redirected redirected{input};
    optind = 0;  // getopt starts afresh, as in a new process
    const int argc = static_cast<int>(words.size());
    const int status = c.kavrel ? kavrelMain(argc, argv.data()) : determMain(argc, argv.data());
    return {.status = status, .output = redirected.written(1), .messages = redirected.written(2)};
}

}  // namespace

namespace {

// No byte a terminal would act on: none below 0x20 but the line break, none
// beyond 0x7E but in a minus sign U+2212, which messages quote as typed.
bool quotedThroughout(std::string_view text) {
    constexpr std::string_view kMinusSign = "\xe2\x88\x92";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i).starts_with(kMinusSign)) {
            i += kMinusSign.size() - 1;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte != '\n' && (byte < 0x20 || byte > 0x7e)) return false;
    }
    return true;
}

std::size_t countOf(std::string_view text, std::string_view piece) {
    std::size_t n = 0;
    for (auto at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

// 0 or 1 as any run may end; 3 only for a wrong answer checked; 2 only for
// a command line refused before anything was asked or written.
void checkStatus(const Command& c, const Ran& ran) {
    if (ran.status == 0 || ran.status == 1 || (ran.status == 3 && c.check)) return;
    if (ran.status == 2 && ran.output.empty() &&
        ran.messages.ends_with(" --help' for more information.\n"))
        return;
    fault("status " + std::to_string(ran.status), ran.messages);
}

// A write-up is a document: no prompt in it, and in LaTeX every environment
// opened is closed.
void checkDocument(const Command& c, const Ran& ran) {
    for (const std::string_view prompt :
         {"Enter size of matrix", "Enter matrix", "Your determinant (", "Calculate another"})
        if (ran.output.find(prompt) != std::string::npos) fault("a prompt in the document", prompt);
    if (c.format == 1 && countOf(ran.output, "\\begin{") != countOf(ran.output, "\\end{"))
        fault("a LaTeX environment left open", ran.output);
}

// With FUZZ_DIALOGUE_SHOW set in the environment, what each run wrote, to
// look at an input by hand.
void show(const Command& c, const Ran& ran) {
    if (std::getenv("FUZZ_DIALOGUE_SHOW") == nullptr) return;
    std::string line;
    for (const std::string& word : c.arguments) line += word + " ";
    dprintf(gReportFd, "%s\n-- status %d; output:\n%s\n-- messages:\n%s\n", line.c_str(),
            ran.status, ran.output.c_str(), ran.messages.c_str());
}

void checkRun(const Command& c, const Ran& ran) {
    show(c, ran);
    checkStatus(c, ran);
    if (!quotedThroughout(ran.messages)) fault("a message with a raw control byte", ran.messages);
    if (!quotedThroughout(ran.output)) fault("output with a raw control byte", ran.output);
    if (c.format != 0) checkDocument(c, ran);
}

}  // namespace

// Once: the sanitizers' reports go to the real standard error, which a run
// takes over, and the controlling terminal is given up, so that no run
// waits for a key (a session leader cannot give it up without hanging up
// its session, and is refused).
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    gReportFd = ::dup(2);
    if (gReportFd < 0) gReportFd = 2;
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(gReportFd)));
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) return 0;
    if (::getsid(0) == ::getpid() || ::ioctl(tty, TIOCNOTTY) != 0)
        fault("cannot give up the controlling terminal; run me in a process of a session", "");
    ::close(tty);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kOptionBytes = 3;
    if (size < kOptionBytes) return -1;
    const Command c = commandOf(data);
    const std::string_view input{reinterpret_cast<const char*>(data) + kOptionBytes,
                                 size - kOptionBytes};
    if (!smallOrder(input, c.along)) return -1;
    checkRun(c, runProgram(c, input));
    return 0;
}
