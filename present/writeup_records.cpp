// The source matrix, the results, the working and the check of the person's answers laid out as
// displays and sentences of a write-up.
#include "present/writeup_records.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "present/check_layout.hpp"
#include "present/check_text.hpp"
#include "present/cofactor_walk.hpp"
#include "present/latex_math.hpp"
#include "present/writeup_layout.hpp"

namespace present {
namespace {

using exact::Cofactor;
using exact::Expansion;
namespace math = latex;

// A matrix displayed after `lead`, which takes leadWidth points: on one
// line, or in groups of columns when it is wider than the text, each group
// a display of its own, so that a page may end between them.
void displayMatrix(Writeup& doc, const std::string& lead, int leadWidth, const exact::Matrix& m) {
    for (std::string& line : layout::matrixLines(lead, leadWidth, layout::gridOf(m)))
        doc.display(std::move(line));
}

bool isInteger(const exact::Rational& q) {
    return exact::denominatorOf(q) == 1;
}

// The inverse as a course writes it, 1/det A times the adjugate, then
// multiplied out: when every entry of the adjugate is an integer and some
// entry of the inverse is not, the one fraction in front is simpler to read
// than a matrix of them. Whether it was written: not when it is not simpler,
// nor when either matrix needs more than a line.
bool writeFactoredInverse(Writeup& doc, const exact::Solution& result) {
    const exact::Matrix& adj = result.inverse->adjugate;
    const exact::Matrix& inverse = result.inverse->inverse;
    const int n = adj.order();
    bool adjIntegers = true, inverseIntegers = true;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            adjIntegers = adjIntegers && isInteger(adj(i, j));
            inverseIntegers = inverseIntegers && isInteger(inverse(i, j));
        }
    }
    const layout::Grid a = layout::gridOf(adj), b = layout::gridOf(inverse);
    const exact::Rational one{1};
    const exact::Rational scale{one / result.determinant};
    constexpr int kLead = 130;  // "A^{-1} = \frac{1}{\det A}\operatorname{adj}(A) = "
    if (!adjIntegers || inverseIntegers ||
        kLead + layout::widthOf(scale) + layout::widthOf(a) > layout::kRoom ||
        20 + layout::widthOf(b) > layout::kRoom)
        return false;
    doc.display(Display{.lines = {"A^{-1} &= \\frac{1}{\\det A}\\operatorname{adj}(A) = " +
                                      math::number(scale) + layout::pmatrix(a),
                                  "&= " + layout::pmatrix(b)},
                        .aligned = true});
    return true;
}

// x with the sign of a cofactor's place in front: "-(x)", or x. Around
// determinants the parentheses grow to their height; around fractions and
// stacks of digits they take the height of a fraction at display size, a
// fixed size, so that a line too wide for the page may still be cut inside them.
std::string withSign(bool negative, const std::string& x) {
    if (!negative) return x;
    if (x.find("{vmatrix}") != std::string::npos) return "-\\left(" + x + "\\right)";
    if (x.find("\\frac") != std::string::npos || x.find("\\begin") != std::string::npos)
        return "-\\biggl(" + x + "\\biggr)";
    return "-(" + x + ")";
}

// (x) in parentheses of a fixed size, as tall as a fraction or a stack of
// digits where x holds one: a line too wide may be cut inside them.
std::string parenthesised(const std::string& x) {
    if (x.find("\\begin") != std::string::npos) return "\\biggl(" + x + "\\biggr)";
    if (x.find("\\frac") != std::string::npos) return "\\bigl(" + x + "\\bigr)";
    return "(" + x + ")";
}

// "a \cdot d - b \cdot c" of a 2x2 matrix.
std::string rule(const exact::Matrix& m) {
    return math::factor(m(1, 1)) + " \\cdot " + math::factor(m(2, 2)) + " - " +
           math::factor(m(1, 2)) + " \\cdot " + math::factor(m(2, 1));
}

