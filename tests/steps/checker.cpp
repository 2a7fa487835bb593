// Checking printed steps: the working by cofactors and by rows redone from the text alone.
#include "tests/steps/checker.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <regex>

#include "exact/steps.hpp"  // only its Block, a plain rectangle of numbers
#include "tests/steps/printed_text.hpp"

namespace steps_check {
namespace {

using exact::Matrix;
using exact::Rational;

// These four limits mirror the orders at which the printed working shortens, and the expected
// notes spell two of them out: "stop at order 7" in cofactors and "beyond order 12" in rows.
// Change a number and its wording together. With order 5, for example, cofactors are still worked
// out, but their minors may be given by value only.
constexpr int kCofactorStepsOrder = 7;
constexpr int kFullExpansionOrder = 4;
constexpr int kRowBlocksOrder = 8;
constexpr int kRowStepsOrder = 12;

// The orders are compared first because the loops index both matrices up to a's order. Entries are
// exact rationals, so equality needs no tolerance.
bool sameMatrix(const Matrix& a, const Matrix& b) {
    if (a.order() != b.order()) return false;
    for (int i = 1; i <= a.order(); ++i) {
        for (int j = 1; j <= a.order(); ++j)
            if (a(i, j) != b(i, j)) return false;
    }
    return true;
}

// One line for a message: a blank goes before every entry and " /" between rows, so rows 1 2 and 3
// 4 give " 1 2 / 3 4". Callers rely on that leading blank and add none of their own.
std::string texts(const Matrix& m) {
    std::string out;
    for (int i = 1; i <= m.order(); ++i) {
        for (int j = 1; j <= m.order(); ++j) out += " " + exact::text(m(i, j));
        out += i < m.order() ? " /" : "";
    }
    return out;
}

// A factor as printed: "4", "(-3)", "(1/2)".
Rational factorValue(std::string f) {
    // Only one outer pair of brackets is taken off, so "(-3)" is read as "-3" and a bare "4" is
    // read as it stands. The size test comes first because front() and back() need a character.
    if (f.size() >= 2 && f.front() == '(' && f.back() == ')') f = f.substr(1, f.size() - 2);
    return numberOf(f);
}

// substr shortens its length to what s has, so an s shorter than the prefix compares unequal
// instead of throwing.
bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The printed output cut into its parts.
struct Printed {
    // The lines between the echo and "determ=", without blank lines at either end. The two
    // matrices below stay empty for the determ program and for a printed determinant of 0.
    std::vector<std::string> steps;
    Rational determinant;
    std::optional<Matrix> adjugate;
    std::optional<Matrix> inverse;
};

// What the working arrives at.
struct Worked {
    // An empty member means the steps did not arrive at that value, either because they are only a
    // note or because a chain disagreed with itself. compareResults then skips the comparison
    // rather than reporting it again.
    std::optional<Rational> determinant;
    std::optional<Matrix> adjugate;
    std::optional<Matrix> inverse;
};

// One "label = a = b = ..." with its continuation lines.
struct Statement {
    // "det" or "C(i,j)" as printed, used both to tell the statements apart and to open the
    // messages about them.
    std::string label;
    int row = 0, column = 0;  // for C(i,j)
    // Never empty once appendSides has run, which is why the checks may read sides[0] without
    // asking.
    std::vector<std::string> sides;
};

// Checks one output and is then used up: problems_, folded_ and cofactors_ gather state that
// nothing resets. run cuts the text, replays the steps by the method asked for, and compares what
// they reach with the printed results. A wrong value is noted and checking goes on; text that
// cannot be read throws and ends the checking.
class Checker {
public:
    // The source is held by reference, so it must outlive the checker.
    Checker(const Matrix& source, Program program, Method method, Line along)
        : source_(source), n_(source.order()), program_(program), method_(method), along_(along) {}

    // An exception becomes the last problem in the list, and those found before it are kept.
    // std::out_of_range comes from the at() calls, for instance when a line names a minor "#9"
    // that was never drawn, so the checks can look things up without testing first.
    std::vector<std::string> run(std::string_view output) {
        try {
            const Printed printed = cut(output);
            checkNoMixedNumbers(printed.steps);
            const Worked worked = method_ == Method::rows     ? rows(printed.steps)
                                  : method_ == Method::sarrus ? sarrus(printed.steps)
                                                              : cofactors(printed.steps);
            compareResults(printed, worked);
        } catch (const Unreadable& e) {
            problem(std::string{"unreadable: "} + e.what());
        } catch (const std::out_of_range& e) {
            problem(std::string{"a reference to nothing: "} + e.what());
        }
        return problems_;
    }

private:
    void problem(std::string what) { problems_.push_back(std::move(what)); }

    // The matrix at lines[at], whole or in groups of columns; *end is the line after it.
    Matrix readMatrix(const std::vector<std::string>& lines, std::size_t at,
                      std::size_t* end = nullptr) const {
        // The grid is asked for as n by n. A bar belongs only to the [A | I] blocks of the row
        // method, so one here means that another kind of matrix was found. Grid rows count from 0
        // and Matrix from 1, hence the shifts below.
        const Grid grid = readGrid(lines, at, n_, n_);
        if (grid.bars != 0) throw Unreadable("a bar in a matrix: " + lines[at]);
        Matrix m{n_};
        for (int i = 1; i <= n_; ++i)
            for (int j = 1; j <= n_; ++j)
                m(i, j) =
                    grid.rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
        if (end != nullptr) *end = grid.end;
        return m;
    }

    // The search goes on one character after each hit, so overlapping hits would count too.
    static std::size_t occurrences(const std::string& text, const std::string& words) {
        std::size_t count = 0;
        for (std::size_t at = text.find(words); at != std::string::npos;
             at = text.find(words, at + 1))
            ++count;
        return count;
    }

    // A number, then one blank, then another: "5 1/2" reads as five and a half.
    void checkNoMixedNumbers(const std::vector<std::string>& steps) {
        // A digit, exactly one blank, then a digit with or without a minus. "5 1/2" is caught,
        // while "5  1/2" with two blanks and "5 - 1" with a blank after the sign are not. Columns
        // of a matrix therefore have to stand at least two blanks apart.
        static const std::regex oneBlank{R"([0-9] -?[0-9])"};
        for (const std::string& line : steps)
            if (std::regex_search(line, oneBlank)) problem("numbers one blank apart: " + line);
    }

    // The first line at or after `from` with the prefix. It throws instead of returning a marker,
    // so callers use the index directly, and checkInverseBlocks calls it once just to insist that
    // a sentence is there.
    static std::size_t find(const std::vector<std::string>& lines, std::size_t from,
                            std::string_view prefix) {
        for (std::size_t l = from; l < lines.size(); ++l)
            if (startsWith(lines[l], prefix)) return l;
        throw Unreadable("no line starting '" + std::string{prefix} + "'");
    }

