// The one walk over a check's record: the verdict of each answer, the slip before the wrong
// entries, the evidence where no slip is named, the working of the entries chosen.
#include <algorithm>
#include <string>
#include <utility>

#include "present/check_layout.hpp"

namespace present::checks {
namespace {

using exact::Check;
using exact::DeterminantSlip;
using exact::LineKind;
using exact::Place;
using exact::Rational;
using exact::Slip;
using exact::Verdict;

// Kept in both spellings so that each style can pick its own; arrangement and entrySigns share it.
const Notation kSignOfPlace{"(-1)^(i+j)", "(-1)^{i+j}"};

// Wraps a count as a Number piece, so that a style sets it like the other numbers of a sentence.
// The count must fit an int.
Number count(std::size_t k) {
    return {Rational{static_cast<int>(k)}};
}

std::string nameOf(bool inverse) {
    return inverse ? "inverse" : "adjugate";
}

// Operations have no wording of their own here: determinant returns before it calls this for them.
// Leaving out a default lets a compiler warn when a new kind of line is not handled.
std::string lineWords(const DeterminantSlip& s) {
    switch (s.line) {
        case LineKind::row:
            return "row " + std::to_string(s.index) + "'s expansion";
        case LineKind::column:
            return "column " + std::to_string(s.index) + "'s expansion";
        case LineKind::sarrus:
        case LineKind::operations:
            break;
    }
    return "Sarrus's rule";
}

// Whatever is neither Sarrus's rule nor a row is worded as a column, so this too relies on
// operations having been dealt with before.
std::string alongWords(const DeterminantSlip& s) {
    if (s.line == LineKind::sarrus) return "by Sarrus's rule";
    return std::string{"along "} + (s.line == LineKind::row ? "row " : "column ") +
           std::to_string(s.index);
}

// The k-th term of the person's line, named as they wrote it.
TermName termOf(const DeterminantSlip& s, std::size_t k, const exact::CofactorSteps& steps,
                const Context& context) {
    // A check made by Sarrus's rule needs context.sarrus set, with a product for each index k; the
    // product keeps its own sign flag.
    if (s.line == LineKind::sarrus) {
        const exact::SarrusProduct& p = context.sarrus->products[k];
        return {.negative = p.negative, .factors = p.factors, .cofactor = std::nullopt};
    }
    // Rows and columns are read from the same two lists, where index k pairs a factor with its
    // cofactor. The steps must therefore hold the working along the person's line. The place comes
    // from the cofactor itself, not from k.
    const exact::Cofactor& c = steps.firstRow[k];
    return {.negative = false, .factors = {steps.rowOne[k]}, .cofactor = Place{c.row, c.column}};
}

LineSum lineSum(const DeterminantSlip& s, const exact::CofactorSteps& steps,
                const Context& context) {
    // The values come from the slip's record, and the total is the right determinant, not the
    // person's number, so the sentence shows what the line should have given. One name is made per
    // value, which keeps both sides of the sum equally long.
    LineSum sum{.terms = {}, .values = s.terms, .total = steps.result.determinant};
    for (std::size_t k = 0; k < s.terms.size(); ++k)
        sum.terms.push_back(termOf(s, k, steps, context));
    return sum;
}

// Turns the record of one check into calls on the style. One object must serve all the answers,
// because shown_ carries over from one to the next, and the style, steps and context it refers to
// must outlive it.
class Walk {
public:
    Walk(CheckStyle& style, const exact::CofactorSteps& steps, const Context& context)
        : style_(style), steps_(steps), context_(context) {}

    void determinant(const exact::DeterminantCheck& c);
    void matrix(const exact::MatrixCheck& c, bool inverse);

private:
    void namedTerms(const exact::DeterminantCheck& c);
    void slip(const exact::MatrixCheck& c);
    void arrangement(const Slip& slip);
    void entrySigns(const exact::MatrixCheck& c);
    void entryWorking(Place p, bool inverse);
    void cofactorWorking(const exact::Cofactor& c, Sentence lead);