// The terms of an expansion along its first row, the minor of each written
// by `write`: "a \cdot X - b \cdot Y + c \cdot Z".
template <class Write>
std::string terms(const Expansion& e, Write write) {
    std::string out;
    for (const exact::Term& term : e.terms) {
        if (!out.empty()) out += term.negative ? " - " : " + ";
        out += math::factor(term.entry) + " \\cdot " + write(term.minor.front());
    }
    return out;
}

// The lines after "C_{ij} &= ..." for a minor expanded along its own first
// row. Where every minor of the expansion is 2x2, straight to the terms
// with their rules, a·(ei - fh) - ..., as a course writes a 3x3
// determinant; otherwise the terms with their minors first. Then the terms'
// values and the cofactor's on one line.
void appendTermLines(Display& d, const Cofactor& c) {
    const Expansion& e = c.minor;
    bool allRules = true;
    for (const exact::Term& term : e.terms)
        allRules = allRules && term.minor.front().how == Expansion::How::rule;
    if (allRules) {
        d.lines.push_back("&= " + withSign(c.negative, terms(e, [](const Expansion& m) {
                                               return parenthesised(rule(m.matrix));
                                           })));
    } else {
        d.lines.push_back("&= " + withSign(c.negative, terms(e, [](const Expansion& m) {
                                               return math::matrix(m.matrix, "vmatrix");
                                           })));
    }
    d.lines.push_back(
        "&= " +
        withSign(c.negative, terms(e, [](const Expansion& m) { return math::factor(m.value); })) +
        " = " + math::number(c.value));
}

// "C_{12} &= -M_{12} = -\begin{vmatrix} ... \end{vmatrix} = ..." and its working.
void appendCofactor(Display& d, const Cofactor& c) {
    const std::string name = math::indexed("C", c.row, c.column) + " &= ";
    const std::string value = math::number(c.value);
    if (c.minor.how == Expansion::How::empty) {
        d.lines.push_back(name + value);
        return;
    }
    const std::string sign = c.negative ? "-" : "";
    const std::string named = name + sign + math::indexed("M", c.row, c.column);
    const std::string minor = math::matrix(c.minor.matrix, "vmatrix");
    std::string after;
    switch (c.minor.how) {
        case Expansion::How::rule:
            after += " = " + withSign(c.negative, rule(c.minor.matrix));
            break;
        case Expansion::How::valueOnly:
            if (c.negative) after += " = " + withSign(true, math::number(c.minor.value));
            break;
        case Expansion::How::empty:
        case Expansion::How::entry:
        case Expansion::How::terms:
            break;
    }
    if (c.minor.how != Expansion::How::terms) after += " = " + value;
    const std::string first = named + " = " + sign + minor + after;
    if (layout::widthOf(first) <= layout::kLineRoom) {
        d.lines.push_back(first);
    } else {
        // A minor wider than the text in groups of its columns, each on a
        // line of its own, as the text output cuts a wide matrix.
        d.lines.push_back(named);
        for (std::string& group :
             layout::columnGroups(layout::gridOf(c.minor.matrix, false), "vmatrix", layout::kRoom))
            d.lines.push_back("&\\quad " + group);
        if (!after.empty()) d.lines.push_back("&" + after.substr(1));
    }
    if (c.minor.how == Expansion::How::terms) appendTermLines(d, c);
}

// The first line of a cofactor expanded further: "C_{ij} &= \\pm M_{ij} = \\pm|minor|".
std::string firstLine(const Cofactor& c) {
    Display own{.lines = {}, .aligned = true};
    appendCofactor(own, c);
    return own.lines.front();
}

// Whether two cofactors' first lines, the tallest of their working, fit
// side by side on one line.
bool fitSideBySide(const Cofactor& a, const Cofactor& b) {
    constexpr int kGap = 20;
    const std::string one = firstLine(a), other = firstLine(b);
    // A minor in groups of columns has lines of its own.
    const bool whole =
        one.find("{vmatrix}") != std::string::npos && other.find("{vmatrix}") != std::string::npos;
    return whole && layout::widthOf(one) + kGap + layout::widthOf(other) <= layout::kLineRoom;
}

