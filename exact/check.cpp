// Comparing a person's answers with the cofactor working, entry by entry, and finding the slip
// that reproduces their wrong entries, if one does.
#include "exact/check.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace exact {
namespace {

using Match = TypedMatch;

Rational magnitude(const Rational& q) {
    return q < 0 ? Rational{-q} : q;
}

Match compare(const Typed& given, const Rational& right) {
    return matchTyped(given, right);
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
// if there is one; nothing for 0, which is no pattern. k is taken from an
// entry typed exactly: a rounded decimal would give a factor that is only
// the rounding's.
std::optional<Rational> scaleOf(const TypedMatrix& given, const Matrix& adjugate, Arrangement a) {
    const int n = given.order;
    std::optional<Rational> k;
    for (int i = 1; i <= n && !k; ++i)
        for (int j = 1; j <= n && !k; ++j)
            if (const Rational e = arranged(adjugate, a, i, j);
                !isZero(e) && !given.at(i, j).decimals)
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
                  .arrangement = a,
                  .exchanged = {},
                  .yourAdjugate = false,
                  .yourDeterminant = false,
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

// Two wrong entries, each the other's right value.
bool exchangedPair(const TypedMatrix& given, const Matrix& right, const std::vector<Place>& wrong) {
    if (wrong.size() != 2) return false;
    const Place p = wrong[0];
    const Place q = wrong[1];
    return matches(given.at(p.row, p.column), right(q.row, q.column)) &&
           matches(given.at(q.row, q.column), right(p.row, p.column));
}

// The person's inverse as their own adjugate (or the right one) over their
// own determinant (or the right one), with at least one of theirs wrong:
// the inverse then carries their other slips, and is right from them.
std::optional<Slip> followingSlip(const TypedMatrix& given, const Matrix& adjugate,
                                  const Rational& d, const Answers& answers) {
    struct Source {
        const Matrix* adjugate;
        bool yours;
    };
    std::optional<Matrix> theirs;
    if (answers.adjugate && answers.adjugate->order == given.order) {
        theirs.emplace(given.order);
        for (int i = 1; i <= given.order; ++i)
            for (int j = 1; j <= given.order; ++j)
                (*theirs)(i, j) = answers.adjugate->at(i, j).value;
    }
    bool theirAdjugateWrong = false;
    for (int i = 1; theirs && i <= given.order; ++i)
        for (int j = 1; j <= given.order; ++j)
            theirAdjugateWrong = theirAdjugateWrong || (*theirs)(i, j) != adjugate(i, j);
    const bool theirDeterminantWrong = answers.determinant && answers.determinant->value != d &&
                                       !isZero(answers.determinant->value);
    for (const Source s : {Source{theirs ? &*theirs : nullptr, true}, Source{&adjugate, false}}) {
        if (s.adjugate == nullptr) continue;
        for (const bool yourDeterminant : {true, false}) {
            if (yourDeterminant && !theirDeterminantWrong) continue;
            if (!(s.yours && theirAdjugateWrong) && !yourDeterminant) continue;
            const Rational& by = yourDeterminant ? answers.determinant->value : d;
            bool all = true;
            for (int i = 1; i <= given.order && all; ++i)
                for (int j = 1; j <= given.order && all; ++j)
                    all = matches(given.at(i, j), Rational{(*s.adjugate)(i, j) / by});
            if (!all) continue;
            return Slip{.kind = Slip::Kind::follows,
                        .arrangement = {},
                        .exchanged = {},
                        .yourAdjugate = s.yours,
                        .yourDeterminant = yourDeterminant,
                        .factor = std::nullopt,
                        .divisor = by};
        }
    }
    return std::nullopt;
}

// The entries whose working is worth showing: the first wrong one when a
// slip explains them all, else the first few; only those the record worked out.
std::vector<Place> workingOf(const CofactorSteps& steps, const std::vector<Place>& wrong,
                             const Slip& slip) {
    if (slip.kind == Slip::Kind::follows) return {};
    const std::size_t count = slip.kind == Slip::Kind::none ? kWorkingShown : 1;
    std::vector<Place> shown;
    for (const Place p : wrong) {
        if (shown.size() == count) break;
        // Entry (i,j) of the adjugate and the inverse is made from C(j,i).
        if (findCofactor(steps, p.column, p.row) != nullptr) shown.push_back(p);
    }
    return shown;
}

// The slip the wrong entries follow: one carried from the person's other
// answers first, then an arrangement of the cofactors, an exchange, signs.
Slip slipOf(const MatrixCheck& out, const Matrix& adjugate, const Rational& d,
            const Answers& answers, bool inverse) {
    if (inverse) {
        if (std::optional<Slip> carried = followingSlip(out.given, adjugate, d, answers))
            return *carried;
    }
    Slip slip =
        arrangementSlip(out.given, adjugate, inverse ? Rational{1 / d} : Rational{1}, inverse);
    const bool exchange = exchangedPair(out.given, *out.right, out.wrong);
    if (exchange) slip.exchanged = out.wrong;
    if (slip.kind == Slip::Kind::none && exchange) slip.kind = Slip::Kind::exchange;
    if (slip.kind == Slip::Kind::none && allNegated(out.given, *out.right, out.wrong))
        slip.kind = Slip::Kind::entrySigns;
    return slip;
}

MatrixCheck judgeMatrix(const CofactorSteps& steps, const TypedMatrix& given,
                        const Answers& answers, bool inverse) {
    MatrixCheck out{.given = given,
                    .verdict = Verdict::right,
                    .right = std::nullopt,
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
    out.right = inverse ? results->inverse : *adjugate;
    for (int i = 1; i <= given.order; ++i) {
        for (int j = 1; j <= given.order; ++j) {
            const Match m = compare(given.at(i, j), (*out.right)(i, j));
            if (m == Match::no) out.wrong.push_back({i, j});
            if (m == Match::rounded) out.rounded.push_back({i, j});
        }
    }
    if (out.wrong.empty()) return out;
    out.verdict = Verdict::wrong;
    out.slip = slipOf(out, *adjugate, steps.result.determinant, answers, inverse);
    out.working = workingOf(steps, out.wrong, out.slip);
    return out;
}

// The terms along the person's line, each with the sign it is added with.
DeterminantSlip lineOf(const CofactorSteps& steps, const SarrusSteps* sarrus) {
    DeterminantSlip line;
    if (sarrus != nullptr) {
        line.line = LineKind::sarrus;
        for (const SarrusProduct& p : sarrus->products)
            line.terms.push_back(p.negative ? Rational{-p.value} : p.value);
        return line;
    }
    line.line = steps.along.kind == ExpansionLine::Kind::column ? LineKind::column : LineKind::row;
    line.index = steps.along.index;
    for (std::size_t k = 0; k < steps.firstRow.size() && k < steps.rowOne.size(); ++k)
        line.terms.push_back(Rational{steps.rowOne[k] * steps.firstRow[k].value});
    return line;
}

DeterminantCheck judgeDeterminant(const CofactorSteps& steps, const Typed& given,
                                  const SarrusSteps* sarrus, bool byOperations) {
    const Rational& d = steps.result.determinant;
    const Match match = compare(given, d);
    DeterminantCheck out{.given = given,
                         .verdict = match == Match::no ? Verdict::wrong : Verdict::right,
                         .rounded = match == Match::rounded,
                         .slip = {}};
    if (match != Match::no) return out;
    if (byOperations) {
        out.slip.line = LineKind::operations;
        out.slip.difference = given.value - d;
        return out;
    }
    out.slip = lineOf(steps, sarrus);
    out.slip.difference = given.value - d;
    out.slip.negated = !isZero(d) && matches(given, Rational{-d});
    for (std::size_t k = 0; k < out.slip.terms.size(); ++k) {
        const Rational& term = out.slip.terms[k];
        if (!isZero(term) && matches(given, Rational{d - term - term}))
            out.slip.flipped.push_back(k);
    }
    return out;
}

}  // namespace

// Within half a unit of the last digit, either way, so that both roundings
// of a value halfway between are taken. A rounding keeps at least one
// significant digit: 0 is right only for 0, for it says the value is none.
TypedMatch matchTyped(const Typed& given, const Rational& right) {
    if (given.value == right) return TypedMatch::exact;
    if (!given.decimals || isZero(given.value)) return TypedMatch::no;
    const Rational half = ratio(Integer{1}, power(10, static_cast<unsigned>(*given.decimals)) * 2);
    return magnitude(Rational{given.value - right}) <= half ? TypedMatch::rounded : TypedMatch::no;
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

Check check(const CofactorSteps& steps, const Answers& answers, const SarrusSteps* sarrus,
            bool byOperations) {
    Check out;
    if (answers.determinant)
        out.determinant = judgeDeterminant(steps, *answers.determinant, sarrus, byOperations);
    if (answers.adjugate) out.adjugate = judgeMatrix(steps, *answers.adjugate, answers, false);
    if (answers.inverse) out.inverse = judgeMatrix(steps, *answers.inverse, answers, true);
    return out;
}

}  // namespace exact
