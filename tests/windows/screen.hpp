// What a terminal shows for the bytes a program wrote to it, through libvterm.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace wine_e2e {

// A terminal of fixed size that interprets everything fed to it as xterm
// would: cursor movements, erases, the hidden cursor of a redraw. Replies
// the terminal owes (a cursor position report) go to `reply`.
class Screen {
public:
    Screen(int rows, int cols, std::function<void(std::string_view)> reply);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    ~Screen();

    void feed(std::string_view bytes);

    // The rows as text, each without its trailing blanks, without the blank
    // rows below the last written one, joined by "\n" with one after the last.
    [[nodiscard]] std::string text() const;

private:
    [[nodiscard]] std::string row(int r) const;

    int rows_;
    int cols_;
    VTerm* vterm_;
    VTermScreen* screen_;
    std::function<void(std::string_view)> reply_;
};

// Each line of a transcript without its trailing blanks, as a terminal shows it.
[[nodiscard]] std::string shown(std::string_view transcript);

}  // namespace wine_e2e