// The working's fractions at the size of text, \tfrac, as in a line of
// handwritten working: a line of them is lower and narrower than one of
// fractions at display size, and the brackets around them need only be big.
Display textSized(Display d) {
    for (std::string& line : d.lines) {
        for (const auto& [from, to] :
             {std::pair<std::string_view, std::string_view>{"\\frac", "\\tfrac"},
              {"\\biggl(", "\\bigl("},
              {"\\biggr)", "\\bigr)"}}) {
            for (std::size_t at = line.find(from); at != std::string::npos;
                 at = line.find(from, at + to.size()))
                line.replace(at, from.size(), to);
        }
    }
    return d;
}

// A cofactor expanded further: its first line, the minor written out, and
// the lines of its working after it. Beside another's first line, its own
// loses the "&" it would align at, and its working is named.
void appendWorked(Display& d, std::size_t firstLine, const Cofactor& c, bool paired) {
    Display own{.lines = {}, .aligned = true};
    appendCofactor(own, c);
    if (firstLine == d.lines.size()) {
        d.lines.push_back(own.lines.front());
    } else {
        std::string beside = own.lines.front();
        beside.erase(beside.find('&'), 1);
        d.lines[firstLine] += " \\qquad " + beside;
    }
    for (std::size_t k = 1; k < own.lines.size(); ++k)
        d.lines.push_back((k == 1 && paired ? math::indexed("C", c.row, c.column) + " " : "") +
                          own.lines[k]);
}

// Lines of working aligned at their "=" in one display while they are
// short. A cofactor whose minor is larger than 2x2 takes displays of its
// own, since a display cannot break across pages; two such cofactors share
// them where their minors fit side by side on the first line, the tallest,
// and their working follows one after the other below.
class Working {
public:
    explicit Working(Writeup& doc) : doc_(doc) {}

    void line(std::string text) {
        writeWorked();
        lines_.lines.push_back(std::move(text));
    }
    void cofactor(const Cofactor& c) {
        if (c.minor.how == Expansion::How::empty || c.minor.how == Expansion::How::entry ||
            c.minor.how == Expansion::How::rule) {
            writeWorked();
            appendCofactor(lines_, c);
            return;
        }
        flushLines();
        if (pending_ && fitSideBySide(*pending_, c)) {
            writeWorked(&c);
            return;
        }
        writeWorked();
        pending_ = &c;
    }
    void flush() {
        writeWorked();
        flushLines();
    }

private:
    void flushLines() {
        if (!lines_.lines.empty()) doc_.display(textSized(lines_));
        lines_.lines.clear();
    }
    // The cofactor held back, and `next` beside it when given.
    void writeWorked(const Cofactor* next = nullptr) {
        if (!pending_) return;
        Display d{.lines = {}, .aligned = true};
        appendWorked(d, 0, *pending_, next != nullptr);
        if (next) appendWorked(d, 0, *next, true);
        pending_ = nullptr;
        doc_.display(textSized(d));
    }

    Writeup& doc_;
    Display lines_{.lines = {}, .aligned = true};
    const Cofactor* pending_ = nullptr;  // a cofactor expanded further, waiting for a second
};

// "row 1", "column 2": the line an expansion follows.
std::string lineName(exact::ExpansionLine along) {
    return (along.kind == exact::ExpansionLine::Kind::row ? "row " : "column ") +
           std::to_string(along.index);
}

