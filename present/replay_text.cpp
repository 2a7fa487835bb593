// The replay laid out as text, as the working is written: the steps in order, then its end.
#include "present/replay_text.hpp"

#include "present/steps_layout.hpp"

namespace present {
namespace {

// Indented under its step; groups of columns when it is too wide.
void appendBlock(std::string& out, const exact::Block& b, bool augmented, std::size_t width) {
    for (const std::string& row : blockRows(b, augmented ? b.rows() : 0, width > 4 ? width - 4 : 0))
        out += "    " + row + "\n";
}

// A wrong step keeps each place on a line of its own, under the head, so
// that the places and their arithmetic line up.
void appendStep(std::string& out, const exact::Replay& r, std::size_t index, std::size_t width) {
    const exact::StepCheck& s = r.steps[index];
    if (s.wrong.empty()) {
        out += wrapped(stepSentence(r, index), 0, width);
    } else {
        out += stepHead(r, index);
        for (std::size_t k = 0; k < s.wrong.size(); ++k)
            out += (k == 0 ? "" : "  ") + wrongPlaceText(s.operation, s.wrong[k]) + "\n";
    }
    if (!s.typed) appendBlock(out, s.right, r.augmented, width);
    out += wrapped(bookkeepingText(s.operation), 2, width);
}

}  // namespace

std::string replayText(const exact::Replay& r, const exact::Answers& answers, std::size_t width) {
    std::string out =
        wrapped(r.steps.empty() ? "No operations given." : "Your operations, replayed:", 0, width);
    for (std::size_t k = 0; k < r.steps.size(); ++k) appendStep(out, r, k, width);
    for (const std::string& sentence : endSentences(r, answers)) out += wrapped(sentence, 0, width);
    return out;
}

}  // namespace present
