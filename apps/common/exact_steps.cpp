// Asking the exact engine for its record of the working, and writing it out as text.
#include "apps/common/exact_steps.hpp"

#include <cstdio>
#include <new>
#include <string>
#include <utility>

#include "apps/common/dialogue.hpp"
#include "apps/common/progress.hpp"
#include "exact/steps.hpp"
#include "present/steps_text.hpp"

namespace dialogue {
namespace {

// The steps after the echo: one empty line, then the blocks.
void write(const std::string& text) {
    if (text.empty()) return;
    std::fputs("\n", stdout);
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// The record's text written, and the results it arrived at.
exact::Solution worked(const exact::Matrix& m, options::StepsMethod method, exact::Wanted wanted,
                       const exact::Options& engine) {
    if (method == options::StepsMethod::rows) {
        exact::RowSteps steps = exact::rowSteps(m, wanted, engine);
        write(present::rowStepsText(steps));
        return std::move(steps.result);
    }
    exact::CofactorSteps steps = exact::cofactorSteps(m, wanted, engine);
    write(present::cofactorStepsText(steps));
    return std::move(steps.result);
}

}  // namespace

std::optional<exact::Rational> showDeterminantSteps(console::Prompter& prompter,
                                                    const exact::Matrix& m,
                                                    options::StepsMethod method,
                                                    std::size_t memoryBound) {
    if (!prompter.flush()) return std::nullopt;  // a closed pipe ends it before the work
    try {
        ProgressLine progress{prompter};
        return worked(m, method, exact::Wanted::determinant,
                      {.memoryBound = memoryBound, .progress = &progress})
            .determinant;
    } catch (const std::bad_alloc&) {
        reportNoMemory(prompter, m.order());
        return std::nullopt;
    }
}

exact::Solution showInverseSteps(const exact::Matrix& m, options::StepsMethod method,
                                 const exact::Options& engine) {
    return worked(m, method, exact::Wanted::inverse, engine);
}

}  // namespace dialogue