    // The echo, the steps between it and "determ=", and the results.
    Printed cut(std::string_view output) {
        // The parts are looked for in printed order, each search starting from the part before it.
        // readMatrix moves echoEnd past the echo, however many groups of columns it was printed
        // in, and the steps begin there.
        const std::vector<std::string> lines = linesOf(output);
        const std::size_t echo = find(lines, 0, "Source matrix:") + 1;
        std::size_t echoEnd = echo;
        if (!sameMatrix(readMatrix(lines, echo, &echoEnd), source_))
            problem("the echo is not the source");
        const std::size_t result = find(lines, echo, "determ=");
        Printed printed{
            {lines.begin() + static_cast<long>(echoEnd), lines.begin() + static_cast<long>(result)},
            numberOf(lines[result].substr(7)),
            {},
            {}};
        // Blank lines at both ends are dropped so that steps[0] is the heading and the last step
        // is the last line. finishRows relies on this when it tests that nothing follows a column
        // without a pivot.
        while (!printed.steps.empty() && printed.steps.front().empty())
            printed.steps.erase(printed.steps.begin());
        while (!printed.steps.empty() && printed.steps.back().empty()) printed.steps.pop_back();
        // The test uses the printed determinant, not the true one. If 0 is printed for an
        // invertible matrix, both optionals stay empty and compareResults reports them as missing
        // as well as the wrong determinant.
        if (program_ == Program::kavrel && !exact::isZero(printed.determinant)) {
            printed.adjugate = readMatrix(lines, find(lines, result, "Determ*(Matrix ^ -1):") + 1);
            // The prefix has to stand at the start of the line, so this search does not stop at
            // "Determ*(Matrix ^ -1):", which holds nearly the same words further in.
            printed.inverse = readMatrix(lines, find(lines, result, "Matrix ^ -1:") + 1);
        }
        return printed;
    }

    // The printed results are measured against exact::solve, and the steps against the printed
    // results. A message thus tells whether the result is wrong or the working fails to lead to
    // it.
    void compareResults(const Printed& printed, const Worked& worked) {
        const exact::Solution solution = exact::solve(source_);
        if (printed.determinant != solution.determinant)
            problem("determ=" + exact::text(printed.determinant) + " but the determinant is " +
                    exact::text(solution.determinant));
        if (worked.determinant && *worked.determinant != printed.determinant)
            problem("the steps reach det = " + exact::text(*worked.determinant) +
                    " but determ=" + exact::text(printed.determinant) + " is printed");
        // The determ program prints no inverse, and a singular matrix has none, so there is
        // nothing more to compare.
        if (program_ == Program::determ || !solution.inverse) return;
        compareMatrix("the adjugate printed", printed.adjugate, solution.inverse->adjugate);
        compareMatrix("the inverse printed", printed.inverse, solution.inverse->inverse);
        // Both sides must be present: a printed matrix that is missing was reported just above,
        // and steps without an adjugate make no claim about it.
        if (worked.adjugate && printed.adjugate)
            compareMatrix("the steps' adjugate", worked.adjugate, *printed.adjugate);
        if (worked.inverse && printed.inverse)
            compareMatrix("the steps' inverse", worked.inverse, *printed.inverse);
    }

    void compareMatrix(const std::string& what, const std::optional<Matrix>& got,
                       const Matrix& expected) {
        // A missing matrix is a problem of its own, and returning here also keeps *got from being
        // read while empty.
        if (!got) return problem(what + " is missing");
        if (!sameMatrix(*got, expected))
            problem(what + " is" + texts(*got) + ", not" + texts(expected));
    }

    // ---- by cofactors ----

    Worked cofactors(const std::vector<std::string>& steps) {
        // Past the limit the working is a single sentence, perhaps broken over lines, which prose
        // joins again. The empty Worked leaves only the printed results to be checked.
        if (n_ > kCofactorStepsOrder) {
            if (!startsWith(prose(steps), "Steps by cofactors stop at order 7:"))
                problem("beyond order 7 the steps should be one note");
            return {};
        }
        const std::string line =
            std::string{along_.column ? "column " : "row "} + std::to_string(along_.index);
        if (steps.empty() || !startsWith(steps[0], "Determinant by cofactors along " + line + ","))
            throw Unreadable("no heading of the cofactor steps along " + line);
        std::string all;  // a note broken to fit the width reads whole
        // Indents are removed and lines joined with one blank, so a phrase split across two lines
        // is still found. For an empty line find_first_not_of gives npos, and min brings it down
        // to the size, since substr would throw beyond it.
        for (const std::string& line : steps)
            all += " " + line.substr(std::min(line.find_first_not_of(' '), line.size()));
        // The note must appear exactly when the order is above 4: its absence at order 5 is a
        // problem, and so is its presence at order 4.
        const bool noted = all.find("are shown with their values only") != std::string::npos;
        if (noted != (n_ > kFullExpansionOrder))
            problem(noted ? "a note of minors left out, but none is"
                          : "no note of minors left out");
        // One zero on the expanded line is enough to call for the note, and several zeros still
        // call for it only once.
        bool zeroTerm = false;
        for (int k = 1; k <= n_; ++k) zeroTerm = zeroTerm || isZeroTerm(k);
        const std::string zeroNote = "A term whose entry is 0 is 0 whatever its cofactor";
        const auto said = occurrences(all, zeroNote);
        if (said != (zeroTerm ? 1U : 0U))
            problem("the note of terms whose entry is 0 is said " + std::to_string(said) +
                    " times");
        // Folding comes first, as it replaces each drawn minor by a "#k" that statements can hold
        // on one line, with the matrix kept in folded_.matrices. All later checks of a "#k" look
        // it up there.
        folded_ = foldBands(steps);
        std::vector<Statement> statements = statementsOf(folded_.lines);
        // All cofactors are checked before the determinant, wherever they stand in the text,
        // because checkDeterminant takes their values from cofactors_.
        for (const Statement& s : statements)
            if (s.row > 0) checkCofactor(s);
        Worked worked;
        worked.determinant = checkDeterminant(statements);
        checkCompleteness();
        // The blocks are read from the steps as printed, not from the folded lines, since they are
        // whole matrices under headings of their own.
        if (program_ == Program::kavrel) checkInverseBlocks(steps, worked);
        return worked;
    }

