// Prompted number reads that insist on a defined value or report why not.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/input.hpp"
#include "console/number_read.hpp"

namespace console {

class Terminal;

// Prints a prompt, reads one number and, on bad input, says why on standard
// error, drops the rest of the input line and prompts again. Standard output
// is flushed before every read so the prompt is on the screen first, or,
// once flushBeforeWaiting is called, only before the program may wait.
class Prompter {
public:
    Prompter(std::string_view program, Input& in, std::FILE* out = stdout,
             std::FILE* err = stderr) noexcept
        : program_(program), in_(in), out_(out), err_(err) {}

    // Nothing when the input ended or the output failed; the reason has
    // been reported on standard error by then.
    [[nodiscard]] std::optional<int> askInt(std::string_view prompt);
    [[nodiscard]] std::optional<float> askFloat(std::string_view prompt);
    // The same with any read that gives a NumberRead, such as the exact one.
    template <class T>
    [[nodiscard]] std::optional<T> ask(std::string_view prompt, NumberRead<T> (*scan)(Input&)) {
        return askWith(prompt, scan);
    }
    // The same with a read that carries what the reads before it found
    // (the letter of a matrix's variable), called as scan(input).
    template <class Scan>
    [[nodiscard]] auto askWith(std::string_view prompt, Scan scan)
        -> std::optional<decltype(scan(std::declval<Input&>()).value)>;

    // Flushes standard output; false, after a message, when it cannot be
    // written. The message is given once; the failure is kept from then on.
    [[nodiscard]] bool flush();

    // For output that no person watches (a file or a pipe): from now on a
    // number prompt is not flushed on its own; standard output is flushed
    // before every read of the input's descriptor instead, the only time a
    // reader of the output may be waiting for a prompt. A matrix piped in
    // then costs a few large writes rather than one per entry. A failed
    // write is reported at that flush, and the input is not read after it;
    // a number read from what was buffered before may still be given.
    // The prompter must stay where it is from then on.
    void flushBeforeWaiting();

    // Whether standard output can still be written, as far as can be told
    // without writing: false, after the message flush gives, when it goes to
    // a pipe whose reader has gone. Cheap enough to ask a few times a second.
    [[nodiscard]] bool outputOpen();

    // A message on standard error, after the output written so far.
    void report(std::string_view message, std::string_view detail = {});

    // From now on, prompts that wait for the terminal are shown there too
    // when standard output goes elsewhere: the number prompts when standard
    // input is the terminal, and every question.
    void mirrorAt(Terminal& terminal) noexcept { terminal_ = &terminal; }
    // From now on standard output is a document with no prompts in it:
    // every prompt, lead and question goes to the terminal alone, or to
    // standard error when there is none. Standard output is flushed before
    // each, so that on a shared screen they follow what it already holds.
    // Needs mirrorAt first.
    void keepPromptsApart() noexcept { apart_ = true; }
    // A question answered by a key: written and flushed like a prompt;
    // false, after a message, when it cannot be written.
    [[nodiscard]] bool showQuestion(std::string_view question);
    // The lines typed ahead at the terminal that standard input is (see
    // mirrorAt), taken into the input for the reads to come, the lines of
    // a paste that follow each other within pasteGapMs included: so that a
    // key read next sees only keys. Nothing when standard input is not the
    // terminal.
    void takeLinesTypedAhead(int pasteGapMs);
    // Text that leads into the next number prompts ("Enter matrix:").
    void lead(std::string_view text);

private:
    [[nodiscard]] bool showPrompt(std::string_view prompt);
    // Says why a read gave no number; false when there is nothing more to read.
    bool reject(ReadStatus status, std::string_view text);
    void mirrorNumberPrompt(std::string_view prompt);
    // Where a prompt goes while prompts are kept apart.
    void putApart(std::string_view text);

    std::string program_;
    Input& in_;
    std::FILE* out_;
    std::FILE* err_;
    Terminal* terminal_ = nullptr;
    bool outputFailed_ = false;
    bool flushBeforeWaiting_ = false;
    bool apart_ = false;
};

template <class Scan>
auto Prompter::askWith(std::string_view prompt, Scan scan)
    -> std::optional<decltype(scan(std::declval<Input&>()).value)> {
    for (;;) {
        if (!showPrompt(prompt)) return std::nullopt;
        auto read = scan(in_);
        if (read.status == ReadStatus::ok) return std::move(read.value);
        if (!reject(read.status, read.text)) return std::nullopt;
    }
}

}  // namespace console
