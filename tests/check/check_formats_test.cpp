// Every format of a check says the same: for each kind of answer, of a regular and of a singular
// matrix, the text, the LaTeX and the Markdown give the same verdicts and the same wrong places.
//
// The three are spelled from one walk over the record; this table is what
// would catch a second copy of a decision creeping into one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exact/check.hpp"
#include "exact/steps.hpp"
#include "present/check_text.hpp"
#include "present/writeup.hpp"
#include "present/writeup_records.hpp"
#include "tests/support/exact_support.hpp"

namespace exact::formats {
namespace {

using test::matrixOf;

Typed exactly(const Rational& q) {
    return {.value = q, .decimals = std::nullopt};
}

TypedMatrix typedOf(const Matrix& m) {
    TypedMatrix t{.order = m.order(), .entries = {}};
    for (int i = 1; i <= m.order(); ++i)
        for (int j = 1; j <= m.order(); ++j) t.entries.push_back(exactly(m(i, j)));
    return t;
}

// What a report says: each answer's verdict ("Your adjugate: wrong"), then
// each wrong place as "(i,j)", in order, whatever the spelling.
std::vector<std::string> said(const std::string& report) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while ((at = report.find("Your ", at)) != std::string::npos) {
        if (report.compare(at, 20, "Your answers checked") == 0 ||
            (at > 0 && report[at - 1] != '\n')) {
            ++at;
            continue;
        }
        const std::size_t colon = report.find(':', at);
        const std::size_t end = report.find_first_of(".,(", colon);
        std::string verdict = report.substr(at, end - at);
        std::erase(verdict, '$');
        // The number typed after "Your determinant" is spelled per format.
        if (verdict.rfind("Your determinant", 0) == 0)
            verdict = "Your determinant" + verdict.substr(verdict.find(':'));
        out.push_back(verdict);
        at = end;
    }
    // The wrong places: "(i,j): yours" in text, "(A^{-1})_{ij} &=" and
    // "\operatorname{adj}(A)_{ij} &=" in the write-ups.
    for (std::size_t p = 0; (p = report.find(": yours ", p)) != std::string::npos; ++p)
        out.push_back(report.substr(report.rfind('(', p), p - report.rfind('(', p)));
    // Many wrong entries are boxed in the person's matrix, "\text{yours: }"
    // and a pmatrix, instead: its boxed cells row by row. Either kind in the
    // order the report has them.
    std::vector<std::pair<std::size_t, std::string>> places;
    for (std::size_t p = 0; (p = report.find(")_{", p)) != std::string::npos; ++p) {
        const std::size_t close = report.find('}', p);
        if (report.compare(close, 5, "} &= ") != 0) continue;
        const std::string digits = report.substr(p + 3, close - p - 3);
        places.emplace_back(p, "(" + digits.substr(0, 1) + "," + digits.substr(1) + ")");
    }
    constexpr std::string_view kYours = "\\text{yours: }\\begin{pmatrix}";
    for (std::size_t p = 0; (p = report.find(kYours, p)) != std::string::npos; ++p) {
        const std::size_t end = report.find("\\end{pmatrix}", p);
        int i = 1, j = 1;
        for (std::size_t k = p + kYours.size(); k < end; ++k) {
            if (report.compare(k, 2, "\\\\") == 0) {
                ++i;
                j = 1;
                ++k;
            } else if (report[k] == '&') {
                ++j;
            } else if (report.compare(k, 7, "\\boxed{") == 0) {
                places.emplace_back(p, "(" + std::to_string(i) + "," + std::to_string(j) + ")");
            }
        }
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& place : places) out.push_back(std::move(place.second));
    return out;
}

struct Kind {
    std::string name;
    Answers (*answers)(const CofactorSteps&);
};

Matrix adjugateOf(const CofactorSteps& s) {
    return s.result.inverse ? s.result.inverse->adjugate : *s.adjugate;
}

TEST(CheckFormats, SayTheSameVerdictsAndPlaces) {
    const std::vector<Kind> kinds{
        {"all right",
         [](const CofactorSteps& s) {
             Answers a{.determinant = exactly(s.result.determinant),
                       .adjugate = typedOf(adjugateOf(s)),
                       .inverse = std::nullopt};
             if (s.result.inverse) a.inverse = typedOf(s.result.inverse->inverse);
             return a;
         }},
        {"all wrong",
         [](const CofactorSteps& s) {
             Matrix zero(s.order);
             return Answers{.determinant = exactly(Rational{s.result.determinant + 7}),
                            .adjugate = typedOf(zero),
                            .inverse = typedOf(zero)};
         }},
        {"signs and a rounding",
         [](const CofactorSteps& s) {
             Matrix adj = adjugateOf(s);
             adj(1, 2) = Rational{-adj(1, 2) + 1};
             Answers a{.determinant = Typed{.value = Rational{s.result.determinant}, .decimals = 2},
                       .adjugate = typedOf(adj),
                       .inverse = std::nullopt};
             return a;
         }},
        {"skipped", [](const CofactorSteps&) { return Answers{}; }},
    };
    const std::vector<Matrix> matrices{
        matrixOf({{"2", "0", "1"}, {"1", "3", "2"}, {"1", "1", "2"}}),
        matrixOf({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}})};
    for (const Matrix& m : matrices) {
        const CofactorSteps steps = cofactorSteps(m, Wanted::inverse);
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(kind.name + (isZero(steps.result.determinant) ? ", singular" : ""));
            const Check c = check(steps, kind.answers(steps));
            const std::vector<std::string> text = said(present::checkText(c, steps));
            for (const present::WriteupFormat format :
                 {present::WriteupFormat::latex, present::WriteupFormat::markdown}) {
                present::Writeup doc{format};
                present::writeCheck(doc, c, steps);
                EXPECT_EQ(said(doc.take()), text);
            }
        }
    }
}

}  // namespace
}  // namespace exact::formats
