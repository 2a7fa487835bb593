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

// Sarrus's rule for the determinant of order 3 and, for kavrel, every
// cofactor for the inverse; at any other order one line, then the working
// by cofactors.
exact::Solution bySarrus(const exact::Matrix& m, const Working& working, exact::Wanted wanted,
                         const exact::Options& engine) {
    if (m.order() != 3) {
        write(present::sarrusElsewhereText(m.order(), working.width));
        exact::CofactorSteps steps = exact::cofactorSteps(m, wanted, engine, lineOf(working.along));
        write(present::cofactorStepsText(steps, working.width));
        return std::move(steps.result);
    }
    const exact::SarrusSteps sarrus = exact::sarrusSteps(m);
    write(present::sarrusStepsText(sarrus, working.width));
    if (wanted == exact::Wanted::determinant)
        return {.determinant = sarrus.determinant, .inverse = {}};
    exact::CofactorSteps steps = exact::cofactorSteps(m, wanted, engine);
    write(present::cofactorInverseText(steps, working.width));
    return std::move(steps.result);
}

// The record's text written, and the results it arrived at.
exact::Solution worked(const exact::Matrix& m, const Working& working, exact::Wanted wanted,
                       const exact::Options& engine) {
    switch (working.method) {
        case options::StepsMethod::rows: {
            exact::RowSteps steps = exact::rowSteps(m, wanted, engine);
            write(present::rowStepsText(steps, working.width));
            return std::move(steps.result);
        }
        case options::StepsMethod::sarrus:
            return bySarrus(m, working, wanted, engine);
        case options::StepsMethod::cofactors:
            break;
    }
    exact::CofactorSteps steps = exact::cofactorSteps(m, wanted, engine, lineOf(working.along));
    write(present::cofactorStepsText(steps, working.width));
    return std::move(steps.result);
}

}  // namespace

exact::ExpansionLine lineOf(options::Along along) {
    return {
        .kind = along.column ? exact::ExpansionLine::Kind::column : exact::ExpansionLine::Kind::row,
        .index = along.index};
}

std::optional<Working> workingOf(const options::Options& chosen, std::size_t width) {
    if (!chosen.steps) return std::nullopt;
    return Working{
        .method = *chosen.steps, .along = chosen.along.value_or(options::Along{}), .width = width};
}

OrderFloor orderFloorOf(const options::Options& chosen) {
    if (!chosen.along) return {};
    return {
        .least = chosen.along->index,
        .line = (chosen.along->column ? "column " : "row ") + std::to_string(chosen.along->index)};
}

std::optional<exact::Rational> showDeterminantSteps(console::Prompter& prompter,
                                                    const exact::Matrix& m, const Working& working,
                                                    std::size_t memoryBound) {
    if (!prompter.flush()) return std::nullopt;  // a closed pipe ends it before the work
    try {
        ProgressLine progress{prompter};
        return worked(m, working, exact::Wanted::determinant,
                      {.memoryBound = memoryBound, .progress = &progress})
            .determinant;
    } catch (const std::bad_alloc&) {
        reportNoMemory(prompter, m.order());
        return std::nullopt;
    }
}

exact::Solution showInverseSteps(const exact::Matrix& m, const Working& working,
                                 const exact::Options& engine) {
    return worked(m, working, exact::Wanted::inverse, engine);
}

}  // namespace dialogue
