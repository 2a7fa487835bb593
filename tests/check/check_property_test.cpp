// Planted slips on random matrices: the check names the slip that was planted, or none, and never
// one that was not.
//
// Each case takes a random matrix and a random line to expand along, makes
// the answer a person with one slip of a given kind would give, and judges
// it. A name that is not the planted slip is a false diagnosis, which is
// worse than none: the test fails on the first. The rates of each outcome
// are printed, so that a change that silences the check (names nothing for
// everything) shows too, and the planted slip must be named in most cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "exact/check.hpp"
#include "exact/steps.hpp"
#include "tests/support/exact_support.hpp"

namespace exact::property {
namespace {

// For a determinant, amongOthers means the planted term was named together with others that fit.
// For a matrix answer only the other three values occur. A right verdict counts as nothing, and
// other is the false diagnosis that fails the test.
enum class Outcome { planted, amongOthers, nothing, other };

// One random matrix with its worked steps, handed to each kind's plant. adj() and inv() read
// result.inverse without testing it, so a Case may be used for planting only once its determinant
// is known not to be 0.
struct Case {
    Matrix m;
    CofactorSteps steps;
    // A reference to the test's own generator, so each draw moves the one shared sequence on.
    // Adding or reordering draws in one kind changes all the cases after it.
    std::mt19937& random;
    [[nodiscard]] const Rational& det() const { return steps.result.determinant; }
    [[nodiscard]] const Matrix& adj() const { return steps.result.inverse->adjugate; }
    [[nodiscard]] const Matrix& inv() const { return steps.result.inverse->inverse; }
    // Draws from 1 to n, both ends included, which suits the 1-based rows and columns. An index
    // into a vector needs 1 taken off.
    int pick(int n) { return std::uniform_int_distribution<int>{1, n}(random); }
};

Typed exactly(const Rational& q) {
    return {.value = q, .decimals = std::nullopt};
}

TypedMatrix typedOf(int n, const std::function<Typed(int, int)>& entry) {
    TypedMatrix t{.order = n, .entries = {}};
    // Entries go in row by row.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) t.entries.push_back(entry(i, j));
    return t;
}

TypedMatrix exactOf(int n, const std::function<Rational(int, int)>& entry) {
    return typedOf(n, [&](int i, int j) { return exactly(entry(i, j)); });
}

// A value cut to three decimals, as a person copies a long decimal.
Typed truncated(const Rational& q) {
    // The integer division drops the remainder: 2/3 gives 2000/3 = 666, typed as 0.666 with three
    // decimals, where rounding would give 0.667.
    const Integer scaled = numeratorOf(Rational{q * 1000}) / denominatorOf(Rational{q * 1000});
    return {.value = ratio(scaled, Integer{1000}), .decimals = 3};
}

// The answers of one planted slip, and for a flipped term, which one.
struct Planted {
    Answers answers;
    // Counted from 0 along the line, as slip.flipped is. Only termOutcome reads it, so the matrix
    // kinds leave it at 0.
    std::size_t term = 0;
};

Planted determinantOnly(Typed d, std::size_t term) {
    return {
        .answers = {.determinant = std::move(d), .adjugate = std::nullopt, .inverse = std::nullopt},
        .term = term};
}
Planted adjugateOnly(TypedMatrix m) {
    return {
        .answers = {.determinant = std::nullopt, .adjugate = std::move(m), .inverse = std::nullopt},
        .term = 0};
}
Planted inverseOnly(TypedMatrix m) {
    return {
        .answers = {.determinant = std::nullopt, .adjugate = std::nullopt, .inverse = std::move(m)},
        .term = 0};
}

// One kind of slip: the answers it gives and how the check's record is read.
struct Kind {
    // Also the key of the rates and what the nine-in-ten rule at the end compares, so renaming a
    // kind can change whether that rule applies to it.
    std::string name;
    // The answers, or nothing when this matrix cannot show the slip.
    std::function<std::optional<Planted>(Case&)> plant;
    std::function<Outcome(const Check&, const Planted&)> judge;
};

// Calls the predicate only when the answer is wrong and some slip is named. A predicate that
// returns false therefore demands that no slip be named at all.
Outcome matrixOutcome(const std::optional<MatrixCheck>& c,
                      const std::function<bool(const Slip&)>& is) {
    if (!c || c->verdict != Verdict::wrong) return Outcome::nothing;
    if (c->slip.kind == Slip::Kind::none) return Outcome::nothing;
    return is(c->slip) ? Outcome::planted : Outcome::other;
}

// The determinant's kind: the planted term, alone or among others.
Outcome termOutcome(const Check& k, std::size_t planted) {
    const DeterminantSlip& s = k.determinant->slip;
    if (!s.named()) return Outcome::nothing;
    const bool there = std::find(s.flipped.begin(), s.flipped.end(), planted) != s.flipped.end();
    if (!there) return Outcome::other;
    // If the planted term equals the whole determinant, flipping it gives det - 2*det = -det,
    // which a lost overall sign explains just as well. Such a tie is amongOthers, not an error.
    return s.flipped.size() == 1 && !s.negated ? Outcome::planted : Outcome::amongOthers;
}

std::vector<Kind> kinds() {
    return {
        {"one term along the line with the other sign",
         [](Case& c) -> std::optional<Planted> {
             const std::size_t k = static_cast<std::size_t>(c.pick(c.m.order()) - 1);
             const Rational term = c.steps.rowOne[k] * c.steps.firstRow[k].value;
             // Flipping a term of 0 changes nothing, so the answer would be right.
             if (isZero(term)) return std::nullopt;
             // Turning +t into -t moves the sum by 2t: a determinant of 10 with a term of 4
             // becomes 2.
             return determinantOnly(exactly(Rational{c.det() - term - term}), k);
         },
         [](const Check& k, const Planted& p) { return termOutcome(k, p.term); }},
        {"one wrong minor",
         [](Case& c) -> std::optional<Planted> {
             const int i = c.pick(c.m.order());
             const int j = c.pick(c.m.order());
             // At least 1, so the entry does change.
             const Rational delta = c.pick(7);
             // Adding -2a to an entry a gives -a, a true sign slip that the check may rightly
             // name. With a = -2 and delta = 4 the entry becomes 2, so that draw is skipped.
             if (delta == Rational{-c.adj()(i, j) * 2}) return std::nullopt;
             return adjugateOnly(exactOf(c.m.order(), [&](int r, int s) {
                 return r == i && s == j ? Rational{c.adj()(r, s) + delta} : c.adj()(r, s);
             }));
         },
         [](const Check& k, const Planted&) {
             return matrixOutcome(k.adjugate, [](const Slip&) { return false; });
         }},
        {"the cofactor matrix as the adjugate",
         [](Case& c) -> std::optional<Planted> {
             // A symmetric adjugate is its own transpose, so the answer is then right and counts
             // as nothing.
             return adjugateOnly(exactOf(c.m.order(), [&](int i, int j) { return c.adj()(j, i); }));
         },
         [](const Check& k, const Planted&) {
             return matrixOutcome(k.adjugate,
                                  [](const Slip& s) { return s.arrangement.transposed; });
         }},
        {"minors where cofactors belong",
         [](Case& c) -> std::optional<Planted> {
             // Cofactor and minor differ in sign where i + j is odd. Transposing keeps i + j, so
             // the same checkerboard turns the adjugate's entries back into minors.
             return adjugateOnly(exactOf(c.m.order(), [&](int i, int j) {
                 return (i + j) % 2 == 1 ? Rational{-c.adj()(i, j)} : c.adj()(i, j);
             }));
         },
         [](const Check& k, const Planted&) {
             return matrixOutcome(k.adjugate,
                                  [](const Slip& s) { return s.arrangement.unsigned_; });
         }},
        {"the adjugate not divided",
         [](Case& c) -> std::optional<Planted> {
             // With a determinant of 1 this is the right inverse and counts as nothing.
             return inverseOnly(exactOf(c.m.order(), [&](int i, int j) { return c.adj()(i, j); }));
         },
         [](const Check& k, const Planted&) {
             return matrixOutcome(k.inverse, [](const Slip& s) {
                 return s.kind == Slip::Kind::arranged && s.divisor == Rational{1};
             });
         }},
        {"divided by a wrong number",
         [](Case& c) -> std::optional<Planted> {
             // Adds 1 to 5, so it never equals the determinant, but it can reach 0, as -3 + 3
             // does.
             const Rational by = Rational{c.det() + c.pick(5)};
             if (isZero(by)) return std::nullopt;
             return inverseOnly(
                 exactOf(c.m.order(), [&](int i, int j) { return Rational{c.adj()(i, j) / by}; }));
         },
         [](const Check& k, const Planted&) {
             // Accepts whatever divisor is named; the number drawn in plant is not carried in
             // Planted, so it is not compared.
             return matrixOutcome(k.inverse, [](const Slip& s) {
                 return s.kind == Slip::Kind::arranged && s.divisor.has_value();
             });
         }},
        {"two entries exchanged",
         [](Case& c) -> std::optional<Planted> {
             const int n = c.m.order();
             const Place p{c.pick(n), c.pick(n)};
             const Place q{c.pick(n), c.pick(n)};
             // Covers both a place drawn twice and two places holding equal values: either way the
             // exchange would leave the inverse right.
             if (c.inv()(p.row, p.column) == c.inv()(q.row, q.column)) return std::nullopt;
             return inverseOnly(exactOf(n, [&](int i, int j) {
                 if (Place{i, j} == p) return c.inv()(q.row, q.column);
                 if (Place{i, j} == q) return c.inv()(p.row, p.column);
                 return c.inv()(i, j);
             }));
         },
         [](const Check& k, const Planted&) {
             return matrixOutcome(k.inverse,
                                  [](const Slip& s) { return s.kind == Slip::Kind::exchange; });
         }},
        {"the inverse truncated to three decimals",
         [](Case& c) -> std::optional<Planted> {
             return inverseOnly(
                 typedOf(c.m.order(), [&](int i, int j) { return truncated(c.inv()(i, j)); }));
         },
         [](const Check& k, const Planted&) {
             // A cut decimal is no exact multiple of anything, so any slip named for it is a false
             // diagnosis.
             return matrixOutcome(k.inverse, [](const Slip&) { return false; });
         }},
        {"an inverse from the person's own adjugate and determinant",
         [](Case& c) -> std::optional<Planted> {
             const int n = c.m.order();
             const int i = c.pick(n);
             const int j = c.pick(n);
             const Rational theirs = Rational{c.det() + c.pick(3)};
             if (isZero(theirs)) return std::nullopt;
             TypedMatrix adjugate = exactOf(n, [&](int r, int s) {
                 return r == i && s == j ? Rational{c.adj()(r, s) + 1} : c.adj()(r, s);
             });
             // Reads the altered adjugate, so it must be built before that matrix is moved into
             // the answers below.
             TypedMatrix inverse = exactOf(
                 n, [&](int r, int s) { return Rational{adjugate.at(r, s).value / theirs}; });
             return Planted{.answers = {.determinant = exactly(theirs),
                                        .adjugate = std::move(adjugate),
                                        .inverse = std::move(inverse)},
                            .term = 0};
         },
         [](const Check& k, const Planted&) {
             // Both of the person's answers are wrong here, so the slip must name both as the
             // source.
             return matrixOutcome(k.inverse, [](const Slip& s) {
                 return s.kind == Slip::Kind::follows && s.yourAdjugate && s.yourDeterminant;
             });
         }},
    };
}

ExpansionLine randomLine(Case& c) {
    // Braced initializers run left to right, so the kind is always drawn before the index and the
    // sequence stays repeatable.
    return {.kind = c.pick(2) == 1 ? ExpansionLine::Kind::row : ExpansionLine::Kind::column,
            .index = c.pick(c.m.order())};
}

TEST(CheckProperty, NamesThePlantedSlipOrNone) {
    std::mt19937 random{20261218};
    const std::vector<Kind> all = kinds();
    std::map<std::string, std::map<Outcome, int>> rates;
    for (int round = 0; round < 500; ++round) {
        // Alternates orders 3 and 4.
        const int n = 3 + round % 2;
        Matrix m = test::randomMatrix(n, random, round % 3 == 0 ? 3 : 1);
        Case c{.m = std::move(m), .steps = {}, .random = random};
        // Filled in after construction because randomLine needs the Case's matrix and generator.
        c.steps = cofactorSteps(c.m, Wanted::inverse, {}, randomLine(c));
        // Must come before any planting: a singular matrix has no inverse for adj() and inv() to
        // read.
        if (isZero(c.det())) continue;
        for (const Kind& kind : all) {
            const std::optional<Planted> planted = kind.plant(c);
            if (!planted) continue;
            const Outcome outcome = kind.judge(check(c.steps, planted->answers), *planted);
            ++rates[kind.name][outcome];
            // Leaves the test at once, so the table of rates is printed only when no false name
            // was found.
            ASSERT_NE(outcome, Outcome::other) << kind.name << " at round " << round;
        }
    }
    for (const auto& [name, counts] : rates) {
        // An outcome that never occurred has no key, and at() would throw for it.
        const auto count = [&](Outcome o) { return counts.count(o) ? counts.at(o) : 0; };
        const int total = count(Outcome::planted) + count(Outcome::amongOthers) +
                          count(Outcome::nothing) + count(Outcome::other);
        std::printf("%-58s %4d cases: planted %4d, among others %3d, nothing %4d, other %d\n",
                    name.c_str(), total, count(Outcome::planted), count(Outcome::amongOthers),
                    count(Outcome::nothing), count(Outcome::other));
        // A check that names nothing passes the line above; these slips
        // reproduce the answer exactly and must be named almost always.
        if (name != "one wrong minor" && name != "the inverse truncated to three decimals") {
            // The bound rounds down: 437 cases need 393 named. The two exempt kinds have judges
            // that can never return planted. Elsewhere a planted answer that happens to be right
            // counts against the tenth allowed.
            EXPECT_GE(count(Outcome::planted) + count(Outcome::amongOthers), total * 9 / 10)
                << name;
        }
    }
}

}  // namespace
}  // namespace exact::property
