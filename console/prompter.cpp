// The retry loop of the number reads: prompt, read, explain bad input, prompt again.
#include "console/prompter.hpp"

#include <cerrno>
#include <cstring>

#include "console/messages.hpp"
#include "console/terminal.hpp"

namespace console {
namespace {

void put(std::FILE* file, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), file);
}

// Typed text as it may be shown on a terminal: a control byte or a byte
// outside ASCII could move the cursor or start an escape sequence, so every
// byte outside 0x20..0x7E is written as \xHH.
std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte <= 0x7e) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

std::string_view messageFor(ReadStatus status) {
    switch (status) {
        case ReadStatus::outOfRange:
            return message::kOutOfRange;
        case ReadStatus::notFinite:
            return message::kNotFinite;
        default:
            return message::kNotNumber;
    }
}

}  // namespace

bool Prompter::flush() {
    if (outputFailed_) return false;
    const bool written = std::fflush(out_) == 0 && std::ferror(out_) == 0;
    if (written) return true;
    // A write error met earlier, while stdio emptied a full buffer, may have
    // left errno as it was; EIO stands in when nothing better is known.
    const int error = errno != 0 ? errno : EIO;
    outputFailed_ = true;
    put(err_, program_ + ": " + std::string(message::kCannotWrite) + std::strerror(error) + "\n");
    return false;
}

void Prompter::report(std::string_view message, std::string_view detail) {
    std::fflush(out_);
    put(err_, std::string(message) + std::string(detail) + "\n");
}

// The terminal is written first: whoever waits for the prompt in standard
// output (a pipe's reader) then finds it at the terminal already, before
// anything typed in answer is echoed there.
void Prompter::mirrorNumberPrompt(std::string_view prompt) {
    if (terminal_ != nullptr && terminal_->isStandardInput()) terminal_->mirrorPrompt(prompt);
}

bool Prompter::showPrompt(std::string_view prompt) {
    if (outputFailed_) return false;
    mirrorNumberPrompt(prompt);
    put(out_, prompt);
    return flush();
}

bool Prompter::showQuestion(std::string_view question) {
    if (outputFailed_) return false;
    if (terminal_ != nullptr) terminal_->mirrorPrompt(question);
    put(out_, question);
    return flush();
}

void Prompter::lead(std::string_view text) {
    mirrorNumberPrompt(text);
    put(out_, text);
}

bool Prompter::reject(ReadStatus status, std::string_view text) {
    if (status == ReadStatus::ended) {
        if (const int error = in_.error(); error != 0) {
            report(program_ + ": ", std::string(message::kCannotRead) + std::strerror(error));
        } else {
            report(program_ + ": ", message::kInputEnded);
        }
        return false;
    }
    report(messageFor(status), printable(text));
    dropLine(in_);
    return true;
}

template <class T>
std::optional<T> Prompter::ask(std::string_view prompt, NumberRead<T> (*scan)(Input&)) {
    for (;;) {
        if (!showPrompt(prompt)) return std::nullopt;
        NumberRead<T> read = scan(in_);
        if (read.status == ReadStatus::ok) return read.value;
        if (!reject(read.status, read.text)) return std::nullopt;
    }
}

std::optional<int> Prompter::askInt(std::string_view prompt) {
    return ask(prompt, &scanInt);
}

std::optional<float> Prompter::askFloat(std::string_view prompt) {
    return ask(prompt, &scanFloat);
}

}  // namespace console