void writeCofactorDeterminant(Writeup& doc, const exact::CofactorSteps& steps) {
    doc.sentence("The determinant by cofactors along " + lineName(steps.along) +
                 ". Each cofactor is its minor, the determinant of A without the cofactor's row "
                 "and column, with the sign of its place:");
    doc.display("C_{ij} = (-1)^{i+j} M_{ij}");
    if (steps.order == 1) {
        doc.sentence("A matrix of order 1 is its own determinant:");
        doc.display("\\det A = " + math::number(steps.result.determinant));
        return;
    }
    if (steps.detail == exact::CofactorSteps::Detail::minorValues) {
        doc.sentence("Minors of order " + std::to_string(steps.order - 1) +
                     " are shown with their values only, to keep the steps short.");
    }
    if (hasZeroTerm(steps)) doc.sentence(kZeroTermsSentence);
    std::string sum, products;
    for (std::size_t j = 0; j < steps.firstRow.size(); ++j) {
        const std::string_view plus = j == 0 ? "" : " + ";
        const std::string factor = math::factor(steps.rowOne[j]);
        const Cofactor& c = steps.firstRow[j];
        const std::string name = math::indexed("C", c.row, c.column);
        sum += std::string{plus} + factor + " \\cdot " + name;
        products += std::string{plus} + factor + " \\cdot " +
                    (isZeroTerm(steps, j) ? name : math::factor(c.value));
    }
    Working working{doc};
    working.line("\\det A &= " + sum);
    for (const Cofactor* c : expansionCofactors(steps)) working.cofactor(*c);
    working.line("\\det A &= " + products + " = " + math::number(steps.result.determinant));
    working.flush();
}

// What the cofactors not on the expanded line are called: the rows after
// the first, or, along any other line, simply the others.
std::string otherCofactorsSentence(const exact::CofactorSteps& steps) {
    const int n = steps.order;
    if (!othersAreLaterRows(steps)) return "The other cofactors:";
    return n == 2 ? std::string{"The cofactors of row 2:"}
                  : "The cofactors of rows 2 to " + std::to_string(n) + ":";
}

// The cofactor matrix, then how the adjugate and the inverse come from it.
void writeCofactorMatrix(Writeup& doc, const exact::CofactorSteps& steps) {
    doc.sentence("The cofactor matrix holds each cofactor in its own row and column:");
    doc.matrixColumns(steps.order);
    displayMatrix(doc, "C = ", 20, *steps.cofactors);
    doc.sentence(
        "The adjugate is the transpose of the cofactor matrix, and the inverse is the adjugate "
        "divided by the determinant:");
    doc.display(
        "\\operatorname{adj}(A) = C^{T}, \\qquad A^{-1} = \\frac{1}{\\det "
        "A}\\operatorname{adj}(A)");
}

// The other cofactors and their matrix; the results then give adj(A) and A^{-1}.
void writeCofactorInverse(Writeup& doc, const exact::CofactorSteps& steps) {
    if (!steps.result.inverse || !steps.cofactors) return;
    const int n = steps.order;
    if (n == 1) {
        doc.sentence(
            "The cofactor of the only entry: its minor has no entries, and the determinant 1.");
        Working working{doc};
        working.cofactor(steps.firstRow.front());
        working.flush();
    } else {
        doc.sentence(otherCofactorsSentence(steps));
        Working working{doc};
        for (const Cofactor* c : otherCofactors(steps)) working.cofactor(*c);
        working.flush();
    }
    writeCofactorMatrix(doc, steps);
}

// The six products of Sarrus's rule with their signs, each written by
// `write`, told whether it stands first with nothing in front, where a
// value needs no parentheses.
template <class Write>
std::string sarrusSum(const exact::SarrusSteps& steps, Write write) {
    std::string out;
    for (const exact::SarrusProduct& p : steps.products) {
        if (!out.empty())
            out += p.negative ? " - " : " + ";
        else if (p.negative)
            out += "-";
        out += write(p, &p == &steps.products.front() && !p.negative);
    }
    return out;
}

// About how many lines the text steps would take, which the note gives.
int linesAt(int n) {
    return n * (n + 3) + 4;
}

