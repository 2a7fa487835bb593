// Comparing a person's answers with the cofactor working, entry by entry, and finding the slip
// their wrong entries follow.
#include "exact/check.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace exact {
namespace {

enum class Match { no, exact, rounded };

Rational magnitude(const Rational& q) {
    return q < 0 ? Rational{-q} : q;
}

// Whether `given` is `right`, or `right` rounded to the decimals typed:
// within half a unit of the last digit, either way, so that both roundings
// of a value halfway between are taken.
Match compare(const Typed& given, const Rational& right) {
    if (given.value == right) return Match::exact;
    if (!given.decimals) return Match::no;
    const Rational half = ratio(Integer{1}, power(10, static_cast<unsigned>(*given.decimals)) * 2);
    return magnitude(Rational{given.value - right}) <= half ? Match::rounded : Match::no;
}

bool matches(const Typed& given, const Rational& right) {
    return compare(given, right) != Match::no;
}

// (-1)^(i+j).
bool oddPlace(int i, int j) {
    return (i + j) % 2 == 1;
}

// Entry (i,j) of the adjugate as the arrangement puts the cofactors together.
Rational arranged(const Matrix& adjugate, Arrangement a, int i, int j) {
    const Rational& base = a.transposed ? adjugate(j, i) : adjugate(i, j);
    return a.unsigned_ && oddPlace(i, j) ? Rational{-base} : base;
}

// The number k with given = k·arrangement of the adjugate in every entry,
// if there is one; nothing for 0, which is no pattern.
std::optional<Rational> scaleOf(const TypedMatrix& given, const Matrix& adjugate, Arrangement a) {
    const int n = given.order;
    std::optional<Rational> k;
    for (int i = 1; i <= n && !k; ++i)
        for (int j = 1; j <= n && !k; ++j)
            if (const Rational e = arranged(adjugate, a, i, j); !isZero(e))
                k = Rational{given.at(i, j).value / e};
    if (!k || isZero(*k)) return std::nullopt;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (!matches(given.at(i, j), Rational{*k * arranged(adjugate, a, i, j)}))
                return std::nullopt;
    return k;
}

constexpr std::array<Arrangement, 4> kArrangements{
    {{false, false}, {true, false}, {false, true}, {true, true}}};

// The arrangement and scale of the cofactors that give every entry of the
// answer; `expected` is the scale of a right answer (1 for the adjugate,
// 1/det for the inverse), which with no rearrangement is no slip.
Slip arrangementSlip(const TypedMatrix& given, const Matrix& adjugate, const Rational& expected,
                     bool inverse) {
    for (const Arrangement a : kArrangements) {
        const std::optional<Rational> k = scaleOf(given, adjugate, a);
        if (!k || (a == Arrangement{} && *k == expected)) continue;
        Slip slip{.kind = Slip::Kind::arranged,
                  .at = {0, 0},
                  .arrangement = a,
                  .factor = std::nullopt,
                  .divisor = std::nullopt};
        if (*k != expected) {
            if (inverse) {
                slip.divisor = Rational{1 / *k};
            } else {
                slip.factor = *k;
            }
        }
        return slip;
    }
    return {};
}

// Each wrong entry the right one negated.
bool allNegated(const TypedMatrix& given, const Matrix& right, const std::vector<Place>& wrong) {
    return std::all_of(wrong.begin(), wrong.end(), [&](Place p) {
        return matches(given.at(p.row, p.column), Rational{-right(p.row, p.column)});
    });
}

// The entries whose working is worth showing: the first wrong one when a
// slip explains them all, else the first few; only those the record worked out.
std::vector<Place> workingOf(const CofactorSteps& steps, const std::vector<Place>& wrong,
                             const Slip& slip) {
    const std::size_t count = slip.kind == Slip::Kind::none ? kWorkingShown : 1;
    std::vector<Place> shown;
    for (const Place p : wrong) {
        if (shown.size() == count) break;
        // Entry (i,j) of the adjugate and the inverse is made from C(j,i).
        if (findCofactor(steps, p.column, p.row) != nullptr) shown.push_back(p);
    }
    return shown;
}

MatrixCheck judgeMatrix(const CofactorSteps& steps, const TypedMatrix& given, bool inverse) {
    MatrixCheck out{.given = given,
                    .verdict = Verdict::right,
                    .wrong = {},
                    .rounded = {},
                    .slip = {},
                    .working = {}};
    const std::optional<Inverse>& results = steps.result.inverse;
    if (inverse && !results) {
        out.verdict = Verdict::wrong;
        out.slip.kind = Slip::Kind::noInverse;
        return out;
    }
    // A singular matrix has an adjugate too, which the working holds where
    // it worked every cofactor out; beyond those orders it is left unjudged.
    const Matrix* adjugate = results ? &results->adjugate : nullptr;
    if (adjugate == nullptr && steps.adjugate) adjugate = &*steps.adjugate;
    if (adjugate == nullptr) {
        out.verdict = Verdict::unjudged;
        return out;
    }
    const Matrix& right = inverse ? results->inverse : *adjugate;
    for (int i = 1; i <= given.order; ++i) {
        for (int j = 1; j <= given.order; ++j) {
            const Match m = compare(given.at(i, j), right(i, j));
            if (m == Match::no) out.wrong.push_back({i, j});
            if (m == Match::rounded) out.rounded.push_back({i, j});
        }
    }
    if (out.wrong.empty()) return out;
    out.verdict = Verdict::wrong;
    const Rational& d = steps.result.determinant;
    out.slip = arrangementSlip(given, *adjugate, inverse ? Rational{1 / d} : Rational{1}, inverse);
    if (out.slip.kind == Slip::Kind::none && allNegated(given, right, out.wrong))
        out.slip.kind = Slip::Kind::entrySigns;
    out.working = workingOf(steps, out.wrong, out.slip);
    return out;
}

// A determinant that differs from the right one by twice a term
// a(i,j)·C(i,j): that term taken with the other sign. The first row first,
// along which the working expands.
std::optional<Place> flippedTerm(const Matrix& m, const CofactorSteps& steps, const Typed& given) {
    const Rational& d = steps.result.determinant;
    for (int i = 1; i <= m.order(); ++i) {
        for (int j = 1; j <= m.order(); ++j) {
            const Cofactor* c = findCofactor(steps, i, j);
            if (c == nullptr) continue;
            const Rational term = m(i, j) * c->value;
            if (!isZero(term) && matches(given, Rational{d - term - term})) return Place{i, j};
        }
    }
    return std::nullopt;
}

DeterminantCheck judgeDeterminant(const Matrix& m, const CofactorSteps& steps, const Typed& given) {
    const Rational& d = steps.result.determinant;
    const Match match = compare(given, d);
    DeterminantCheck out{.given = given,
                         .verdict = match == Match::no ? Verdict::wrong : Verdict::right,
                         .rounded = match == Match::rounded,
                         .slip = {}};
    if (match != Match::no) return out;
    if (!isZero(d) && matches(given, Rational{-d})) {
        out.slip.kind = Slip::Kind::sign;
    } else if (const std::optional<Place> at = flippedTerm(m, steps, given)) {
        out.slip = {.kind = Slip::Kind::termSign,
                    .at = *at,
                    .arrangement = {},
                    .factor = std::nullopt,
                    .divisor = std::nullopt};
    }
    return out;
}

}  // namespace

