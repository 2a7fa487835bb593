// One section of a write-up per matrix: read, compute once, lay out the records, write.
#include "apps/common/exact_writeup.hpp"

#include <cstdio>
#include <new>
#include <string>
#include <utility>

#include "apps/common/exact_dialogue.hpp"
#include "apps/common/progress.hpp"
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

void write(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

WriteupRun::WriteupRun(options::Format format, std::optional<options::StepsMethod> steps,
                       exact::Wanted wanted)
    : format_(writeupFormat(format)), doc_(format_), steps_(steps), wanted_(wanted) {}

// The working's record carries the results it reached, so that they are
// computed once either way.
void WriteupRun::lay(const exact::Matrix& m, std::size_t memoryBound, console::Prompter& prompter) {
    present::writeSource(doc_, ++sections_, m);
    const exact::Options engine{.memoryBound = memoryBound};
    if (steps_ == options::StepsMethod::rows) {
        const exact::RowSteps steps = exact::rowSteps(m, wanted_, engine);
        present::writeRowSteps(doc_, steps);
        present::writeResults(doc_, steps.result, wanted_);
    } else if (steps_ == options::StepsMethod::cofactors) {
        const exact::CofactorSteps steps = exact::cofactorSteps(m, wanted_, engine);
        present::writeCofactorSteps(doc_, steps);
        present::writeResults(doc_, steps.result, wanted_);
    } else {
        present::writeResults(doc_, results(m, wanted_, memoryBound, prompter), wanted_);
    }
}

Next WriteupRun::calculate(console::Prompter& prompter, console::Terminal& terminal) {
    prompter.keepPromptsApart();
    const std::size_t memoryBound = sys::memoryBound();  // once for the whole calculation
    auto source = readExactSource(prompter, memoryBound);
    if (!source.matrix) return source.noMemory ? askAnother(terminal, prompter) : Next::failed;
    if (!prompter.flush()) return Next::failed;  // a closed pipe ends it before the work
    if (sections_ == 0) write(std::string{present::writeupPreamble(format_)});
    try {
        lay(*source.matrix, memoryBound, prompter);
    } catch (const std::bad_alloc&) {
        reportNoMemory(prompter, source.matrix->order());
    }
    // What was laid out before memory ran short still goes out: the section's
    // heading and matrix at least.
    write(doc_.take());
    source.matrix.reset();
    return askAnother(terminal, prompter);
}

int runWriteup(std::string_view program, options::Format format,
               std::optional<options::StepsMethod> steps, exact::Wanted wanted) {
    WriteupRun run{format, steps, wanted};
    return dialogue::run(program, [&run](console::Prompter& prompter, console::Terminal& terminal) {
        return run.calculate(prompter, terminal);
    });
}

}  // namespace dialogue