void writeColumn(Writeup& doc, const exact::PivotColumn& column, const exact::RowSteps& steps) {
    const std::string k = std::to_string(column.column);
    if (!column.pivotRow) {
        doc.sentence("Column " + k + ": no pivot, every entry from row " + k +
                     " down is 0, so the determinant is 0" +
                     (steps.gaussJordan ? " and A has no inverse." : "."));
        return;
    }
    doc.sentence("Column " + k + ": the pivot is in row " + std::to_string(*column.pivotRow) + ".");
    Display d{.lines = {"p_{" + k + "} = " + math::number(column.pivot)}, .aligned = false};
    for (const exact::RowOperation& op : column.operations) d.lines.push_back(math::operation(op));
    std::vector<std::string> groups;
    if (column.after)
        groups = layout::blockLines("", *column.after, steps.gaussJordan ? steps.order : 0);
    // The block on the display's last line while it is whole; its groups of
    // columns, when it is wider than the text, each a display of its own.
    if (groups.size() == 1) d.lines.push_back(std::move(groups.front()));
    doc.display(d);
    if (groups.size() > 1)
        for (std::string& group : groups) doc.display(std::move(group));
}

// det A = (-1)^swaps times the product of the pivots.
void writeRowDeterminant(Writeup& doc, const exact::RowSteps& steps) {
    doc.sentence(steps.gaussJordan
                     ? "The determinant is the product of the pivots, its sign changed for each "
                       "row swap:"
                     : "The determinant is the product of the diagonal, its sign changed for "
                       "each row swap:");
    std::string product;
    if (steps.swaps > 0) product += "(-1)^{" + std::to_string(steps.swaps) + "} \\cdot ";
    for (std::size_t i = 0; i < steps.pivots.size(); ++i) {
        if (i > 0) product += " \\cdot ";
        product += math::factor(steps.pivots[i]);
    }
    doc.display("\\det A = " + product + " = " + math::number(steps.result.determinant));
    if (steps.gaussJordan) doc.sentence("The left half is I, so the right half is the inverse.");
}

}  // namespace

void writeSource(Writeup& doc, int number, const exact::Matrix& m) {
    doc.heading("Matrix " + std::to_string(number));
    doc.matrixColumns(m.order());
    displayMatrix(doc, "A = ", 25, m);
}

void writeCofactorSteps(Writeup& doc, const exact::CofactorSteps& steps) {
    if (steps.order < 1) return;
    if (steps.detail == exact::CofactorSteps::Detail::none) {
        doc.sentence("Steps by cofactors stop at order " +
                     std::to_string(exact::kCofactorStepsOrder) +
                     ": larger minors are too long to follow. Try --steps=rows.");
        return;
    }
    writeCofactorDeterminant(doc, steps);
    if (steps.wanted == exact::Wanted::inverse) writeCofactorInverse(doc, steps);
}

void writeRowSteps(Writeup& doc, const exact::RowSteps& steps) {
    const int n = steps.order;
    if (n < 1) return;
    if (steps.detail == exact::RowSteps::Detail::none) {
        doc.sentence("Steps by rows are shown up to order " +
                     std::to_string(exact::kRowStepsOrder) + ": at order " + std::to_string(n) +
                     " they would take about " + std::to_string(linesAt(n)) + " lines.");
        return;
    }
    if (steps.gaussJordan) {
        doc.sentence({{.text = "Gauss-Jordan elimination on ", .math = false},
                      {.text = "[A \\mid I]", .math = true},
                      {.text = ":", .math = false}});
    } else {
        doc.sentence("The determinant by reduction to upper triangular form:");
    }
    if (steps.detail == exact::RowSteps::Detail::lastBlock) {
        doc.sentence("The matrix is shown after the last column only, to keep the steps of order " +
                     std::to_string(n) + " short.");
    }
    if (steps.gaussJordan && steps.start)
        for (std::string& line : layout::blockLines("[A \\mid I] = ", *steps.start, n))
            doc.display(std::move(line));
    for (const exact::PivotColumn& column : steps.columns) writeColumn(doc, column, steps);
    if (!steps.columns.empty() && steps.columns.back().pivotRow) writeRowDeterminant(doc, steps);
}