    // Each line either starts a statement, adds sides to the last one, or continues its last side;
    // anything else is prose and is passed over. The two kinds of continuation are tried first and
    // need a statement with a side to attach to.
    std::vector<Statement> statementsOf(const std::vector<std::string>& lines) {
        static const std::regex head{R"(^  (det|C\((\d+),(\d+)\)) = (.*)$)"};
        static const std::regex more{R"(^ += (.*)$)"};
        static const std::regex goingOn{R"(^ +([-+] .*)$)"};
        static const std::regex timesGoingOn{R"(^ +(\*.*)$)"};
        std::vector<Statement> statements;
        std::smatch m;
        for (const std::string& line : lines) {
            // A product broken to fit the width goes on with its "*".
            if (std::regex_match(line, m, timesGoingOn) && !statements.empty() &&
                !statements.back().sides.empty()) {
                Statement more{};
                appendSides(more, m[1].str());
                auto& sides = statements.back().sides;
                // A continuing line may hold further "=" signs, so it is split like any other
                // text: its first piece completes the side left open, and the rest are new sides.
                // A product is joined without a blank, as in "2" and "*3 = 6", which give the
                // sides "2*3" and "6".
                sides.back() += more.sides.front();
                sides.insert(sides.end(), more.sides.begin() + 1, more.sides.end());
                continue;
            }
            // A sum broken to fit the width goes on with its next sign.
            if (std::regex_match(line, m, goingOn) && !statements.empty() &&
                !statements.back().sides.empty()) {
                Statement more{};
                appendSides(more, m[1].str());
                auto& sides = statements.back().sides;
                // A sum is joined with a blank to keep its sign apart. "2*3" followed by "+ 4*5 =
                // 26" gives the sides "2*3 + 4*5" and "26".
                sides.back() += " " + more.sides.front();
                sides.insert(sides.end(), more.sides.begin() + 1, more.sides.end());
                continue;
            }
            if (std::regex_match(line, m, head)) {
                // For "det" the two number groups do not take part in the match, so row and column
                // stay 0. Later checks use row > 0 to recognise a cofactor.
                Statement s{m[1],
                            m[2].matched ? std::stoi(m[2]) : 0,
                            m[3].matched ? std::stoi(m[3]) : 0,
                            {}};
                appendSides(s, m[4]);
                statements.push_back(std::move(s));
            } else if (std::regex_match(line, m, more) && !statements.empty()) {
                appendSides(statements.back(), m[1]);
            }
        }
        return statements;
    }

    // Splits at every "=" and trims the blanks. It adds at least one side, even for empty text,
    // where the side is empty. A side of blanks alone trims to nothing, because npos + 1 wraps to
    // 0 and the second erase starts at the beginning.
    static void appendSides(Statement& s, const std::string& text) {
        const auto trim = [](std::string side) {
            side.erase(0, side.find_first_not_of(' '));
            side.erase(side.find_last_not_of(' ') + 1);
            return side;
        };
        std::size_t start = 0;
        for (std::size_t eq; (eq = text.find('=', start)) != std::string::npos; start = eq + 1)
            s.sides.push_back(trim(text.substr(start, eq - start)));
        s.sides.push_back(trim(text.substr(start)));
    }

    // Every side of the statement has one value, which it returns.
    std::optional<Rational> chainValue(const Statement& s) { return chainValue(s, cofactors_); }
    // The first side sets the value and the others must equal it. For "2*3 + 1 = 7 = 8" the last
    // side is reported as 8, not 7. Nothing is returned after a disagreement, so no caller goes on
    // with a value that is in doubt.
    std::optional<Rational> chainValue(const Statement& s, const Cofactors& known) {
        std::optional<Rational> first;
        for (const std::string& side : s.sides) {
            const Rational v = valueOf(side, folded_, known);
            if (!first) {
                first = v;
            } else if (v != *first) {
                problem(s.label + ": '" + side + "' is " + exact::text(v) + ", not " +
                        exact::text(*first));
                return std::nullopt;
            }
        }
        return first;
    }

    // Checks how each side follows from the one before, then whether all have one value. The value
    // is stored only if the chain agrees; otherwise the cofactor counts as missing in
    // checkCompleteness too.
    void checkCofactor(const Statement& s) {
        const std::pair<int, int> at{s.row, s.column};
        if (cofactors_.count(at) != 0) problem(s.label + " is worked out twice");
        checkSignAndMinor(s);
        // Written as t + 1 < size because size - 1 would wrap around for an empty list of unsigned
        // size.
        for (std::size_t t = 0; t + 1 < s.sides.size(); ++t) {
            checkRules(s, s.sides[t], s.sides[t + 1]);
            checkExpansion(s, s.sides[t], s.sides[t + 1]);
        }
        if (const auto v = chainValue(s)) cofactors_[at] = *v;
    }

    // "C(i,j) = S#k": the minor M(i,j) with the sign (-1)^(i+j).
    void checkSignAndMinor(const Statement& s) {
        static const std::regex signedMinor{R"(^ *([+-])#(\d+) *$)"};
        std::smatch m;
        // Striking out the only row and column leaves an empty determinant, whose value is 1, so
        // there is no minor to draw and just one side to expect.
        if (n_ == 1) {
            if (s.sides.size() != 1 || valueOf(s.sides[0], folded_, cofactors_) != 1)
                problem(s.label + ": the cofactor of order 1 should be 1");
            return;
        }
        // An odd i + j means a minus: C(2,3) has 2 + 3 = 5 and must start with "-", C(3,3) with
        // "+".
        const bool expected = (s.row + s.column) % 2 == 1;
        if (n_ == 2) return checkOneEntryMinor(s, expected);
        if (!std::regex_match(s.sides[0], m, signedMinor))
            return problem(s.label + ": does not start with a signed minor");
        const bool negative = m[1] == "-";
        if (negative != expected) problem(s.label + ": wrong sign");
        // A number with no drawn matrix throws from at(), and run reports it as a reference to
        // nothing.
        const Matrix& minor = folded_.matrices.at(std::stoul(m[2]));
        if (!sameMatrix(minor, struckOut(source_, s.row, s.column)))
            problem(s.label + ": the minor is" + texts(minor));
    }

    // "C(2,1) = -(-5)": a minor of one entry is its value; between bars it
    // would read as an absolute value.
    void checkOneEntryMinor(const Statement& s, bool negative) {
        // A "#" here would mean the entry was drawn between bars. For C(2,1) = -(-5) the first
        // character is the sign, and the rest, "(-5)", must equal the entry left by striking out
        // row 2 and column 1, which is a(1,2).
        const std::string& side = s.sides[0];
        if (side.find('#') != std::string::npos)
            return problem(s.label + ": a 1x1 minor between bars");
        if (side.size() < 2 || side[0] != (negative ? '-' : '+'))
            return problem(s.label + ": wrong sign");
        if (factorValue(side.substr(1)) != struckOut(source_, s.row, s.column)(1, 1))
            problem(s.label + ": the minor is not the entry left");
    }