    CheckStyle& style_;
    const exact::CofactorSteps& steps_;
    const Context& context_;
    // Filled by cofactorWorking alone. A cofactor written out under the determinant is only
    // referred to when an entry of the adjugate or the inverse needs it again.
    std::vector<Place> shown_;  // cofactors written out in this check
};

void Walk::determinant(const exact::DeterminantCheck& c) {
    const Rational& d = steps_.result.determinant;
    if (c.verdict == Verdict::right) {
        if (c.rounded)
            style_.verdict(
                {"Your determinant ", Yours{c.given}, ": right, rounded from ", Number{d}, "."});
        else
            style_.verdict({"Your determinant ", Yours{c.given}, ": right."});
        return;
    }
    style_.verdict({"Your determinant ", Yours{c.given}, ": wrong, it is ", Number{d}, "."});
    const DeterminantSlip& s = c.slip;
    // Must come before the cases below: they name a line and its terms, and operations have
    // neither wording nor terms in the helpers above.
    if (s.line == LineKind::operations) {
        style_.sentence({"It differs from the determinant by ", Number{s.difference},
                         "; the replay of your operations above shows where."});
        return;
    }
    // How many single slips would explain the number: one for each term whose sign could be
    // flipped, and one more if flipping all of them does. In this function the name hides the
    // helper count.
    const std::size_t count = s.flipped.size() + (s.negated ? 1 : 0);
    if (count == 1 && s.negated) {
        style_.sentence({"Slip: your ", Yours{c.given},
                         " is the determinant with the other sign: what ", lineWords(s),
                         " gives with every term taken with the other sign."});
        // The terms may be missing even when the whole sign is explained; the sentence is then
        // left out rather than written with an empty sum.
        if (!s.terms.empty())
            style_.sentence({"The terms ", alongWords(s), ": ", lineSum(s, steps_, context_), "."});
        return;
    }
    // The negated case has returned, so the one explanation left is a flipped term, and namedTerms
    // can take the front of the list.
    if (count == 1) {
        namedTerms(c);
        return;
    }
    // Several slips can give one number. With terms 3, 3 and -1 the determinant is 5, and taking
    // either 3 as -3 gives -1, so all the candidates are named and none is blamed.
    if (count > 1) {
        Sentence words{"Slip: your ", Yours{c.given}, " is what ", lineWords(s),
                       " gives with one slip of sign; it could be either "};
        for (std::size_t k = 0; k < s.flipped.size(); ++k) {
            // Two flipped terms alone give count 2, so the second is led in by " or ". If the
            // negated case counts too, k + 1 never reaches count: the terms are joined by commas
            // and the closing words bring the "or".
            if (k > 0) words.emplace_back(k + 1 == count ? " or " : ", ");
            words.emplace_back(termOf(s, s.flipped[k], steps_, context_));
        }
        words.emplace_back(s.negated ? " taken with the other sign, or every term so."
                                     : " taken with the other sign.");
        style_.sentence(words);
        style_.sentence({"The terms ", alongWords(s), ": ", lineSum(s, steps_, context_), "."});
        return;
    }
    // No single flip fits, so the reader gets the evidence instead: the difference and, where they
    // are known, the terms to compare with their own.
    Sentence words{"No single slip ",
                   alongWords(s),
                   " gives your ",
                   Yours{c.given},
                   ": it differs from the determinant by ",
                   Number{s.difference},
                   "."};
    style_.sentence(words);
    if (!s.terms.empty())
        style_.sentence({"The terms ", alongWords(s), ": ", lineSum(s, steps_, context_), "."});
}

// The one term whose other sign gives the person's number, and its cofactor's working.
void Walk::namedTerms(const exact::DeterminantCheck& c) {
    const DeterminantSlip& s = c.slip;
    // Valid only because the caller has found exactly one explanation and it is not the negated
    // one.
    const std::size_t k = s.flipped.front();
    const TermName term = termOf(s, k, steps_, context_);
    style_.sentence({"Slip: your ", Yours{c.given}, " is what ", lineWords(s),
                     " gives with the term ", term, " taken with the other sign."});
    style_.sentence({"The terms ", alongWords(s), ": ", lineSum(s, steps_, context_), "."});
    // A product of Sarrus's rule has no cofactor, so there is no further working to show.
    if (s.line == LineKind::sarrus) return;
    // The same k as in termOf, so the working belongs to the term just named.
    const exact::Cofactor& cofactor = steps_.firstRow[k];
    cofactorWorking(cofactor, {"The term's cofactor"});
}

// A cofactor's working after `lead` and its name, or where it was already written out.
void Walk::cofactorWorking(const exact::Cofactor& c, Sentence lead) {
    const Place at{c.row, c.column};
    lead.emplace_back(" ");
    lead.emplace_back(CofactorName{at});
    // Tested before shown_, and nothing is recorded on this path: the cofactors already stand
    // above the whole check, so none is written out here.
    if (context_.cofactorsShown) {
        lead.emplace_back(", worked out above.");
        style_.sentence(lead);
        return;
    }
    if (std::find(shown_.begin(), shown_.end(), at) != shown_.end()) {
        lead.emplace_back(", shown above.");
        style_.sentence(lead);
        return;
    }
    lead.emplace_back(":");
    style_.sentence(lead);
    style_.cofactor(c);
    // Recorded only once the working is written. If the determinant's slip showed C(1,2), entry
    // (2,1) of the adjugate, made from that same cofactor, then says "shown above".
    shown_.push_back(at);
}

// The first two cases return before anything reads c.right, which has to be set for a wrong answer
// that gets past them. After the verdict the order is the slip, the wrong entries, then the
// working, from the explanation down to the detail.
void Walk::matrix(const exact::MatrixCheck& c, bool inverse) {
    const std::string name = "Your " + nameOf(inverse);
    // The sentence states a determinant of 0, so this verdict may be given for that case only.
    if (c.verdict == Verdict::unjudged) {
        style_.verdict({name + ": not checked: the determinant is ", Number{Rational{0}},
                        ", and at this order the working keeps no adjugate."});
        return;
    }
    if (c.slip.kind == Slip::Kind::noInverse) {
        style_.verdict(
            {name + ": wrong, there is none: the determinant is ", Number{Rational{0}}, "."});
        return;
    }
    const std::size_t rounded = c.rounded.size();
    // Counts are numbers of the sentence too, set as its other numbers are.
    Sentence roundedNote;
    if (rounded > 0) {
        // An example of the whole verdict at order 3: "Your inverse: wrong, 2 of 9 entries wrong
        // (1 entry rounded to the decimals typed)." The note follows a right verdict in the same
        // way.
        roundedNote = {" (", count(rounded),
                       rounded == 1 ? " entry rounded to the decimals typed)"
                                    : " entries rounded to the decimals typed)"};
    }
    Sentence words{name + ": right"};
    if (c.verdict == Verdict::wrong) {
        const int n = c.given.order;
        words = {name + ": wrong, ", count(c.wrong.size()), " of ",
                 count(static_cast<std::size_t>(n * n)), " entries wrong"};
    }
    words.insert(words.end(), roundedNote.begin(), roundedNote.end());
    words.emplace_back(".");
    style_.verdict(words);
    if (c.verdict == Verdict::right) return;
    slip(c);
    std::vector<WrongEntry> entries;
    for (const Place p : c.wrong)
        entries.push_back(
            {.at = p, .yours = c.given.at(p.row, p.column), .right = (*c.right)(p.row, p.column)});
    // Goes through wrongMatrix and not wrongEntries, so that a style able to set both matrices
    // side by side gets the chance.
    style_.wrongMatrix(inverse, c, entries);
    for (const Place p : c.working) entryWorking(p, inverse);
    // The pointer to --steps helps only when no slip was named, some wrong entries got no working,
    // and the cofactors are not already above.
    if (c.slip.kind == Slip::Kind::none && c.working.size() < c.wrong.size() &&
        !context_.cofactorsShown)
        style_.sentence({"The working of every entry: --steps."});
}

void Walk::slip(const exact::MatrixCheck& c) {
    const Slip& s = c.slip;
    switch (s.kind) {
        // The inverse agrees with the person's own earlier answers. "Above" in the text holds
        // because walk treats the determinant and the adjugate first. The divisor must be set, and
        // at least one of the two flags: with neither, the last wording would still name the
        // determinant.
        case Slip::Kind::follows: {
            Sentence words{"Slip: your inverse is "};
            words.emplace_back(s.yourAdjugate ? "your adjugate" : "the adjugate");
            words.emplace_back(s.yourDeterminant ? " divided by your determinant "
                                                 : " divided by the determinant ");
            words.emplace_back(Number{*s.divisor});
            const std::string from = s.yourAdjugate && s.yourDeterminant
                                         ? "adjugate and determinant, whose slips are"
                                     : s.yourAdjugate ? "adjugate, whose slips are"
                                                      : "determinant, whose slip is";
            words.emplace_back(": it is right from your " + from + " above.");
            style_.sentence(words);
            return;
        }
        case Slip::Kind::arranged:
            arrangement(s);
            return;
        case Slip::Kind::exchange:
            style_.sentence({"Slip: ", PlaceName{s.exchanged[0]}, " and ",
                             PlaceName{s.exchanged[1]},
                             " are exchanged: each holds the other's right value."});
            return;
        case Slip::Kind::entrySigns:
            entrySigns(c);
            return;
        // Nothing to say: without a named slip the entries and their working speak for themselves,
        // and matrix returns before this for an inverse that does not exist.
        case Slip::Kind::none:
        case Slip::Kind::noInverse:
            return;
    }
}

// The parts are not exclusive: an answer may be both transposed and without its signs, and each
// part found adds a sentence of its own.
void Walk::arrangement(const Slip& s) {
    const Rational& d = steps_.result.determinant;
    if (s.arrangement.transposed) {
        Sentence words{
            "Slip: the cofactor matrix where its transpose, the adjugate, belongs: "
            "entry ",
            Notation{"(i,j)", "(i,j)"}, " of the adjugate is ", Notation{"C(j,i)", "C_{ji}"}, "."};
        // A single exchanged pair is all that transposing changes at order 2, so the two places
        // can be named outright.
        if (s.exchanged.size() == 2) {
            words.emplace_back(" At this order that is ");
            words.emplace_back(PlaceName{s.exchanged[0]});
            words.emplace_back(" and ");
            words.emplace_back(PlaceName{s.exchanged[1]});
            words.emplace_back(" exchanged.");
        }
        style_.sentence(words);
    }
    if (s.arrangement.unsigned_) {
        style_.sentence({"Slip: minors where cofactors belong: the checkerboard of signs ",
                         kSignOfPlace, " is left out."});
    }
    if (s.factor) {
        style_.sentence({"Slip: every entry is ", Number{*s.factor},
                         *s.factor * d == 1
                             ? " times the right one: that is the inverse, the adjugate divided "
                               "by the determinant."
                             : " times the right one."});
    }
    if (!s.divisor) return;
    const Rational& by = *s.divisor;
    // Dividing by 1 is not dividing at all. This comes before the test for the wrong sign, since
    // with determinant -1 both would match and this wording wins.
    if (by == 1) {
        style_.sentence({"Slip: the adjugate is not divided by the determinant ", Number{d}, "."});
        return;
    }
    // With determinant 6 and divisor -6 the closing words name the wrong sign; any other divisor
    // is only set beside the right one.
    style_.sentence({"Slip: divided by ", Number{by}, ", not by the determinant ", Number{d},
                     by == -d ? ": the determinant with the wrong sign." : "."});
}

// Each wrong entry negated: the sign of each one's cofactor, as it is.
void Walk::entrySigns(const exact::MatrixCheck& c) {
    Sentence words{"Slip: each wrong entry is the right one with the other sign. The sign ",
                   kSignOfPlace, " of each one's cofactor: "};
    for (std::size_t k = 0; k < c.wrong.size(); ++k) {
        const Place p = c.wrong[k];
        if (k > 0) words.emplace_back(", ");
        // Row and column change places because entry (i,j) of the adjugate is C(j,i): a wrong
        // entry (1,2) is listed as C(2,1).
        words.emplace_back(CofactorName{{p.column, p.row}});
        words.emplace_back(" ");
        // The sum of row and column is the same either way round, so the entry's own place gives
        // the cofactor's sign: 1 + 2 is odd and gives a minus, 1 + 3 is even and gives a plus.
        words.emplace_back((p.row + p.column) % 2 == 1 ? Notation{"-", "-"} : Notation{"+", "+"});
    }
    words.emplace_back(".");
    style_.sentence(words);
}

// How entry p of the adjugate or the inverse is made: the cofactor C(j,i)
// and, for the inverse, its division by the determinant.
void Walk::entryWorking(Place p, bool inverse) {
    // The steps must hold the cofactor of every place the check chose for working, as the result
    // is used straight away.
    const exact::Cofactor* c = exact::findCofactor(steps_, p.column, p.row);
    cofactorWorking(*c, {PlaceName{p}, " of the " + nameOf(inverse) + " comes from"});
    if (!inverse) return;
    // Reached for an inverse only; the steps must then hold the inverse, from which the finished
    // value is read.
    style_.division(p, *c, steps_.result.determinant,
                    steps_.result.inverse->inverse(p.row, p.column));
}

}  // namespace

// The order is fixed and the wording depends on it: the inverse may be explained by the answers
// "above", and a cofactor by working already shown.
void walk(CheckStyle& style, const Check& check, const exact::CofactorSteps& steps,
          const Context& context) {
    Walk w{style, steps, context};
    bool first = true;
    // Called once for each answer present, so the separator falls between paragraphs only: an
    // inverse given alone has none before it.
    const auto next = [&] {
        if (!first) style.nextAnswer();
        first = false;
    };
    if (check.determinant) {
        next();
        w.determinant(*check.determinant);
    }
    if (check.adjugate) {
        next();
        w.matrix(*check.adjugate, false);
    }
    if (check.inverse) {
        next();
        w.matrix(*check.inverse, true);
    }
}

}  // namespace present::checks