void writeSarrus(Writeup& doc, const exact::SarrusSteps& steps) {
    doc.sentence(
        "The determinant by Sarrus's rule: the first two columns are written again to the right, "
        "the products down to the right are added and those up to the right subtracted:");
    exact::Block drawn{3, 5};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 5; ++j) drawn(i, j) = steps.matrix(i, (j - 1) % 3 + 1);
    doc.display(math::block(drawn, 3));
    Display d{.lines = {}, .aligned = true};
    d.lines.push_back("\\det A &= " + sarrusSum(steps, [](const exact::SarrusProduct& p, bool) {
                          std::string product;
                          for (const exact::Rational& f : p.factors)
                              product += (product.empty() ? "" : " \\cdot ") + math::factor(f);
                          return product;
                      }));
    d.lines.push_back("&= " + sarrusSum(steps, [](const exact::SarrusProduct& p, bool alone) {
                          return alone ? math::number(p.value) : math::factor(p.value);
                      }));
    d.lines.push_back("&= " + math::number(steps.determinant));
    doc.display(d);
}

void writeSarrusElsewhere(Writeup& doc, int order) {
    doc.sentence("Sarrus's rule is for 3x3 determinants only; this matrix is of order " +
                 std::to_string(order) + ", so the working by cofactors follows.");
}

void writeSarrusCofactors(Writeup& doc, const exact::CofactorSteps& steps) {
    if (steps.order < 1 || !steps.cofactors) return;
    std::vector<const Cofactor*> all;
    for (const Cofactor& c : steps.firstRow) all.push_back(&c);
    for (const Cofactor& c : steps.otherRows) all.push_back(&c);
    // Row by row, whichever line the record was expanded along.
    std::sort(all.begin(), all.end(), [](const Cofactor* a, const Cofactor* b) {
        return std::pair{a->row, a->column} < std::pair{b->row, b->column};
    });
    doc.sentence(
        "For the inverse, every cofactor: its minor, the determinant of A without the "
        "cofactor's row and column, with the sign of its place:");
    doc.display("C_{ij} = (-1)^{i+j} M_{ij}");
    Working working{doc};
    for (const Cofactor* c : all) working.cofactor(*c);
    working.flush();
    writeCofactorMatrix(doc, steps);
}

void writeResults(Writeup& doc, const exact::Solution& result, exact::Wanted wanted) {
    doc.sentence(wanted == exact::Wanted::inverse ? "Results:" : "Result:");
    doc.display("\\det A = " + math::number(result.determinant));
    if (wanted != exact::Wanted::inverse) return;
    if (!result.inverse) {
        doc.sentence("The determinant is 0, so A has no inverse.");
        return;
    }
    doc.matrixColumns(result.inverse->inverse.order());
    displayMatrix(doc, "\\operatorname{adj}(A) = ", 55, result.inverse->adjugate);
    if (!writeFactoredInverse(doc, result)) {
        displayMatrix(doc, "A^{-1} = ", 30, result.inverse->inverse);
    }
}