    // Each 2x2 minor of `side` worked out in `next` as a*d - b*c of its entries.
    void checkRules(const Statement& s, const std::string& side, const std::string& next) {
        // The 2x2 minors of one side and the bracketed rules of the next are gathered left to
        // right and matched by position, so the order of terms must be kept between the sides. A
        // factor may stand bare only if it is a whole number without a sign; negatives and
        // fractions need brackets.
        static const std::regex ref{R"(#(\d+))"};
        static const std::string f = R"((\d+|\(-?\d+(?:/\d+)?\)))";
        static const std::regex rule{"\\(" + f + "\\*" + f + " - " + f + "\\*" + f + "\\)"};
        std::vector<const Matrix*> twos;
        for (std::sregex_iterator i{side.begin(), side.end(), ref}, end; i != end; ++i) {
            const Matrix& m = folded_.matrices.at(std::stoul((*i)[1]));
            if (m.order() == 2) twos.push_back(&m);
        }
        if (twos.empty()) return;
        std::vector<std::smatch> rules;
        for (std::sregex_iterator i{next.begin(), next.end(), rule}, end; i != end; ++i)
            rules.push_back(*i);
        // The counts must agree before the loop below, which uses one index for both lists.
        if (rules.size() != twos.size())
            return problem(s.label + ": 2x2 minors without their a*d - b*c in '" + next + "'");
        for (std::size_t k = 0; k < twos.size(); ++k) {
            const Matrix& m = *twos[k];
            // For the minor 1 2 / 3 4 the text "(1*4 - 2*3)" gives 1, 4, 2, 3, compared in turn
            // with the two entries of the main diagonal and then the two of the other. The same
            // product with its factors swapped is not accepted.
            const Rational got[] = {factorValue(rules[k][1]), factorValue(rules[k][2]),
                                    factorValue(rules[k][3]), factorValue(rules[k][4])};
            if (got[0] != m(1, 1) || got[1] != m(2, 2) || got[2] != m(1, 2) || got[3] != m(2, 1))
                problem(s.label + ": '" + rules[k].str() + "' is not a*d - b*c of" + texts(m));
        }
    }

    // "S#k" of order 3 or more followed by its expansion along the first row.
    void checkExpansion(const Statement& s, const std::string& side, const std::string& next) {
        // Only a side that is nothing but one signed minor is looked at here. Minors of order 2 go
        // to checkRules instead, and other sides are judged by their value in chainValue.
        static const std::regex signedMinor{R"(^ *([+-])#(\d+) *$)"};
        std::smatch m;
        if (!std::regex_match(side, m, signedMinor)) return;
        const Matrix& minor = folded_.matrices.at(std::stoul(m[2]));
        if (minor.order() < 3) return;
        // A next side without any "#" gives the value at once. That is allowed above order 4,
        // where the note says so, but not below it.
        if (next.find('#') == std::string::npos) {
            if (n_ <= kFullExpansionOrder) problem(s.label + ": a minor not worked out");
            return;
        }
        // The minor's own sign has to stay in front of a bracket around the whole expansion;
        // without the bracket it would apply to the first term only.
        const std::string open = m[1].str() + "(";
        if (!startsWith(next, open) || next.find_last_of(')') == std::string::npos)
            return problem(s.label + ": the expansion does not keep the sign");
        // The text is cut at the last ")" because factors such as "(-3)" bring brackets of their
        // own. "-(2*#4 - 1*#5 + 3*#6)" leaves "2*#4 - 1*#5 + 3*#6".
        const std::string inner = next.substr(open.size(), next.find_last_of(')') - open.size());
        const auto terms = termsOf(inner);
        if (terms.size() != static_cast<std::size_t>(minor.order()))
            return problem(s.label + ": the expansion has " + std::to_string(terms.size()) +
                           " terms");
        for (int j = 1; j <= minor.order(); ++j) checkTerm(s, minor, j, terms[j - 1]);
    }

    // The sign in front of a term comes from its column alone, minus for even j, and the entry
    // keeps its own sign in brackets. With -3 in column 2 the term reads "- (-3)*#5", so
    // term.negative is true whatever the entry is.
    void checkTerm(const Statement& s, const Matrix& minor, int j, const SignedTerm& term) {
        const auto factors = factorsOf(term.text);
        const std::string place = s.label + ", term " + std::to_string(j) + ": ";
        if (term.negative != (j % 2 == 0)) problem(place + "wrong sign");
        if (factors.size() != 2 || factors[1].empty() || factors[1][0] != '#')
            return problem(place + "not entry*minor");
        if (factorValue(factors[0]) != minor(1, j)) problem(place + "not the entry of row 1");
        const Matrix& sub = folded_.matrices.at(std::stoul(factors[1].substr(1)));
        if (!sameMatrix(sub, struckOut(minor, 1, j))) problem(place + "the wrong minor");
    }

    // "det = a(1,1)*C(1,1) + ..." and "det = a(1,1)*value + ... = det".
    std::optional<Rational> checkDeterminant(const std::vector<Statement>& statements) {
        std::optional<Rational> det;
        int seen = 0;
        // A term whose entry is 0 is 0 whatever its cofactor, left unknown.
        Cofactors known = cofactors_;
        // emplace leaves a cofactor already worked out untouched and fills in only the unknown
        // ones. The 0 is a placeholder that lets valueOf read the name; multiplied by an entry of
        // 0, it cannot change the sum.
        for (int k = 1; k <= n_; ++k)
            if (isZeroTerm(k)) known.emplace(onLine(k), Rational{0});
        for (const Statement& s : statements) {
            if (s.label != "det") {
                // Until det has been written twice, the cofactors worked out are those for the
                // determinant, and one whose entry is 0 is not needed. After that the kavrel
                // program works out the rest for the adjugate, so they are accepted.
                if (s.row > 0 && seen < 2 && isZeroTerm(s.row, s.column))
                    problem(s.label + " is worked out for the determinant, though its entry is 0");
                continue;
            }
            // Counted before the chain is tested, so a det line with a disagreement still counts
            // as written, and the next one is still taken as the line of values.
            ++seen;
            const auto v = chainValue(s, known);
            if (!v) continue;
            if (det && *det != *v)
                problem("det is " + exact::text(*det) + " and " + exact::text(*v));
            det = v;
            if (n_ > 1) checkDeterminantTerms(s.sides[0], seen == 1);
        }
        if (n_ == 1 && det && *det != source_(1, 1)) problem("det of order 1 is not the entry");
        // At order 1 there are no cofactors to name, so det is written once; otherwise once with
        // names and once with values.
        if (seen != (n_ == 1 ? 1 : 2)) problem("det written " + std::to_string(seen) + " times");
        return det;
    }

