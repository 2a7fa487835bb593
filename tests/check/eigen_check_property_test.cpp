// Planted slips in a person's characteristic polynomial of random 3x3 integer matrices: the check
// names the slip that was planted, or one of several that give the same polynomial, and never a
// slip that was not planted.
//
// The planted polynomials are worked out here on their own, by the 2x2 rule
// and Sarrus's rule written out, not by the check's candidates: a slip the
// check models wrongly is then missed or misnamed, and the test fails. An
// arithmetic slip (one coefficient off) is no slip the check knows; a name
// for it is counted as a coincidence (the name still gives the person's
// polynomial exactly), and the rates of each outcome are printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "exact/eigen_check.hpp"

namespace exact::eigen_property {
namespace {

using Kind = PolynomialSlip::Kind;
using Expansion = PolynomialSlip::Expansion;

enum class Planting { termSign, added, lambdaSign, product, arithmetic };
enum class Outcome { unchanged, planted, amongOthers, nothing, other };

Polynomial det2(const Polynomial& a, const Polynomial& b, const Polynomial& c,
                const Polynomial& d) {
    return a * d - b * c;
}

// Sarrus's rule on a 3x3 matrix of polynomials.
Polynomial det3(const PolynomialMatrix& m) {
    Polynomial sum;
    for (int j = 0; j < 3; ++j) {
        sum += m(1, 1 + j) * m(2, 1 + (j + 1) % 3) * m(3, 1 + (j + 2) % 3);
        sum -= m(1, 1 + j) * m(2, 1 + (j + 2) % 3) * m(3, 1 + (j + 1) % 3);
    }
    return sum;
}

struct Plant {
    Polynomial yours;
    Kind kind = Kind::termSign;
    int column = 0;
    Expansion expansion = Expansion::middleSign;
};

class Planter {
public:
    Planter(const Matrix& a, std::mt19937& random)
        : a_(a), s_(minusVariableOnDiagonal(a)), random_(random) {}

    // The terms a(1,k)·C(1,k) of row 1, each minor by the 2x2 rule.
    [[nodiscard]] std::vector<Polynomial> terms() const {
        const Polynomial c1 = det2(s_(2, 2), s_(2, 3), s_(3, 2), s_(3, 3));
        const Polynomial c2 = -det2(s_(2, 1), s_(2, 3), s_(3, 1), s_(3, 3));
        const Polynomial c3 = det2(s_(2, 1), s_(2, 2), s_(3, 1), s_(3, 2));
        return {s_(1, 1) * c1, s_(1, 2) * c2, s_(1, 3) * c3};
    }

    Plant plant(Planting kind) {
        const std::vector<Polynomial> t = terms();
        switch (kind) {
            case Planting::termSign: {
                const int k = pick(3);
                const auto at = static_cast<std::size_t>(k - 1);
                return {.yours = t[0] + t[1] + t[2] - t[at] - t[at],
                        .kind = Kind::termSign,
                        .column = k};
            }
            case Planting::added: {
                PolynomialMatrix plus = s_;
                for (int i = 1; i <= 3; ++i)
                    plus(i, i) = Polynomial{std::vector<Rational>{a_(i, i), 1}};
                return {.yours = det3(plus), .kind = Kind::added};
            }
            case Planting::lambdaSign: {
                const int i = pick(3);
                PolynomialMatrix one = s_;
                one(i, i) = Polynomial{std::vector<Rational>{a_(i, i), 1}};
                return {.yours = det3(one), .kind = Kind::lambdaSign, .column = i};
            }
            case Planting::product:
                return product(t);
            case Planting::arithmetic:
                break;
        }
        std::vector<Rational> c = (t[0] + t[1] + t[2]).coefficients();
        c.resize(4);
        c[static_cast<std::size_t>(pick(4) - 1)] += (pick(2) == 1 ? -1 : 1) * pick(3);
        return {.yours = Polynomial{std::move(c)}, .kind = Kind::termSign};
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>{1, n}(random_); }

