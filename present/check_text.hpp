// A check of the person's answers as text: a verdict line per answer, the slip, the wrong places
// and the working behind them.
#pragma once

#include <cstddef>
#include <string>

#include "exact/check.hpp"
#include "exact/steps.hpp"
#include "present/check_layout.hpp"

namespace present {

// One paragraph per answer given, an empty line between them. Its first
// line starts "Your determinant", "Your adjugate" or "Your inverse" and says
// "right" or "wrong"; below a wrong answer, the slip that explains it (or,
// for a determinant, the terms along the person's line), its wrong entries
// as "  (1,3): yours -1/6, right -1/2", and the working of the entries the
// check chose, laid out from `steps`, the working the check was made
// against. Lines are broken at blanks within `width` (0: never).
[[nodiscard]] std::string checkText(const exact::Check& check, const exact::CofactorSteps& steps,
                                    std::size_t width = 0, const checks::Context& context = {});

// A number as the person wrote it: a decimal with the digits typed
// ("0.667", "-0.5"), any other word in lowest terms ("-1/6").
[[nodiscard]] std::string typedText(const exact::Typed& t);

}  // namespace present