    // Whether the entry at place k of the expanded line, or at (i, j) on it, is 0.
    [[nodiscard]] bool isZeroTerm(int k) const {
        // At order 1 the only entry is the determinant itself and not a factor of a term, so it
        // never counts as a zero term.
        const auto [i, j] = onLine(k);
        return n_ > 1 && exact::isZero(source_(i, j));
    }
    [[nodiscard]] bool isZeroTerm(int i, int j) const {
        return (along_.column ? j : i) == along_.index && isZeroTerm(along_.column ? i : j);
    }

    // Place k of the line the expansion follows.
    [[nodiscard]] std::pair<int, int> onLine(int k) const {
        return along_.column ? std::pair<int, int>{k, along_.index}
                             : std::pair<int, int>{along_.index, k};
    }

    // The signs (-1)^(i+j) are already inside the cofactors, so every term has to be added. For a
    // row 2 0 5 with cofactors 4 and -1 at its ends, the first line is "2*C(1,1) + 0*C(1,2) +
    // 5*C(1,3)" and the second "2*4 + 0*C(1,2) + 5*(-1)", which is 3.
    void checkDeterminantTerms(const std::string& side, bool byName) {
        const auto terms = termsOf(side);
        if (terms.size() != static_cast<std::size_t>(n_))
            return problem("det: not a term per entry of the line in '" + side + "'");
        for (int k = 1; k <= n_; ++k) {
            const auto& term = terms[static_cast<std::size_t>(k - 1)];
            const auto factors = factorsOf(term.text);
            const auto [i, j] = onLine(k);
            // The opening "(" is left off so that the same text completes both "C(" and the "a("
            // of the message.
            const std::string place = std::to_string(i) + "," + std::to_string(j) + ")";
            const std::string name = "C(" + place;
            if (term.negative || factors.size() != 2 || factorValue(factors[0]) != source_(i, j)) {
                problem("det: term " + std::to_string(k) + " is not a(" + place + "*" + name +
                        ": '" + term.text + "'");
                continue;
            }
            // A term with a zero entry keeps the cofactor's name even in the line of values, as no
            // value was worked out for it. Elsewhere the value must be the one recorded, and a
            // cofactor that was never recorded counts as a problem.
            const auto known = cofactors_.find({i, j});
            if (byName || isZeroTerm(k)
                    ? factors[1] != name
                    : known == cofactors_.end() || factorValue(factors[1]) != known->second)
                problem("det: term " + std::to_string(k) + " does not use " + name);
        }
    }

    void checkCompleteness() {
        // kavrel works every cofactor out, for the adjugate of a singular
        // matrix too; determ those of the line whose entry is not 0.
        const bool all = program_ == Program::kavrel;
        for (int i = 1; i <= n_; ++i) {
            for (int j = 1; j <= n_; ++j) {
                const bool inLine = (along_.column ? j : i) == along_.index;
                // At order 1 only the kavrel program has to show C(1,1); determ gives the entry
                // directly as det.
                const bool needed = n_ > 1 ? ((inLine && !isZeroTerm(i, j)) || all) : all;
                if (needed && cofactors_.count({i, j}) == 0)
                    problem("C(" + std::to_string(i) + "," + std::to_string(j) + ") is missing");
            }
        }
    }

    // The cofactor matrix, its transpose and that over det, as printed.
    void checkInverseBlocks(const std::vector<std::string>& steps, Worked& worked) {
        // Without a determinant from the steps there is nothing to divide by, and the reason has
        // been reported already.
        if (!worked.determinant) return;
        // Each block is checked against the one before it: this matrix against the cofactor lines,
        // the adjugate against this matrix as printed, the inverse against the adjugate as
        // printed. A slip is then reported where it happens and not again in every later block.
        const Matrix c = readMatrix(steps, headingEnd(steps, find(steps, 0, "Cofactor matrix")));
        Matrix fromLines{n_}, transpose{n_}, over{n_};
        for (int i = 1; i <= n_; ++i) {
            for (int j = 1; j <= n_; ++j) {
                // A missing cofactor was reported by checkCompleteness; the 0 only lets the
                // comparison go on.
                fromLines(i, j) = cofactors_.count({i, j}) ? cofactors_.at({i, j}) : Rational{0};
                transpose(i, j) = c(j, i);
            }
        }
        compareMatrix("the cofactor matrix", c, fromLines);
        std::optional<Matrix> adjugate =
            readMatrix(steps, headingEnd(steps, find(steps, 0, "Adjugate")));
        compareMatrix("the adjugate", adjugate, transpose);
        if (exact::isZero(*worked.determinant)) {
            // Called for its exception: a singular matrix must have this sentence in place of an
            // inverse. worked.adjugate stays empty, as no adjugate is printed among the results
            // either.
            find(steps, 0, "  The determinant is 0: the matrix has");
            return;
        }
        worked.adjugate = std::move(adjugate);
        const std::size_t at = find(steps, 0, "Inverse, ");  // its heading broken to the width
        const std::size_t end = headingEnd(steps, at);
        std::string heading;
        for (std::size_t l = at; l < end; ++l) heading += (l == at ? "" : " ") + steps[l];
        const std::size_t equals = heading.find("= ") + 2;
        // The divisor is what stands between "= " and the closing ":", so a joined heading that
        // ends in "= -2:" gives "-2".
        const std::string divisor = heading.substr(equals, heading.size() - equals - 1);
        if (numberOf(divisor) != *worked.determinant) problem("the inverse divides by " + divisor);
        for (int i = 1; i <= n_; ++i)
            for (int j = 1; j <= n_; ++j)
                over(i, j) = (*worked.adjugate)(i, j) / *worked.determinant;
        worked.inverse = readMatrix(steps, end);
        compareMatrix("the inverse", worked.inverse, over);
    }

    // The line after a heading that may be broken over lines: after the
    // first line that ends in ':'.
    static std::size_t headingEnd(const std::vector<std::string>& lines, std::size_t at) {
        while (at < lines.size() && (lines[at].empty() || lines[at].back() != ':')) ++at;
        // A heading that never ends would otherwise send the caller past the last line.
        if (at >= lines.size()) throw Unreadable("a heading without its ':'");
        return at + 1;
    }

    // A note of one sentence, perhaps broken over lines, as one line; a
    // line that is not prose (a number starts it) makes it no note.
    static std::string prose(const std::vector<std::string>& lines) {
        std::string all;
        for (const std::string& line : lines) {
            // The cast is needed because isdigit is undefined for a negative char. An empty result
            // never starts with the expected words, so callers treat text that is no note as a
            // missing note without a separate test.
            if (line.empty() || std::isdigit(static_cast<unsigned char>(line.front())) != 0)
                return {};
            all += (all.empty() ? "" : " ") + line;
        }
        return all;
    }

    // The words of a sentence going on after its first line, two blanks in.
    static const std::regex& proseGoingOn() {
        // The small letter tells a continued sentence from "  Column 1: ...", which has the same
        // indent but starts with a capital.
        static const std::regex line{R"(^  [a-z].*$)"};
        return line;
    }

