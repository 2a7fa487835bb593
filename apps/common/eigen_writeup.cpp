// One section of an --eigen write-up per matrix: read, compute the record once, lay it out, write.
#include "apps/common/eigen_writeup.hpp"

#include <cstdio>
#include <new>
#include <optional>
#include <string>

#include "apps/common/dialogue.hpp"
#include "apps/common/exact_dialogue.hpp"
#include "apps/common/progress.hpp"
#include "exact/eigen.hpp"
#include "exact/polynomial_steps.hpp"
#include "present/eigen_writeup.hpp"
#include "present/writeup.hpp"
#include "present/writeup_records.hpp"
#include "system/system.hpp"

namespace dialogue {
namespace {

// The document of a whole run: its sections numbered in order, the note of
// what it needs at the top of the first.
class EigenWriteupRun {
public:
    explicit EigenWriteupRun(const options::Options& chosen)
        : format_(chosen.format == options::Format::markdown ? present::WriteupFormat::markdown
                                                             : present::WriteupFormat::latex),
          doc_(format_),
          steps_(chosen.steps.has_value()) {}

    [[nodiscard]] Next calculate(console::Prompter& prompter, console::Terminal& terminal);

private:
    void lay(const exact::Matrix& a, std::size_t memoryBound, console::Prompter& prompter);

    present::WriteupFormat format_;
    present::Writeup doc_;
    bool steps_;
    int sections_ = 0;
};

// The working, when asked for, gives the characteristic polynomial the
// roots are found from, so that it is computed once either way.
void EigenWriteupRun::lay(const exact::Matrix& a, std::size_t memoryBound,
                          console::Prompter& prompter) {
    present::writeSource(doc_, ++sections_, a);
    ProgressLine progress{prompter};
    const exact::Options engine{.memoryBound = memoryBound, .progress = &progress};
    std::optional<exact::PolynomialSteps> working;
    if (steps_) working = exact::polynomialCofactorSteps(exact::minusVariableOnDiagonal(a), engine);
    const exact::Eigen e =
        working ? exact::eigenWith(a, working->determinant) : exact::eigenOf(a, engine);
    present::writeEigen(doc_, e, working, steps_);
}

Next EigenWriteupRun::calculate(console::Prompter& prompter, console::Terminal& terminal) {
    prompter.keepPromptsApart();
    const bool fromTerminal = terminal.isStandardInput();
    auto source = readExactSource(prompter, sys::memoryBound(), {}, fromTerminal);
    if (!source.matrix) {
        if (!source.noMemory) return Next::failed;
        return afterNoMatrix(terminal, prompter, fromTerminal);
    }
    // Read again now that the matrix is held.
    const std::size_t memoryBound = sys::memoryBound();
    if (!prompter.flush()) return Next::failed;  // a closed pipe ends it before the work
    if (sections_ == 0) writeOut(std::string{present::writeupPreamble(format_)});
    try {
        lay(*source.matrix, memoryBound, prompter);
    } catch (const std::bad_alloc&) {
        reportNoMemory(prompter, source.matrix->order());
    }
    // What was laid out before memory ran short still goes out: the
    // section's heading and matrix at least.
    writeOut(doc_.take());
    source.matrix.reset();
    return askAnotherAfterTypedLines(terminal, prompter);
}

}  // namespace

int runEigenWriteup(std::string_view program, const options::Options& chosen) {
    EigenWriteupRun run{chosen};
    return dialogue::run(program, [&run](console::Prompter& prompter, console::Terminal& terminal) {
        return run.calculate(prompter, terminal);
    });
}

}  // namespace dialogue
