// One section of a write-up per matrix: read, compute once, lay out the records, write.
#include "apps/common/exact_writeup.hpp"

#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "apps/common/check_dialogue.hpp"
#include "apps/common/exact_dialogue.hpp"
#include "apps/common/progress.hpp"
#include "apps/common/replay_dialogue.hpp"
#include "present/replay_writeup.hpp"
#include "present/writeup_records.hpp"
#include "system/system.hpp"

namespace dialogue {
namespace {

present::WriteupFormat writeupFormat(options::Format format) {
    return format == options::Format::markdown ? present::WriteupFormat::markdown
                                               : present::WriteupFormat::latex;
}

// The results alone, from one elimination, told to the progress line.
exact::Solution results(const exact::Matrix& m, exact::Wanted wanted, std::size_t memoryBound,
                        console::Prompter& prompter) {
    ProgressLine progress{prompter};
    const exact::Options engine{.memoryBound = memoryBound, .progress = &progress};
    if (wanted == exact::Wanted::inverse) return exact::solve(m, engine);
    return {.determinant = exact::determinant(m, engine), .inverse = {}};
}

// The cofactor working along `along` that a check is made against, told to
// the progress line; it carries the results the section shows.
exact::CofactorSteps cofactorWorking(const exact::Matrix& m, exact::Wanted wanted,
                                     exact::ExpansionLine along, std::size_t memoryBound,
                                     console::Prompter& prompter) {
    ProgressLine progress{prompter};
    return exact::cofactorSteps(m, wanted, {.memoryBound = memoryBound, .progress = &progress},
                                along);
}

void write(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

WriteupRun::WriteupRun(const options::Options& chosen, exact::Wanted wanted)
    : format_(writeupFormat(chosen.format)),
      doc_(format_),
      working_(workingOf(chosen, 0)),  // a document is not laid out to a terminal's width
      check_(chosen.check),
      checkRows_(chosen.checkRows),
      wanted_(wanted),
      floor_(orderFloorOf(chosen)) {}

bool WriteupRun::bySarrus() const noexcept {
    return working_ && working_->method == options::StepsMethod::sarrus;
}

// The working of a record by cofactors: the expansion along its line, or,
// asked for Sarrus's rule, the rule at order 3 and the record's cofactors
// for the inverse, at any other order the sentence and the expansion.
void WriteupRun::layCofactorWorking(const exact::Matrix& m, const exact::CofactorSteps& worked) {
    if (!bySarrus()) {
        present::writeCofactorSteps(doc_, worked);
    } else if (m.order() == 3) {
        present::writeSarrus(doc_, exact::sarrusSteps(m));
        present::writeSarrusCofactors(doc_, worked);
    } else {
        present::writeSarrusElsewhere(doc_, m.order());
        present::writeCofactorSteps(doc_, worked);
    }
}

// The working's record carries the results it reached, so that they are
// computed once either way; the determinant of order 3 by Sarrus's rule
// needs no other.
void WriteupRun::lay(const exact::Matrix& m, std::size_t memoryBound, console::Prompter& prompter) {
    present::writeSource(doc_, ++sections_, m);
    const exact::Options engine{.memoryBound = memoryBound};
    if (!working_) {
        present::writeResults(doc_, results(m, wanted_, memoryBound, prompter), wanted_);
    } else if (working_->method == options::StepsMethod::rows) {
        const exact::RowSteps steps = exact::rowSteps(m, wanted_, engine);
        present::writeRowSteps(doc_, steps);
        present::writeResults(doc_, steps.result, wanted_);
    } else if (bySarrus() && m.order() == 3 && wanted_ == exact::Wanted::determinant) {
        const exact::SarrusSteps steps = exact::sarrusSteps(m);
        present::writeSarrus(doc_, steps);
        present::writeResults(doc_, {.determinant = steps.determinant, .inverse = {}}, wanted_);
    } else {
        const exact::CofactorSteps steps =
            exact::cofactorSteps(m, wanted_, engine, lineOf(working_->along));
        layCofactorWorking(m, steps);
        present::writeResults(doc_, steps.result, wanted_);
    }
}

// The replay of the person's operations, when asked for, comes before the
// check of their answers, as in the text. The check is judged against the
// cofactor working along the line asked for, which also gives the results and, after Sarrus's rule,
// the cofactors; the row method's working, when asked for, is a record of its own, as in the text.
void WriteupRun::layChecked(const exact::Matrix& m, const exact::Answers& answers,
                            const std::optional<exact::WrittenWork>& work, std::size_t memoryBound,
                            console::Prompter& prompter) {
    present::writeSource(doc_, ++sections_, m);
    const bool byRows = working_ && working_->method == options::StepsMethod::rows;
    if (byRows)
        present::writeRowSteps(doc_, exact::rowSteps(m, wanted_, {.memoryBound = memoryBound}));
    const exact::CofactorSteps worked = cofactorWorking(
        m, wanted_, lineOf(working_ ? working_->along : options::Along{}), memoryBound, prompter);
    present::checks::Context context;
    std::optional<exact::SarrusSteps> sarrus;
    if (working_ && !byRows) {
        if (bySarrus() && m.order() == 3) {
            sarrus = exact::sarrusSteps(m);
            present::writeSarrus(doc_, *sarrus);
            present::writeSarrusCofactors(doc_, worked);
            context.sarrus = &*sarrus;
            context.cofactorsShown = wanted_ == exact::Wanted::inverse;
        } else {
            layCofactorWorking(m, worked);
            context.cofactorsShown = true;
        }
    }
    present::writeResults(doc_, worked.result, wanted_);
    if (work) {
        const exact::Replay replayed = exact::replay(m, *work, answers);
        tally_.anyWrong = tally_.anyWrong || replayed.anyWrong();
        present::writeReplay(doc_, replayed, answers);
    }
    const exact::Check check = exact::check(worked, answers, context.sarrus, work.has_value());
    present::writeCheck(doc_, check, worked, context);
    ++tally_.verdicts;
    tally_.anyWrong = tally_.anyWrong || check.anyWrong();
}

Next WriteupRun::calculate(console::Prompter& prompter, console::Terminal& terminal) {
    prompter.keepPromptsApart();
    const bool fromTerminal = terminal.isStandardInput();
    auto source = readExactSource(prompter, sys::memoryBound(), floor_, fromTerminal);
    if (!source.matrix) {
        if (!source.noMemory) return Next::failed;
        tally_.unchecked = tally_.unchecked || check_;
        return afterNoMatrix(terminal, prompter, fromTerminal);
    }
    // Asked as in the text, the prompts apart from the document; nothing
    // half-read is judged.
    std::optional<exact::WrittenWork> work;
    if (checkRows_) {
        work = askWork(prompter, source.matrix->order(), wanted_ == exact::Wanted::inverse);
        if (!work) return Next::failed;
    }
    std::optional<exact::Answers> answers;
    if (check_) {
        auto asked = askAnswers(prompter, *source.matrix, wanted_, sys::memoryBound());
        if (asked.ended) return Next::failed;
        if (!asked.answers) {
            tally_.unchecked = true;
            return afterNoMatrix(terminal, prompter, fromTerminal);
        }
        answers = std::move(asked.answers);
    }
    // Read again now that the matrix and the answers are held.
    const std::size_t memoryBound = sys::memoryBound();
    if (!prompter.flush()) return Next::failed;  // a closed pipe ends it before the work
    if (sections_ == 0) write(std::string{present::writeupPreamble(format_)});
    const int before = tally_.verdicts;
    try {
        if (answers)
            layChecked(*source.matrix, *answers, work, memoryBound, prompter);
        else
            lay(*source.matrix, memoryBound, prompter);
    } catch (const std::bad_alloc&) {
        reportNoMemory(prompter, source.matrix->order());
    }
    tally_.unchecked = tally_.unchecked || (answers && tally_.verdicts == before);
    // What was laid out before memory ran short still goes out: the section's
    // heading and matrix at least.
    write(doc_.take());
    source.matrix.reset();
    return askAnotherAfterTypedLines(terminal, prompter);
}

int runWriteup(std::string_view program, const options::Options& chosen, exact::Wanted wanted) {
    WriteupRun run{chosen, wanted};
    const int status =
        dialogue::run(program, [&run](console::Prompter& prompter, console::Terminal& terminal) {
            return run.calculate(prompter, terminal);
        });
    return checkedStatus(status, run.tally());
}

}  // namespace dialogue
