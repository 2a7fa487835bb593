// A check of the person's answers as text: a verdict line per answer, the wrong places, the slip
// and the working behind them.
#pragma once

#include <string>

#include "exact/check.hpp"
#include "exact/steps.hpp"

namespace present {

// One paragraph per answer given, an empty line between them. Its first
// line starts "Your determinant", "Your adjugate" or "Your inverse" and says
// "right" or "wrong"; below a wrong answer, its wrong entries as
// "  (1,3): yours -1/6, right -1/2", the slip that explains them, and the
// working of the entries the check chose, laid out from `steps`, the
// working the check was made against.
[[nodiscard]] std::string checkText(const exact::Check& check, const exact::CofactorSteps& steps);

// A number as the person wrote it: a decimal as typed ("0.667", "-0.5"),
// any other word in lowest terms ("-1/6"). The write-ups take a decimal's
// text as it is, which math mode reads as the same number.
[[nodiscard]] std::string typedText(const exact::Typed& t);

}  // namespace present
