// The retry loop of the number reads: prompt, read, explain bad input, prompt again.
#include "console/prompter.hpp"

#include <cerrno>
#include <cstring>

#include "console/messages.hpp"
#include "console/output_pipe.hpp"
#include "console/quote.hpp"
#include "console/terminal.hpp"

namespace console {
namespace {

void put(std::FILE* file, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), file);
}

}  // namespace

bool Prompter::flush() {
    if (outputFailed_) return false;
    // Cleared first, so that what it holds after a failure is this flush's
    // own reason, not one left by an earlier call that failed harmlessly
    // (an open of a file under /proc that is not there).
    errno = 0;
    const bool written = std::fflush(out_) == 0 && std::ferror(out_) == 0;
    if (written) return true;
    // A write that failed earlier, while stdio emptied a full buffer (a
    // write-up of more than a buffer's size), left nothing for this flush to
    // write and so no reason. A pipe whose reader has gone is still known for
    // what it is, so that its message does not depend on the output's size;
    // EIO stands in for any other.
    const int error = errno != 0 ? errno : readerGone(fileno(out_)) ? EPIPE : EIO;
    outputFailed_ = true;
    put(err_, program_ + ": " + std::string(message::kCannotWrite) + std::strerror(error) + "\n");
    return false;
}

bool Prompter::outputOpen() {
    if (outputFailed_) return false;
    if (!readerGone(fileno(out_))) return true;
    outputFailed_ = true;
    put(err_, program_ + ": " + std::string(message::kCannotWrite) + std::strerror(EPIPE) + "\n");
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

void Prompter::flushBeforeWaiting() {
    flushBeforeWaiting_ = true;
    // Nobody waits for an answer to output that cannot be written.
    in_.beforeWaiting([this] { return flush(); });
}

void Prompter::putApart(std::string_view text) {
    if (terminal_ == nullptr || !terminal_->show(text)) put(err_, text);
}

bool Prompter::showPrompt(std::string_view prompt) {
    if (outputFailed_) return false;
    if (apart_) {
        if (!flush()) return false;
        putApart(prompt);
        return true;
    }
    mirrorNumberPrompt(prompt);
    put(out_, prompt);
    return flushBeforeWaiting_ || flush();
}

bool Prompter::showQuestion(std::string_view question) {
    if (outputFailed_) return false;
    if (apart_) {
        if (!flush()) return false;
        putApart(question);
        return true;
    }
    if (terminal_ != nullptr) terminal_->mirrorPrompt(question);
    put(out_, question);
    return flush();
}

// The first look does not wait: without a line typed ahead the question
// comes at once.
void Prompter::takeLinesTypedAhead(int pasteGapMs) {
    if (terminal_ == nullptr) return;
    for (int wait = 0; terminal_->lineTypedAhead(wait); wait = pasteGapMs)
        if (!in_.readMore()) return;
}

void Prompter::lead(std::string_view text) {
    if (apart_) {
        putApart(text);
        return;
    }
    mirrorNumberPrompt(text);
    put(out_, text);
}

bool Prompter::reject(ReadStatus status, std::string_view text) {
    if (outputFailed_) return false;  // said already; the input was left unread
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

std::optional<int> Prompter::askInt(std::string_view prompt) {
    return ask(prompt, &scanInt);
}

std::optional<float> Prompter::askFloat(std::string_view prompt) {
    return ask(prompt, &scanFloat);
}

}  // namespace console
