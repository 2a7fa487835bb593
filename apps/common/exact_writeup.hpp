// The write-ups of --format=latex and --format=markdown: each matrix calculated becomes a
// section of the document on standard output, with the prompts kept apart.
#pragma once

#include <optional>

#include "apps/common/check_dialogue.hpp"
#include "apps/common/dialogue.hpp"
#include "apps/common/exact_dialogue.hpp"
#include "apps/common/exact_steps.hpp"
#include "apps/common/options.hpp"
#include "console/prompter.hpp"
#include "console/terminal.hpp"
#include "exact/check.hpp"
#include "exact/replay.hpp"
#include "exact/steps.hpp"
#include "present/writeup.hpp"

namespace dialogue {

// The document of a whole run: its sections numbered in order, the note of
// what it needs at the top of the first.
class WriteupRun {
public:
    // The format, the working (--steps, --along), the check and the order's
    // floor from the options; `wanted` from the program.
    WriteupRun(const options::Options& chosen, exact::Wanted wanted);

    // One calculation: the matrix read exactly, with --check the person's
    // answers asked after it (with --check=rows their row operations first), its results computed
    // once, or its working when steps or a check were asked for, laid out as the next section and
    // written to standard output; then the closing question.
    [[nodiscard]] Next calculate(console::Prompter& prompter, console::Terminal& terminal);

    // What the checks so far came to.
    [[nodiscard]] const CheckTally& tally() const noexcept { return tally_; }

private:
    void lay(const exact::Matrix& m, std::size_t memoryBound, console::Prompter& prompter);
    void layChecked(const exact::Matrix& m, const exact::Answers& answers,
                    const std::optional<exact::WrittenWork>& work, std::size_t memoryBound,
                    console::Prompter& prompter);
    [[nodiscard]] bool bySarrus() const noexcept;
    void layCofactorWorking(const exact::Matrix& m, const exact::CofactorSteps& worked);

    present::WriteupFormat format_;
    present::Writeup doc_;
    std::optional<Working> working_;
    bool check_;
    bool checkRows_;  // the person's row operations asked before the answers, and replayed
    exact::Wanted wanted_;
    OrderFloor floor_;
    int sections_ = 0;
    CheckTally tally_;
};

// A program's whole run as a write-up, as the options say: dialogue::run
// with the prompts kept apart; with --check, kWrongAnswerStatus when it
// ended as usual but an answer was wrong.
[[nodiscard]] int runWriteup(std::string_view program, const options::Options& chosen,
                             exact::Wanted wanted);

}  // namespace dialogue