namespace {

// Wrong entries are listed this many to a display: a display cannot break
// across pages, and a large answer may be wrong everywhere.
constexpr std::size_t kEntriesPerDisplay = 12;

// A number as the person typed it: a decimal as typed, which math mode
// reads as it stands, any other word in lowest terms.
std::string typedMath(const exact::Typed& t) {
    return t.decimals ? typedText(t) : math::number(t.value);
}

std::string placeWords(exact::Place p) {
    return "(" + std::to_string(p.row) + "," + std::to_string(p.column) + ")";
}

// "\operatorname{adj}(A)_{12}" or "(A^{-1})_{12}".
std::string entryName(exact::Place p, bool inverse) {
    return math::indexed(inverse ? "(A^{-1})" : "\\operatorname{adj}(A)", p.row, p.column);
}

// "name = right" and the person's value beside it; `equals` is " = ", or
// " &= " in lines aligned at it.
std::string againstYours(const std::string& name, std::string_view equals,
                         const exact::Rational& right, const exact::Typed& given) {
    // The braces keep a minus sign after the words a sign, not a subtraction.
    return name + std::string{equals} + math::number(right) + " \\qquad " + math::text("yours: ") +
           "{" + typedMath(given) + "}";
}

// The person's matrix answer as cells, each as typed.
layout::Grid typedGrid(const exact::TypedMatrix& m, bool large = true) {
    layout::Grid g{.rows = m.order,
                   .columns = m.order,
                   .text = {},
                   .width = {},
                   .fractions = false,
                   .large = large};
    for (const exact::Typed& t : m.entries) {
        const std::string cell = typedMath(t);
        g.text.push_back(large ? layout::displaySize(cell) : layout::textSize(cell));
        g.width.push_back(t.decimals ? 5 * static_cast<int>(cell.size())
                                     : layout::widthOf(t.value, large));
        g.fractions = g.fractions || exact::denominatorOf(t.value) != 1;
    }
    return g;
}

// "adj(A) = (right) \qquad yours: (yours)" with the wrong places boxed: on
// one line when it fits, else on two; nothing when a matrix needs more.
std::optional<Display> sideBySide(bool inverse, const exact::MatrixCheck& c,
                                  const std::vector<checks::WrongEntry>& entries) {
    // At display size where the two fit side by side, else at the size of
    // text where that lets them, else one above the other.
    layout::Grid right = layout::gridOf(*c.right), yours = typedGrid(c.given);
    layout::Grid smallRight = layout::gridOf(*c.right, false),
                 smallYours = typedGrid(c.given, false);
    for (const checks::WrongEntry& e : entries) {
        for (layout::Grid* g : {&right, &yours, &smallRight, &smallYours})
            layout::box(*g, e.at.row, e.at.column);
    }
    const std::string name = inverse ? "A^{-1}" : "\\operatorname{adj}(A)";
    const int nameWidth = inverse ? 30 : 55, yoursWidth = 45, gap = 20;
    const std::string left = name + " = " + layout::pmatrix(right);
    const std::string other = math::text("yours: ") + layout::pmatrix(yours);
    const int leftWidth = nameWidth + layout::widthOf(right);
    const int otherWidth = yoursWidth + layout::widthOf(yours);
    if (leftWidth + gap + otherWidth <= layout::kRoom)
        return Display{.lines = {left + " \\qquad " + other}, .aligned = false};
    if (2 * nameWidth + gap + layout::widthOf(smallRight) + layout::widthOf(smallYours) <=
        layout::kRoom) {
        return Display{.lines = {name + " = " + layout::pmatrix(smallRight) + " \\qquad " +
                                 math::text("yours: ") + layout::pmatrix(smallYours)},
                       .aligned = false};
    }
    // One above the other, the fractions at the size of text: the right
    // values are read at display size in the results above.
    if (std::max(nameWidth + layout::widthOf(smallRight),
                 yoursWidth + layout::widthOf(smallYours)) <= layout::kRoom) {
        return Display{.lines = {name + " = " + layout::pmatrix(smallRight),
                                 math::text("yours: ") + layout::pmatrix(smallYours)},
                       .aligned = false};
    }
    return std::nullopt;
}

// A piece of a sentence spelled, holding its text until the sentence is written.
struct Spelled {
    std::string text;
    bool math = false;
};

// A sentence's mathematics in math mode, its words as words.
struct Spell {
    Spelled operator()(const std::string& words) const { return {.text = words, .math = false}; }
    Spelled operator()(const checks::Number& n) const { return maths(math::number(n.value)); }
    Spelled operator()(const checks::Yours& y) const { return maths(typedMath(y.typed)); }
    Spelled operator()(const checks::Notation& n) const { return maths(n.latex); }
    Spelled operator()(const checks::CofactorName& c) const {
        return maths(math::indexed("C", c.at.row, c.at.column));
    }
    Spelled operator()(const checks::PlaceName& p) const { return maths(placeWords(p.at)); }
    Spelled operator()(const checks::TermName& t) const { return maths(term(t)); }
    Spelled operator()(const checks::LineSum& s) const {
        return maths(
            checks::sumOf(s, term, [](const exact::Rational& q) { return math::number(q); }));
    }

