// The check's record laid out as lines of text, with the working of its wrong entries in the
// notation of --steps.
#include "present/check_text.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "present/steps_layout.hpp"
#include "present/steps_text.hpp"

namespace present {
namespace {

using exact::Check;
using exact::Slip;
using exact::Verdict;

// Built by appending: GCC 12 at -O3 warns falsely about a literal joined
// to a temporary string.
std::string placeText(exact::Place p) {
    std::string text(1, '(');
    text += std::to_string(p.row);
    text += ',';
    text += std::to_string(p.column);
    text += ')';
    return text;
}

}  // namespace

std::string typedText(const exact::Typed& t) {
    if (!t.decimals) return exact::text(t.value);
    std::string digits = exact::text(exact::Rational{
        t.value * exact::Rational{exact::power(10, static_cast<unsigned>(*t.decimals))}});
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.erase(0, 1);
    const auto places = static_cast<std::size_t>(*t.decimals);
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, 1, '.');
    if (negative) digits.insert(0, 1, '-');
    return digits;
}

namespace {

// Every line of text with `indent` before it.
std::string indented(const std::string& text, std::string_view indent) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        out += indent;
        out += text.substr(start, end - start + 1);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

std::string_view nameOf(bool inverse) {
    return inverse ? "inverse" : "adjugate";
}

std::string roundedNote(std::size_t count) {
    if (count == 0) return {};
    return " (" + std::to_string(count) + (count == 1 ? " entry" : " entries") +
           " rounded to the decimals typed)";
}

void appendDeterminant(std::string& out, const exact::DeterminantCheck& c,
                       const exact::CofactorSteps& steps) {
    const exact::Rational& d = steps.result.determinant;
    out += "Your determinant " + typedText(c.given);
    if (c.verdict == Verdict::right) {
        out += ": right";
        out += c.rounded ? ", rounded from " + exact::text(d) + ".\n" : ".\n";
        return;
    }
    out += ": wrong, it is " + exact::text(d) + ".\n";
    if (c.slip.kind == Slip::Kind::sign) {
        out +=
            "  Slip: only the sign is wrong. A row swap that was not counted turns it,\n"
            "  and so does a cofactor's sign (-1)^(i+j) left out.\n";
    }
    if (c.slip.kind == Slip::Kind::termSign) {
        const exact::Cofactor* cof = exact::findCofactor(steps, c.slip.at.row, c.slip.at.column);
        std::string name(1, 'C');
        name += placeText(c.slip.at);
        out += "  Slip: the term with " + name + " has the wrong sign; " + name + " = " +
               (cof->negative ? "-" : "+") + "M" + placeText(c.slip.at) + ".\n";
        out += indented(cofactorText(*cof), "  ");
        return;
    }
    out += indented(cofactorDeterminantText(steps), "  ");
}

// What the person's matrix was made of, when the cofactors were put
// together otherwise, and what it was divided by.
void appendArrangement(std::string& out, const Slip& slip, const Check& check,
                       const exact::Rational& d) {
    if (slip.arrangement.transposed) {
        out +=
            "  Slip: the cofactor matrix where its transpose, the adjugate, belongs:\n"
            "  entry (i,j) of the adjugate is C(j,i).\n";
    }
    if (slip.arrangement.unsigned_) {
        out +=
            "  Slip: minors where cofactors belong: the checkerboard of signs (-1)^(i+j)\n"
            "  is left out.\n";
    }
    if (slip.factor) {
        out += "  Slip: every entry is " + factorText(*slip.factor) + " times the right one";
        out +=
            *slip.factor * d == 1 ? ": that is the inverse, the adjugate divided by det.\n" : ".\n";
    }
    if (!slip.divisor) return;
    const exact::Rational& by = *slip.divisor;
    if (by == 1) {
        out += "  Slip: the adjugate is not divided by the determinant " + exact::text(d) + ".\n";
        return;
    }
    out += "  Slip: divided by " + exact::text(by) + ", not by the determinant " + exact::text(d);
    if (check.determinant && check.determinant->given.value == by)
        out += ": that is your determinant";
    else if (by == -d)
        out += ": the determinant with the wrong sign";
    out += ".\n";
}

void appendSlip(std::string& out, const Slip& slip, const Check& check, const exact::Rational& d) {
    switch (slip.kind) {
        case Slip::Kind::entrySigns:
            out += "  Slip: each wrong entry has the wrong sign: a cofactor's sign (-1)^(i+j).\n";
            break;
        case Slip::Kind::arranged:
            appendArrangement(out, slip, check, d);
            break;
        default:
            break;
    }
}

// How entry p of the adjugate or the inverse is made: the cofactor C(j,i)
// (unless the adjugate's paragraph showed it already, `shown`) and, for the
// inverse, its division by the determinant.
void appendEntryWorking(std::string& out, exact::Place p, bool inverse,
                        const exact::CofactorSteps& steps, std::vector<exact::Place>& shown) {
    const exact::Cofactor* c = exact::findCofactor(steps, p.column, p.row);
    const std::string cofactor =
        "C(" + std::to_string(p.column) + "," + std::to_string(p.row) + ")";
    const bool again = std::find(shown.begin(), shown.end(), p) != shown.end();
    out += "  " + placeText(p) + " of the " + std::string{nameOf(inverse)} + " comes from " +
           cofactor + (again ? ", shown above" : "") + ":\n";
    if (!again) out += indented(cofactorText(*c), "  ");
    shown.push_back(p);
    if (!inverse) return;
    const std::string quotient = exact::text(c->value) + "/" + factorText(steps.result.determinant);
    const std::string value = exact::text(steps.result.inverse->inverse(p.row, p.column));
    out += "    " + placeText(p) + " = " + cofactor + "/det = " + quotient +
           (quotient == value ? "" : " = " + value) + "\n";
}

void appendMatrix(std::string& out, const exact::MatrixCheck& c, bool inverse, const Check& check,
                  const exact::CofactorSteps& steps, std::vector<exact::Place>& shown) {
    out += "Your " + std::string{nameOf(inverse)};
    if (c.verdict == Verdict::unjudged) {
        out +=
            ": not checked: the determinant is 0, and at this order the working keeps no "
            "adjugate.\n";
        return;
    }
    if (c.slip.kind == Slip::Kind::noInverse) {
        out += ": wrong, there is none: the determinant is 0.\n";
        return;
    }
    if (c.verdict == Verdict::right) {
        out += ": right" + roundedNote(c.rounded.size()) + ".\n";
        return;
    }
    // A wrong adjugate of a singular matrix is judged against the working's own.
    const exact::Matrix& right = inverse                ? steps.result.inverse->inverse
                                 : steps.result.inverse ? steps.result.inverse->adjugate
                                                        : *steps.adjugate;
    const int n = c.given.order;
    out += ": wrong, " + std::to_string(c.wrong.size()) + " of " + std::to_string(n * n) +
           " entries wrong" + roundedNote(c.rounded.size()) + ".\n";
    for (const exact::Place p : c.wrong) {
        out += "  " + placeText(p) + ": yours " + typedText(c.given.at(p.row, p.column)) +
               ", right " + exact::text(right(p.row, p.column)) + "\n";
    }
    appendSlip(out, c.slip, check, steps.result.determinant);
    for (const exact::Place p : c.working) appendEntryWorking(out, p, inverse, steps, shown);
    if (c.slip.kind == Slip::Kind::none && c.working.size() < c.wrong.size())
        out += "  The working of every entry: --steps.\n";
}

}  // namespace

std::string checkText(const Check& check, const exact::CofactorSteps& steps) {
    std::string out;
    std::vector<exact::Place> shown;  // entries whose cofactor is written out
    // An empty line between paragraphs.
    const auto next = [&out] {
        if (!out.empty()) out += "\n";
    };
    if (check.determinant) appendDeterminant(out, *check.determinant, steps);
    if (check.adjugate) {
        next();
        appendMatrix(out, *check.adjugate, false, check, steps, shown);
    }
    if (check.inverse) {
        next();
        appendMatrix(out, *check.inverse, true, check, steps, shown);
    }
    return out;
}

}  // namespace present
