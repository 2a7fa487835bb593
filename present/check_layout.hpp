// The check of the person's answers laid out once, for every format: what is said about each
// answer, in what order, and which working is shown; a style per format only spells it.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "exact/check.hpp"
#include "exact/steps.hpp"

namespace present::checks {

// Mathematics inside a sentence, which each style writes its own way.
struct Number {
    exact::Rational value;
};
struct Yours {
    exact::Typed typed;
};
// A formula of the sentence's own, in both spellings: "(-1)^(i+j)" and "(-1)^{i+j}".
struct Notation {
    std::string plain;
    std::string latex;
};
struct CofactorName {
    exact::Place at;
};
struct PlaceName {
    exact::Place at;
};
// One term of a determinant: its factors, then the cofactor they multiply
// (a line's term a·C(i,j)), or the factors alone (a product of Sarrus's rule).
struct TermName {
    bool negative = false;  // a product that Sarrus's rule subtracts
    std::vector<exact::Rational> factors;
    std::optional<exact::Place> cofactor;
};
// "t1 + t2 + ... = v1 + v2 + ... = total": the terms along a line.
struct LineSum {
    std::vector<TermName> terms;
    std::vector<exact::Rational> values;  // each with the sign it is added with
    exact::Rational total;
};
using Piece =
    std::variant<std::string, Number, Yours, Notation, CofactorName, PlaceName, TermName, LineSum>;
using Sentence = std::vector<Piece>;

// "t1 + t2 - t3 = v1 + v2 - v3 = total": a line's sum with each term and
// each number spelled by the style; a product Sarrus's rule subtracts is
// written after a minus.
template <class SpellTerm, class SpellNumber>
[[nodiscard]] std::string sumOf(const LineSum& s, const SpellTerm& term,
                                const SpellNumber& number) {
    std::string names;
    for (const TermName& t : s.terms) {
        if (!names.empty())
            names += t.negative ? " - " : " + ";
        else if (t.negative)
            names += "-";
        names += term(t);
    }
    std::string values;
    for (const exact::Rational& v : s.values) {
        if (values.empty()) {
            values = number(v);
            continue;
        }
        values += v < 0 ? " - " + number(exact::Rational{-v}) : " + " + number(v);
    }
    return names + " = " + values + " = " + number(s.total);
}

// One wrong entry: the person's value beside the right one.
struct WrongEntry {
    exact::Place at;
    exact::Typed yours;
    exact::Rational right;
};

// How a format writes each part of the check.
class CheckStyle {
public:
    virtual ~CheckStyle() = default;
    // Before each answer's paragraph but the first.
    virtual void nextAnswer() = 0;
    // The verdict opens the paragraph; the sentences below belong to it.
    virtual void verdict(const Sentence& s) = 0;
    virtual void sentence(const Sentence& s) = 0;
    virtual void wrongEntries(bool inverse, const std::vector<WrongEntry>& entries) = 0;
    // The same entries of the answer `c`: a format that can set the right
    // matrix and the person's side by side, the wrong places marked, may do
    // so instead; the others list them.
    virtual void wrongMatrix(bool inverse, const exact::MatrixCheck& c,
                             const std::vector<WrongEntry>& entries) {
        (void)c;
        wrongEntries(inverse, entries);
    }
    // The working of one cofactor; of an inverse's entry, its division.
    virtual void cofactor(const exact::Cofactor& c) = 0;
    virtual void division(exact::Place p, const exact::Cofactor& c, const exact::Rational& det,
                          const exact::Rational& value) = 0;
};

// What the person has already been shown above the check: the cofactor
// working (--steps by cofactors), which the check then refers to rather
// than writing again; and the record of Sarrus's rule, when they worked by it.
struct Context {
    bool cofactorsShown = false;
    const exact::SarrusSteps* sarrus = nullptr;
};

// Walks the check's record once, telling the style each part in order.
void walk(CheckStyle& style, const exact::Check& check, const exact::CofactorSteps& steps,
          const Context& context);

}  // namespace present::checks