    // ---- by rows ----

    struct Replay {
        // The matrix as the steps have left it so far, [A | I] or A alone. The flags below end the
        // loop in rows: singular for a column without a pivot, reachedDeterminant for the first
        // line that is not a column.
        exact::Block current;
        int swaps = 0;
        // As printed and in column order, taken before the row is scaled, so that their product
        // with the sign of the swaps is the determinant.
        std::vector<Rational> pivots;
        bool singular = false;
        bool reachedDeterminant = false;
    };

    bool gaussJordan() const { return program_ == Program::kavrel; }

    // The block at steps[at], whole or in groups of columns; *end is the line after it.
    exact::Block readBlock(const std::vector<std::string>& steps, std::size_t at,
                           std::size_t* end = nullptr) const {
        // The kavrel program reduces [A | I], twice as wide and with one bar; determ reduces A
        // alone, without a bar.
        const int width = gaussJordan() ? 2 * n_ : n_;
        const Grid grid = readGrid(steps, at, n_, width);
        if (grid.bars != (gaussJordan() ? 1 : 0))
            throw Unreadable("the bars of the matrix at: " + steps.at(at));
        exact::Block b{n_, width};
        for (int i = 1; i <= n_; ++i)
            for (int j = 1; j <= width; ++j)
                b(i, j) =
                    grid.rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
        if (end != nullptr) *end = grid.end;
        return b;
    }

    static bool sameBlock(const exact::Block& a, const exact::Block& b) {
        // Compares by a's size only, since both blocks were built with n_ rows and the width of
        // the same program.
        for (int i = 1; i <= a.rows(); ++i)
            for (int j = 1; j <= a.columns(); ++j)
                if (a(i, j) != b(i, j)) return false;
        return true;
    }

    static bool isBlockRow(const std::string& line) {
        // Matrix rows and row operations share an indent of four blanks, and the "R" is what tells
        // them apart.
        return startsWith(line, "    ") && !startsWith(line, "    R");
    }

    Worked rows(const std::vector<std::string>& steps) {
        if (n_ > kRowStepsOrder) {
            if (!startsWith(prose(steps), "Steps by rows are shown up to"))
                problem("beyond order 12 the steps should be one note");
            return {};
        }
        // With no steps at all, `at` is 0, the joined heading is empty, and the comparison below
        // throws as for a wrong heading.
        std::size_t at = steps.empty() ? 0 : headingEnd(steps, 0);
        if (prose({steps.begin(), steps.begin() + static_cast<long>(at)}) !=
            (gaussJordan() ? "Gauss-Jordan elimination on [A | I]:"
                           : "Determinant by reduction to upper triangular form:"))
            throw Unreadable("no heading of the row steps");
        const bool lastBlockOnly = n_ > kRowBlocksOrder;
        // steps.at(at++) is evaluated only when the note is due, so at smaller orders the position
        // does not move.
        if (lastBlockOnly && !startsWith(steps.at(at++), "  The matrix is shown after the last"))
            problem("no note that the matrices are left out");
        while (lastBlockOnly && at < steps.size() && std::regex_match(steps[at], proseGoingOn()))
            ++at;
        Replay replay{startBlock(steps, at), 0, {}, false, false};
        // k is the column that must come next, so a column left out or repeated is found by its
        // number. column returns the line after what it used.
        for (int k = 1; at < steps.size() && !replay.singular && !replay.reachedDeterminant; ++k)
            at = column(steps, at, k, replay, lastBlockOnly);
        return finishRows(steps, at, replay);
    }

    exact::Block startBlock(const std::vector<std::string>& steps, std::size_t& at) {
        exact::Block start{n_, gaussJordan() ? 2 * n_ : n_};
        for (int i = 1; i <= n_; ++i) {
            for (int j = 1; j <= n_; ++j) start(i, j) = source_(i, j);
            if (gaussJordan()) start(i, n_ + i) = 1;
        }
        // The triangular form prints no starting matrix; its replay begins from the source itself.
        if (!gaussJordan()) return start;
        const exact::Block printed = readBlock(steps, at, &at);
        if (!sameBlock(printed, start)) problem("[A | I] is not the source beside I");
        // The printed block is used even if it is wrong, so that one misprint does not make every
        // later operation look wrong.
        return printed;
    }

    // One "Column k:" line, its operations replayed, and the matrix after them.
    std::size_t column(const std::vector<std::string>& steps, std::size_t at, int k, Replay& replay,
                       bool lastBlockOnly) {
        static const std::regex pivotLine{R"(^  Column (\d+): pivot (\S+) in row (\d+)$)"};
        static const std::regex noPivot{R"(^  Column (\d+): no pivot, .*$)"};
        std::smatch m;
        std::string line = steps.at(at);
        if (!startsWith(line, "  Column ")) {  // the sentences before det
            replay.reachedDeterminant = true;
            return at;
        }
        if (k > n_) throw Unreadable("more columns than the order: " + line);
        // The loop below runs upwards from the last row, so the last assignment is the topmost
        // non-zero entry from row k on. With 0, 3, 5 in column 1 it sets row 3, then row 2, and
        // ends with 2. Left empty, it means there is no pivot.
        std::optional<int> expectedRow;
        for (int i = n_; i >= k; --i)
            if (!exact::isZero(replay.current(i, k))) expectedRow = i;
        if (std::regex_match(line, m, noPivot)) {
            if (std::stoi(m[1]) != k || expectedRow)
                problem("column " + std::to_string(k) + " has a pivot");
            replay.singular = true;
            // The sentence goes on in lines indented by exactly two blanks; rows of a matrix are
            // indented further and end it.
            std::string said = line;
            for (++at;
                 at < steps.size() && startsWith(steps[at], "  ") && !startsWith(steps[at], "   ");
                 ++at)
                said += " " + steps[at].substr(2);
            if (said.find("det = 0") == std::string::npos)
                problem("the column without a pivot does not say det = 0: " + said);
            return readBlockIfAny(steps, at, replay);
        }
        // A pivot line broken to fit the width goes on two blanks in.
        while (!std::regex_match(line, m, pivotLine) && at + 1 < steps.size() &&
               startsWith(steps[at + 1], "  ") && steps[at + 1].size() > 2 &&
               steps[at + 1][2] != ' ')
            line += " " + steps[++at].substr(2);
        if (!std::regex_match(line, m, pivotLine) || std::stoi(m[1]) != k)
            throw Unreadable("not column " + std::to_string(k) + ": " + line);
        const int row = std::stoi(m[3]);
        if (!expectedRow || row != *expectedRow)
            problem("column " + std::to_string(k) + ": the pivot is not the first non-zero entry");
        else if (numberOf(m[2].str()) != replay.current(row, k))
            problem("column " + std::to_string(k) + ": the pivot is not the entry");
        // Recorded even when it does not match the entry, so that checkPivotProduct compares det
        // with the pivots the reader was shown.
        replay.pivots.push_back(numberOf(m[2].str()));
        std::size_t next = at + 1;
        int operations = 0;
        for (; next < steps.size() && startsWith(steps[next], "    R"); ++operations) {
            // An operation broken to fit the width goes on further in.
            std::string op = steps[next++];
            // A continuation is indented by at least five blanks and an operation by four. "    R2
            // <- R2 - (1/2)" is not yet an operation; with "*R1" from the next line it is.
            while (!isOperation(op) && next < steps.size() && startsWith(steps[next], "     ")) {
                const std::string& line = steps[next++];
                const std::string more = line.substr(line.find_first_not_of(' '));
                op += (more.front() == '*' ? "" : " ") + more;
            }
            apply(op, k, replay);
        }
        // This has to come before the printed matrix is read, because readBlockIfAny replaces the
        // replayed block by the printed one.
        checkCleared(k, replay);
        const std::size_t after = readBlockIfAny(steps, next, replay);
        // readBlockIfAny leaves the position alone when no matrix follows, so a changed position
        // means one was shown. A column without operations needs none, as nothing has changed.
        const bool shown = after != next;
        if (!lastBlockOnly && operations > 0 && !shown)
            problem("column " + std::to_string(k) + ": no matrix after its operations");
        if (lastBlockOnly && k == n_ && !shown) problem("no matrix after the last column");
        return after;
    }