std::optional<int> decimalPlaces(std::string_view word) {
    if (!word.empty() && (word.front() == '-' || word.front() == '+')) word.remove_prefix(1);
    const std::size_t point = word.find('.');
    if (point == std::string_view::npos || point + 1 == word.size()) return std::nullopt;
    const auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    if (!digits(word.substr(0, point)) || !digits(word.substr(point + 1))) return std::nullopt;
    return static_cast<int>(word.size() - point - 1);
}

const Cofactor* findCofactor(const CofactorSteps& steps, int i, int j) {
    const auto at = [&](const Cofactor& c) { return c.row == i && c.column == j; };
    for (const std::vector<Cofactor>* v : {&steps.firstRow, &steps.otherRows}) {
        const auto found = std::find_if(v->begin(), v->end(), at);
        if (found != v->end()) return &*found;
    }
    return nullptr;
}

bool Check::anyWrong() const {
    return (determinant && determinant->verdict == Verdict::wrong) ||
           (adjugate && adjugate->verdict == Verdict::wrong) ||
           (inverse && inverse->verdict == Verdict::wrong);
}

Check check(const Matrix& m, const CofactorSteps& steps, const Answers& answers) {
    Check out;
    if (answers.determinant) out.determinant = judgeDeterminant(m, steps, *answers.determinant);
    if (answers.adjugate) out.adjugate = judgeMatrix(steps, *answers.adjugate, false);
    if (answers.inverse) out.inverse = judgeMatrix(steps, *answers.inverse, true);
    return out;
}

}  // namespace exact
