// Runs a Windows program under wine in a pseudo-terminal and reads what the terminal shows.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "screen.hpp"

namespace wine_e2e {

enum class Program { kavrel, determ };

// Where standard input comes from; output and errors always go to the console.
struct Setup {
    bool inputFromFile = false;
    std::string inputText{};  // the file's content
};

// One run of a program under wine, on a terminal of 100 rows so that no
// session scrolls. Every wait ends after a timeout with the screen as it is,
// so a hanging program fails the test instead of blocking it.
class WineSession {
public:
    explicit WineSession(Program program, Setup setup = {});
    WineSession(const WineSession&) = delete;
    WineSession& operator=(const WineSession&) = delete;
    ~WineSession();

    // Waits until `text` shows on the screen once more than it did at the
    // last wait for the same text: a repeated prompt is waited for anew.
    [[nodiscard]] testing::AssertionResult expect(const std::string& text);
    // Waits until the screen satisfies `done`.
    [[nodiscard]] testing::AssertionResult waitFor(
        const std::function<bool(const std::string&)>& done, std::string_view what);
    // Forgets the counts of earlier waits, after the screen was cleared.
    void forgetWaits() { seen_.clear(); }

    // Types bytes at the terminal, as one burst.
    void type(std::string_view keys);

    // Waits for the program to end; its exit status is then exitStatus().
    [[nodiscard]] testing::AssertionResult finish();
    [[nodiscard]] int exitStatus() const noexcept { return status_; }

    [[nodiscard]] std::string screen() const { return screen_->text(); }

private:
    [[nodiscard]] bool consoleOnTerminal() const;
    void pump(int timeoutMs);
    void reap();
    [[nodiscard]] testing::AssertionResult failure(std::string_view what) const;

    pid_t pid_ = -1;
    int master_ = -1;
    std::unique_ptr<Screen> screen_;
    std::map<std::string, std::size_t> seen_;
    std::string lastTyped_;
    bool consoleTakenOver_ = false;
    bool ended_ = false;
    int status_ = -1;
};

// Counts the places where `text` occurs in `in`.
[[nodiscard]] std::size_t occurrences(std::string_view in, std::string_view text);

}  // namespace wine_e2e