    // The printed matrix, compared with the replay, which goes on from it.
    std::size_t readBlockIfAny(const std::vector<std::string>& steps, std::size_t at,
                               Replay& replay) {
        if (at >= steps.size() || !isBlockRow(steps[at])) return at;
        std::size_t end = at;
        const exact::Block printed = readBlock(steps, at, &end);
        if (!sameBlock(printed, replay.current))
            problem("the matrix printed at line " + std::to_string(at + 1) +
                    " is not what the operations before it give");
        // From here the replay follows the print, so a wrong matrix is reported once and later
        // steps are judged by what the reader sees.
        replay.current = printed;
        return end;
    }

    // The three forms of a row operation, each a whole line.
    struct OperationForms {
        std::regex swap{R"(^    R(\d+) <-> R(\d+)$)"};
        std::regex scale{R"(^    R(\d+) <- (\S+)\*R(\d+)$)"};
        // The multiplier may be left out: in "R2 <- R2 - R1" the fourth group does not match, and
        // apply takes it as 1.
        std::regex subtract{R"(^    R(\d+) <- R(\d+) ([+-]) (?:(\S+)\*)?R(\d+)$)"};
    };
    static const OperationForms& operationForms() {
        // Built on first use and then shared, since compiling the expressions for every line would
        // be costly.
        static const OperationForms forms;
        return forms;
    }

    static bool isOperation(const std::string& line) {
        const OperationForms& f = operationForms();
        return std::regex_match(line, f.swap) || std::regex_match(line, f.scale) ||
               std::regex_match(line, f.subtract);
    }

    // Carries out the operation as written even when it reports a problem with it, so that the
    // next printed matrix is compared with what the text really says.
    void apply(const std::string& line, int k, Replay& replay) {
        const auto& [swap, scale, subtract] = operationForms();
        exact::Block& b = replay.current;
        std::smatch m;
        if (std::regex_match(line, m, swap)) {
            const int i = std::stoi(m[1]), r = std::stoi(m[2]);
            if (i != k)
                problem("a swap that does not bring the pivot into row " + std::to_string(k));
            b.swapRows(i, r);
            // Each swap changes the sign of the determinant; checkPivotProduct expects this count
            // as the power of -1.
            ++replay.swaps;
        } else if (std::regex_match(line, m, scale) && m[1] == m[3]) {
            // In the triangular form the determinant is read off the diagonal, which scaling would
            // change. Gauss-Jordan may scale because its pivots were recorded beforehand.
            if (!gaussJordan()) problem("a row scaled in the triangular form: " + line);
            const int i = std::stoi(m[1]);
            const Rational f = factorValue(m[2]);
            for (int j = 1; j <= b.columns(); ++j) b(i, j) *= f;
        } else if (std::regex_match(line, m, subtract) && m[1] == m[2]) {
            const int i = std::stoi(m[1]), r = std::stoi(m[5]);
            if (r != k) problem("a multiple of a row that is not the pivot row: " + line);
            const Rational amount = m[4].matched ? factorValue(m[4]) : Rational{1};
            // f is the amount to subtract, so a "+" turns its sign: "R3 <- R3 + 2*R1" gives f =
            // -2, and subtracting -2 times row 1 adds it twice. The loop covers the full width, so
            // the right half changes along with A.
            const Rational f = m[3] == "-" ? amount : Rational{-amount};
            for (int j = 1; j <= b.columns(); ++j) b(i, j) -= f * b(r, j);
        } else {
            throw Unreadable("not a row operation: " + line);
        }
    }

    // Gauss-Jordan leaves column k of I; the triangular form zeros below the pivot.
    void checkCleared(int k, const Replay& replay) {
        // Gauss-Jordan must leave 1 in row k and 0 in every other row. In the triangular form the
        // rows above and the pivot itself keep their values, so only the rows from k + 1 down are
        // looked at.
        for (int i = gaussJordan() ? 1 : k + 1; i <= n_; ++i) {
            const Rational expected = gaussJordan() && i == k ? 1 : 0;
            if (replay.current(i, k) != expected)
                problem("column " + std::to_string(k) + " is not cleared in row " +
                        std::to_string(i));
        }
    }