    static Spelled maths(std::string latex) { return {.text = std::move(latex), .math = true}; }
    static std::string term(const checks::TermName& t) {
        std::string out;
        for (const exact::Rational& f : t.factors) {
            if (!out.empty()) out += " \\cdot ";
            out += math::factor(f);
        }
        if (t.cofactor) out += " \\cdot " + math::indexed("C", t.cofactor->row, t.cofactor->column);
        return out;
    }
};

// The check's walk spelled as sentences with their mathematics in math
// mode, and displays.
class WriteupCheck final : public checks::CheckStyle {
public:
    explicit WriteupCheck(Writeup& doc) : doc_(doc) {}

    void nextAnswer() override {}
    void verdict(const checks::Sentence& s) override { sentence(s); }
    void sentence(const checks::Sentence& s) override {
        std::vector<Spelled> spelled;
        for (const checks::Piece& piece : s) spelled.push_back(std::visit(Spell{}, piece));
        std::vector<Phrase> phrases;
        for (const Spelled& p : spelled) phrases.push_back({.text = p.text, .math = p.math});
        doc_.sentence(phrases);
    }
    void wrongEntries(bool inverse, const std::vector<checks::WrongEntry>& entries) override {
        Display d{.lines = {}, .aligned = true};
        for (const checks::WrongEntry& e : entries) {
            d.lines.push_back(againstYours(entryName(e.at, inverse), " &= ", e.right, e.yours));
            if (d.lines.size() == kEntriesPerDisplay) {
                doc_.display(d);
                d.lines.clear();
            }
        }
        if (!d.lines.empty()) doc_.display(d);
    }
    // More wrong entries than a row holds: the right matrix and the
    // person's side by side, or one above the other, the wrong places boxed
    // in both, in place of a line for each.
    void wrongMatrix(bool inverse, const exact::MatrixCheck& c,
                     const std::vector<checks::WrongEntry>& entries) override {
        std::optional<Display> d;
        if (c.right && entries.size() > static_cast<std::size_t>(c.given.order))
            d = sideBySide(inverse, c, entries);
        if (d) {
            doc_.display(*d);
        } else {
            wrongEntries(inverse, entries);
        }
    }
    void cofactor(const exact::Cofactor& c) override {
        Working working{doc_};
        working.cofactor(c);
        working.flush();
    }
    void division(exact::Place p, const exact::Cofactor& c, const exact::Rational& det,
                  const exact::Rational& value) override {
        const std::string quotient =
            "\\frac{" + math::number(c.value) + "}{" + math::number(det) + "}";
        const std::string v = math::number(value);
        doc_.display(entryName(p, true) + " = \\frac{" + math::indexed("C", c.row, c.column) +
                     "}{\\det A} = " + quotient + (quotient == v ? "" : " = " + v));
    }

private:
    Writeup& doc_;
};

}  // namespace

void writeCheck(Writeup& doc, const exact::Check& check, const exact::CofactorSteps& steps,
                const checks::Context& context) {
    if (!check.determinant && !check.adjugate && !check.inverse) return;
    doc.subheading("Your answers checked");
    WriteupCheck style{doc};
    checks::walk(style, check, steps, context);
}

}  // namespace present
