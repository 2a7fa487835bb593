// Feeding a program's terminal output to libvterm and reading its screen back as text.
#include "screen.hpp"

#include <vterm.h>

#include <stdexcept>
#include <vector>

namespace wine_e2e {
namespace {

// Splits at 0x80 and 0x800 into one, two or three bytes; 0xE9 gives 0xC3 0xA9.
void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string trimmedRight(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// libvterm hands back as `user` the address of the Screen's reply_ registered in the constructor.
// An empty function means that replies are dropped.
void sendReply(const char* bytes, std::size_t len, void* user) {
    const auto& reply = *static_cast<std::function<void(std::string_view)>*>(user);
    if (reply) reply(std::string_view{bytes, len});
}

}  // namespace

Screen::Screen(int rows, int cols, std::function<void(std::string_view)> reply)
    : rows_(rows), cols_(cols), vterm_(vterm_new(rows, cols)), reply_(std::move(reply)) {
    if (vterm_ == nullptr) throw std::runtime_error("vterm_new failed");
    vterm_set_utf8(vterm_, 1);
    // libvterm keeps the address of reply_, so a Screen has to stay where it was built; the
    // deleted copy operations see to that.
    vterm_output_set_callback(vterm_, sendReply, &reply_);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_reset(screen_, 1);
}

Screen::~Screen() {
    vterm_free(vterm_);
}

void Screen::feed(std::string_view bytes) {
    vterm_input_write(vterm_, bytes.data(), bytes.size());
}

std::string Screen::row(int r) const {
    std::string line;
    for (int c = 0; c < cols_; ++c) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
        // A cell without a character still takes up its column. The space keeps later text
        // aligned, and trimmedRight drops those at the end.
        if (cell.chars[0] == 0) {
            line += ' ';
            continue;
        }
        // One cell can hold a base character followed by combining marks; a zero ends the list
        // unless the array is full.
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
            appendUtf8(line, cell.chars[i]);
        }
        // A wide character covers several columns. With width 2 at column 5, this step and the
        // loop's own increment lead to column 7, so its second half is not read as a cell.
        if (cell.width > 1) c += cell.width - 1;
    }
    return trimmedRight(std::move(line));
}

std::string Screen::text() const {
    std::vector<std::string> lines;
    for (int r = 0; r < rows_; ++r) lines.push_back(row(r));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

std::string shown(std::string_view transcript) {
    std::string out;
    std::string line;
    for (const char c : transcript) {
        if (c == '\n') {
            out += trimmedRight(std::move(line)) + "\n";
            // The move leaves `line` in an unspecified state; clearing it makes it fit for the
            // next line.
            line.clear();
        } else {
            line += c;
        }
    }
    return out + trimmedRight(std::move(line));
}

}  // namespace wine_e2e