    // "det = (-1)^s * p1*p2*... = d" and the inverse in the right half.
    Worked finishRows(const std::vector<std::string>& steps, std::size_t at, Replay& replay) {
        Worked worked;
        if (replay.singular) {
            // The determinant is settled at 0 as soon as a column has no pivot, so nothing but
            // that column's matrix may follow.
            if (at != steps.size()) problem("steps go on after the column without a pivot");
            worked.determinant = Rational{0};
            return worked;
        }
        while (at < steps.size() && !startsWith(steps[at], "  det = ")) ++at;
        if (at >= steps.size()) throw Unreadable("no det line after the columns");
        if (replay.pivots.size() != static_cast<std::size_t>(n_))
            problem("the det line comes after " + std::to_string(replay.pivots.size()) +
                    " columns");
        // Broken to fit the width, the product goes on with '*', the chain with '='.
        std::string det = steps[at].substr(8);
        // Lines are joined while they are indented and begin with "*" or "="; a blank line, an
        // unindented one or any other beginning ends the det statement.
        for (++at; at < steps.size(); ++at) {
            const std::size_t first = steps[at].find_first_not_of(' ');
            if (first == 0 || first == std::string::npos ||
                (steps[at][first] != '*' && steps[at][first] != '='))
                break;
            det += (steps[at][first] == '=' ? " " : "") + steps[at].substr(first);
        }
        Statement s{"det", 0, 0, {}};
        appendSides(s, det);
        worked.determinant = chainValue(s);
        checkPivotProduct(s.sides[0], replay);
        if (gaussJordan()) {
            // After a full Gauss-Jordan reduction the right half is the inverse, and the adjugate
            // is the determinant times it. For the matrix 2 of order 1 the right half is 1/2 and
            // the adjugate 2 * 1/2 = 1.
            Matrix inverse{n_}, adjugate{n_};
            for (int i = 1; i <= n_; ++i) {
                for (int j = 1; j <= n_; ++j) {
                    inverse(i, j) = replay.current(i, n_ + j);
                    if (worked.determinant) adjugate(i, j) = *worked.determinant * inverse(i, j);
                }
            }
            worked.inverse = std::move(inverse);
            worked.adjugate = std::move(adjugate);
        }
        return worked;
    }

    // The factors are compared one by one with the pivots, not just by their product. With one
    // swap and pivots 3 and -2 the side must read "(-1)^1 * 3*(-2)"; another product equal to 6 is
    // refused.
    void checkPivotProduct(std::string side, const Replay& replay) {
        const std::string prefix = "(-1)^" + std::to_string(replay.swaps) + " * ";
        if (replay.swaps > 0) {
            if (!startsWith(side, prefix))
                return problem("det does not count the " + std::to_string(replay.swaps) + " swaps");
            side = side.substr(prefix.size());
        } else if (startsWith(side, "(-1)^")) {
            problem("det counts swaps that were not made");
            // Cut after the "*" and its blank, so that the pivots can still be compared.
            side = side.substr(side.find('*') + 2);
        }
        const auto factors = factorsOf(side);
        bool same = factors.size() == replay.pivots.size();
        for (std::size_t i = 0; same && i < factors.size(); ++i)
            same = factorValue(factors[i]) == replay.pivots[i];
        if (!same) problem("det is not the product of the pivots: '" + side + "'");
    }

    // ---- by Sarrus's rule ----

    Worked sarrus(const std::vector<std::string>& steps) {
        // For other orders the output says the rule does not apply and goes on by cofactors. The
        // lines before that heading are skipped and the rest is checked as if cofactors had been
        // asked for.
        if (n_ != 3) {
            if (steps.empty() || !startsWith(steps[0], "Sarrus's rule is for 3x3"))
                throw Unreadable("no line that Sarrus's rule is for 3x3 only");
            std::size_t at = 1;
            while (at < steps.size() && !startsWith(steps[at], "Determinant by") &&
                   !startsWith(steps[at], "Steps by"))
                ++at;
            return cofactors({steps.begin() + static_cast<long>(at), steps.end()});
        }
        if (steps.empty() || !startsWith(steps[0], "Determinant by Sarrus's rule"))
            throw Unreadable("no heading of Sarrus's rule");
        const std::size_t drawnAt = headingEnd(steps, 0);
        // Three rows of five: the matrix with columns 1 and 2 repeated on the right. (j - 1) % 3 +
        // 1 turns the drawn columns 4 and 5 back into 1 and 2.
        const Grid drawn = readGrid(steps, drawnAt, 3, 5);
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 5; ++j)
                if (drawn.rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] !=
                    source_(i, (j - 1) % 3 + 1))
                    problem("the drawing is not the matrix with its first two columns again");
        // Folding starts after the drawing, so only the lines that follow it are searched for
        // statements and minors.
        folded_ = foldBands({steps.begin() + static_cast<long>(drawn.end), steps.end()});
        const std::vector<Statement> statements = statementsOf(folded_.lines);
        Worked worked;
        if (statements.empty() || statements[0].label != "det")
            throw Unreadable("no det line of Sarrus's rule");
        worked.determinant = chainValue(statements[0]);
        checkDiagonals(statements[0].sides[0]);
        // The determinant came from the six products, so there is no expansion along a line to
        // check; the cofactors are still needed, all nine of them, for the adjugate.
        if (program_ == Program::kavrel) {
            for (const Statement& st : statements)
                if (st.row > 0) checkCofactor(st);
            checkCompleteness();
            checkInverseBlocks(steps, worked);
        }
        return worked;
    }

    // The six products, each a diagonal's once: down to the right added, up subtracted.
    void checkDiagonals(const std::string& side) {
        const auto terms = termsOf(side);
        if (terms.size() != 6) return problem("Sarrus's rule: not six products in '" + side + "'");
        // Marks the diagonals already used, so two equal terms cannot both be matched to one
        // diagonal. Six terms that all find a place therefore cover all six diagonals.
        std::vector<bool> seen(6, false);
        for (const SignedTerm& term : terms) {
            const auto factors = factorsOf(term.text);
            bool found = false;
            for (int d = 0; d < 6 && !found && factors.size() == 3; ++d) {
                const bool up = d >= 3;
                bool same = !seen[static_cast<std::size_t>(d)] && term.negative == up;
                for (int i = 1; i <= 3 && same; ++i) {
                    // The column for row i on diagonal d, wrapping round after 3. d = 1 runs down
                    // through columns 2, 3, 1, giving a(1,2)*a(2,3)*a(3,1); d = 3 runs up through
                    // 3, 2, 1, giving a(1,3)*a(2,2)*a(3,1), which is subtracted. The factors must
                    // be printed in the order of the rows.
                    const int j = (d % 3 + (up ? 3 - i : i - 1)) % 3 + 1;
                    same = factorValue(factors[static_cast<std::size_t>(i - 1)]) == source_(i, j);
                }
                if (same) seen[static_cast<std::size_t>(d)] = found = true;
            }
            if (!found) problem("Sarrus's rule: '" + term.text + "' is not a diagonal's product");
        }
    }

    const Matrix& source_;
    int n_;
    Program program_;
    Method method_;
    Line along_;
    std::vector<std::string> problems_;
    // Set by cofactors or sarrus before any "#k" is looked up; the row method draws no minors and
    // leaves it as it was made.
    Folded folded_;
    // Keyed by row and column, and filled by checkCofactor with values whose chains agreed.
    Cofactors cofactors_;
};

}  // namespace

// Each call makes a checker of its own, so no state passes from one output to the next. An empty
// list means that nothing was found wrong.
std::vector<std::string> problemsIn(std::string_view output, const exact::Matrix& source,
                                    Program program, Method method, Line along) {
    return Checker{source, program, method, along}.run(output);
}

}  // namespace steps_check