    // (a22 - λ)(a33 - λ) in C(1,1), the one product of two binomials in a
    // 3x3 working, expanded in one of the wrong ways.
    Plant product(const std::vector<Polynomial>& t) {
        const Rational f0 = a_(2, 2);
        const Rational g0 = a_(3, 3);
        const Rational m = -(f0 + g0);
        std::vector<std::vector<Rational>> wrong{
            {-f0 * g0, m, 1}, {f0 * g0, -m, 1}, {f0 * g0, 0, 1}, {f0 * g0, m, -1}};
        const std::vector<Expansion> kinds{Expansion::constantSign, Expansion::middleSign,
                                           Expansion::middleLeft, Expansion::squareSign};
        const auto e = static_cast<std::size_t>(pick(4) - 1);
        const Polynomial rule = Polynomial{wrong[e]} - s_(2, 3) * s_(3, 2);
        return {.yours = s_(1, 1) * rule + t[1] + t[2],
                .kind = Kind::product,
                .column = 1,
                .expansion = kinds[e]};
    }

    const Matrix& a_;
    PolynomialMatrix s_;
    std::mt19937& random_;
};

Matrix randomIntegerMatrix(std::mt19937& random) {
    std::uniform_int_distribution<int> entry{-6, 6};
    Matrix a{3};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) a(i, j) = entry(random);
    return a;
}

bool isPlanted(const PolynomialSlip& s, const Plant& p, bool monic) {
    if (s.kind != p.kind || s.column != p.column || s.monic != monic) return false;
    return s.kind != Kind::product || s.expansion == p.expansion;
}

Outcome outcomeOf(const PolynomialCheck& check, const Plant& p, bool monic) {
    if (check.verdict == Verdict::right) return Outcome::unchanged;
    if (check.slips.empty()) return Outcome::nothing;
    bool found = false;
    for (const PolynomialSlip& s : check.slips) found = found || isPlanted(s, p, monic);
    if (!found) return Outcome::other;
    return check.slips.size() == 1 ? Outcome::planted : Outcome::amongOthers;
}

std::string describe(const Matrix& a, const PolynomialCheck& check, const Plant& p) {
    std::string out = "matrix";
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) out += " " + text(a(i, j));
    out += "; planted kind " + std::to_string(static_cast<int>(p.kind)) + " at " +
           std::to_string(p.column) + "; named";
    for (const PolynomialSlip& s : check.slips)
        out += " kind " + std::to_string(static_cast<int>(s.kind)) + " at " +
               std::to_string(s.column) + (s.monic ? " (monic)" : "");
    return out;
}

TEST(EigenPolynomialProperty, NamesOnlyThePlantedSlip) {
    std::mt19937 random{20261218};
    const std::map<Planting, std::string> names{{Planting::termSign, "term sign"},
                                                {Planting::added, "diagonal added"},
                                                {Planting::lambdaSign, "one diagonal sign"},
                                                {Planting::product, "product expanded"},
                                                {Planting::arithmetic, "arithmetic"}};
    for (const auto& [kind, name] : names) {
        std::map<Outcome, int> count;
        for (int n = 0; n < 400; ++n) {
            const Matrix a = randomIntegerMatrix(random);
            Planter planter{a, random};
            Plant p = planter.plant(kind);
            const bool monic = n % 2 == 1;  // half of them written as det(λI - A)
            if (monic) p.yours = -p.yours;
            const Polynomial right = characteristicPolynomial(a);
            const PolynomialCheck check = checkPolynomial(a, right, p.yours);
            const Outcome o = outcomeOf(check, p, monic);
            ++count[o];
            if (kind == Planting::arithmetic) continue;
            ASSERT_NE(o, Outcome::other) << name << " case " << n << ": " << describe(a, check, p);
            ASSERT_NE(o, Outcome::nothing) << name << " case " << n;
        }
        std::printf(
            "%-17s unchanged %3d, named alone %3d, among others %3d, nothing %3d, "
            "another %3d\n",
            name.c_str(), count[Outcome::unchanged], count[Outcome::planted],
            count[Outcome::amongOthers], count[Outcome::nothing], count[Outcome::other]);
        if (kind != Planting::arithmetic)
            EXPECT_GT(count[Outcome::planted], 300) << name;
        else
            EXPECT_LT(count[Outcome::other], 20) << name;
    }
}

}  // namespace
}  // namespace exact::eigen_property
