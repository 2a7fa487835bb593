// Checking printed steps: the working by cofactors and by rows redone from the text alone.
#include "tests/steps/checker.hpp"

#include <algorithm>
#include <optional>
#include <regex>

#include "exact/steps.hpp"  // only its Block, a plain rectangle of numbers
#include "tests/steps/printed_text.hpp"

namespace steps_check {
namespace {

using exact::Matrix;
using exact::Rational;

constexpr int kCofactorStepsOrder = 7;
constexpr int kFullExpansionOrder = 4;
constexpr int kRowBlocksOrder = 8;
constexpr int kRowStepsOrder = 12;

bool sameMatrix(const Matrix& a, const Matrix& b) {
    if (a.order() != b.order()) return false;
    for (int i = 1; i <= a.order(); ++i) {
        for (int j = 1; j <= a.order(); ++j)
            if (a(i, j) != b(i, j)) return false;
    }
    return true;
}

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
    if (f.size() >= 2 && f.front() == '(' && f.back() == ')') f = f.substr(1, f.size() - 2);
    return numberOf(f);
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The printed output cut into its parts.
struct Printed {
    std::vector<std::string> steps;
    Rational determinant;
    std::optional<Matrix> adjugate;
    std::optional<Matrix> inverse;
};

// What the working arrives at.
struct Worked {
    std::optional<Rational> determinant;
    std::optional<Matrix> adjugate;
    std::optional<Matrix> inverse;
};

// One "label = a = b = ..." with its continuation lines.
struct Statement {
    std::string label;
    int row = 0, column = 0;  // for C(i,j)
    std::vector<std::string> sides;
};

class Checker {
public:
    Checker(const Matrix& source, Program program, Method method)
        : source_(source), n_(source.order()), program_(program), method_(method) {}

    std::vector<std::string> run(std::string_view output) {
        try {
            const Printed printed = cut(output);
            const Worked worked =
                method_ == Method::cofactors ? cofactors(printed.steps) : rows(printed.steps);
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

    Matrix readMatrix(const std::vector<std::string>& lines, std::size_t at) const {
        Matrix m{n_};
        for (int i = 1; i <= n_; ++i) {
            if (at + static_cast<std::size_t>(i - 1) >= lines.size())
                throw Unreadable("a matrix cut short");
            const auto row = numbersOf(lines[at + static_cast<std::size_t>(i - 1)]);
            if (row.size() != static_cast<std::size_t>(n_))
                throw Unreadable("a row of " + std::to_string(row.size()) + " numbers");
            for (int j = 1; j <= n_; ++j) m(i, j) = row[static_cast<std::size_t>(j - 1)];
        }
        return m;
    }

    static std::size_t find(const std::vector<std::string>& lines, std::size_t from,
                            std::string_view prefix) {
        for (std::size_t l = from; l < lines.size(); ++l)
            if (startsWith(lines[l], prefix)) return l;
        throw Unreadable("no line starting '" + std::string{prefix} + "'");
    }

    // The echo, the steps between it and "determ=", and the results.
    Printed cut(std::string_view output) {
        const std::vector<std::string> lines = linesOf(output);
        const std::size_t echo = find(lines, 0, "Source matrix:") + 1;
        if (!sameMatrix(readMatrix(lines, echo), source_)) problem("the echo is not the source");
        const std::size_t result = find(lines, echo, "determ=");
        Printed printed{{lines.begin() + static_cast<long>(echo) + n_,
                         lines.begin() + static_cast<long>(result)},
                        numberOf(lines[result].substr(7)),
                        {},
                        {}};
        while (!printed.steps.empty() && printed.steps.front().empty())
            printed.steps.erase(printed.steps.begin());
        while (!printed.steps.empty() && printed.steps.back().empty()) printed.steps.pop_back();
        if (program_ == Program::kavrel && !exact::isZero(printed.determinant)) {
            printed.adjugate = readMatrix(lines, find(lines, result, "Determ*(Matrix ^ -1):") + 1);
            printed.inverse = readMatrix(lines, find(lines, result, "Matrix ^ -1:") + 1);
        }
        return printed;
    }

    void compareResults(const Printed& printed, const Worked& worked) {
        const exact::Solution solution = exact::solve(source_);
        if (printed.determinant != solution.determinant)
            problem("determ=" + exact::text(printed.determinant) + " but the determinant is " +
                    exact::text(solution.determinant));
        if (worked.determinant && *worked.determinant != printed.determinant)
            problem("the steps reach det = " + exact::text(*worked.determinant) +
                    " but determ=" + exact::text(printed.determinant) + " is printed");
        if (program_ == Program::determ || !solution.inverse) return;
        compareMatrix("the adjugate printed", printed.adjugate, solution.inverse->adjugate);
        compareMatrix("the inverse printed", printed.inverse, solution.inverse->inverse);
        if (worked.adjugate && printed.adjugate)
            compareMatrix("the steps' adjugate", worked.adjugate, *printed.adjugate);
        if (worked.inverse && printed.inverse)
            compareMatrix("the steps' inverse", worked.inverse, *printed.inverse);
    }

    void compareMatrix(const std::string& what, const std::optional<Matrix>& got,
                       const Matrix& expected) {
        if (!got) return problem(what + " is missing");
        if (!sameMatrix(*got, expected))
            problem(what + " is" + texts(*got) + ", not" + texts(expected));
    }

    // ---- by cofactors ----

    Worked cofactors(const std::vector<std::string>& steps) {
        if (n_ > kCofactorStepsOrder) {
            if (steps.size() != 1 || !startsWith(steps[0], "Steps by cofactors stop at order 7:"))
                problem("beyond order 7 the steps should be one note");
            return {};
        }
        if (steps.empty() || !startsWith(steps[0], "Determinant by cofactors along row 1"))
            throw Unreadable("no heading of the cofactor steps");
        const bool noted = std::any_of(steps.begin(), steps.end(), [](const std::string& line) {
            return line.find("are shown with their values only") != std::string::npos;
        });
        if (noted != (n_ > kFullExpansionOrder))
            problem(noted ? "a note of minors left out, but none is"
                          : "no note of minors left out");
        folded_ = foldBands(steps);
        std::vector<Statement> statements = statementsOf(folded_.lines);
        for (const Statement& s : statements)
            if (s.row > 0) checkCofactor(s);
        Worked worked;
        worked.determinant = checkDeterminant(statements);
        checkCompleteness();
        if (program_ == Program::kavrel) checkInverseBlocks(steps, worked);
        return worked;
    }

    std::vector<Statement> statementsOf(const std::vector<std::string>& lines) {
        static const std::regex head{R"(^  (det|C\((\d+),(\d+)\)) = (.*)$)"};
        static const std::regex more{R"(^ += (.*)$)"};
        std::vector<Statement> statements;
        std::smatch m;
        for (const std::string& line : lines) {
            if (std::regex_match(line, m, head)) {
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
    std::optional<Rational> chainValue(const Statement& s) {
        std::optional<Rational> first;
        for (const std::string& side : s.sides) {
            const Rational v = valueOf(side, folded_, cofactors_);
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

    void checkCofactor(const Statement& s) {
        const std::pair<int, int> at{s.row, s.column};
        if (cofactors_.count(at) != 0) problem(s.label + " is worked out twice");
        checkSignAndMinor(s);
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
        if (n_ == 1) {
            if (s.sides.size() != 1 || valueOf(s.sides[0], folded_, cofactors_) != 1)
                problem(s.label + ": the cofactor of order 1 should be 1");
            return;
        }
        if (!std::regex_match(s.sides[0], m, signedMinor))
            return problem(s.label + ": does not start with a signed minor");
        const bool negative = m[1] == "-";
        if (negative != ((s.row + s.column) % 2 == 1)) problem(s.label + ": wrong sign");
        const Matrix& minor = folded_.matrices.at(std::stoul(m[2]));
        if (!sameMatrix(minor, struckOut(source_, s.row, s.column)))
            problem(s.label + ": the minor is" + texts(minor));
    }

    // Each 2x2 minor of `side` worked out in `next` as a*d - b*c of its entries.
    void checkRules(const Statement& s, const std::string& side, const std::string& next) {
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
        if (rules.size() != twos.size())
            return problem(s.label + ": 2x2 minors without their a*d - b*c in '" + next + "'");
        for (std::size_t k = 0; k < twos.size(); ++k) {
            const Matrix& m = *twos[k];
            const Rational got[] = {factorValue(rules[k][1]), factorValue(rules[k][2]),
                                    factorValue(rules[k][3]), factorValue(rules[k][4])};
            if (got[0] != m(1, 1) || got[1] != m(2, 2) || got[2] != m(1, 2) || got[3] != m(2, 1))
                problem(s.label + ": '" + rules[k].str() + "' is not a*d - b*c of" + texts(m));
        }
    }

    // "S#k" of order 3 or more followed by its expansion along the first row.
    void checkExpansion(const Statement& s, const std::string& side, const std::string& next) {
        static const std::regex signedMinor{R"(^ *([+-])#(\d+) *$)"};
        std::smatch m;
        if (!std::regex_match(side, m, signedMinor)) return;
        const Matrix& minor = folded_.matrices.at(std::stoul(m[2]));
        if (minor.order() < 3) return;
        if (next.find('#') == std::string::npos) {
            if (n_ <= kFullExpansionOrder) problem(s.label + ": a minor not worked out");
            return;
        }
        const std::string open = m[1].str() + "(";
        if (!startsWith(next, open) || next.find_last_of(')') == std::string::npos)
            return problem(s.label + ": the expansion does not keep the sign");
        const std::string inner = next.substr(open.size(), next.find_last_of(')') - open.size());
        const auto terms = termsOf(inner);
        if (terms.size() != static_cast<std::size_t>(minor.order()))
            return problem(s.label + ": the expansion has " + std::to_string(terms.size()) +
                           " terms");
        for (int j = 1; j <= minor.order(); ++j) checkTerm(s, minor, j, terms[j - 1]);
    }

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
        for (const Statement& s : statements) {
            if (s.label != "det") continue;
            ++seen;
            const auto v = chainValue(s);
            if (!v) continue;
            if (det && *det != *v)
                problem("det is " + exact::text(*det) + " and " + exact::text(*v));
            det = v;
            if (n_ > 1) checkDeterminantTerms(s.sides[0], seen == 1);
        }
        if (n_ == 1 && det && *det != source_(1, 1)) problem("det of order 1 is not the entry");
        if (seen != (n_ == 1 ? 1 : 2)) problem("det written " + std::to_string(seen) + " times");
        return det;
    }

    void checkDeterminantTerms(const std::string& side, bool byName) {
        const auto terms = termsOf(side);
        if (terms.size() != static_cast<std::size_t>(n_))
            return problem("det: not a term per entry of row 1 in '" + side + "'");
        for (int j = 1; j <= n_; ++j) {
            const auto& term = terms[static_cast<std::size_t>(j - 1)];
            const auto factors = factorsOf(term.text);
            const std::string name = "C(1," + std::to_string(j) + ")";
            if (term.negative || factors.size() != 2 || factorValue(factors[0]) != source_(1, j)) {
                problem("det: term " + std::to_string(j) + " is not a(1," + std::to_string(j) +
                        ")*" + name + ": '" + term.text + "'");
                continue;
            }
            const auto known = cofactors_.find({1, j});
            if (byName ? factors[1] != name
                       : known == cofactors_.end() || factorValue(factors[1]) != known->second)
                problem("det: term " + std::to_string(j) + " does not use " + name);
        }
    }

    void checkCompleteness() {
        const bool all =
            program_ == Program::kavrel && !exact::isZero(exact::solve(source_).determinant);
        for (int i = 1; i <= n_; ++i) {
            for (int j = 1; j <= n_; ++j) {
                const bool needed = n_ > 1 ? (i == 1 || all) : all;
                if (needed && cofactors_.count({i, j}) == 0)
                    problem("C(" + std::to_string(i) + "," + std::to_string(j) + ") is missing");
            }
        }
    }

    // The cofactor matrix, its transpose and that over det, as printed.
    void checkInverseBlocks(const std::vector<std::string>& steps, Worked& worked) {
        if (!worked.determinant) return;
        if (exact::isZero(*worked.determinant)) {
            find(steps, 0, "  The determinant is 0: the matrix has no inverse.");
            return;
        }
        const Matrix c = readMatrix(steps, find(steps, 0, "Cofactor matrix") + 1);
        Matrix fromLines{n_}, transpose{n_}, over{n_};
        for (int i = 1; i <= n_; ++i) {
            for (int j = 1; j <= n_; ++j) {
                fromLines(i, j) = cofactors_.count({i, j}) ? cofactors_.at({i, j}) : Rational{0};
                transpose(i, j) = c(j, i);
            }
        }
        compareMatrix("the cofactor matrix", c, fromLines);
        worked.adjugate = readMatrix(steps, find(steps, 0, "Adjugate") + 1);
        compareMatrix("the adjugate", worked.adjugate, transpose);
        const std::size_t at = find(steps, 0, "Inverse, the adjugate divided by det = ");
        const std::string& heading = steps[at];
        const std::size_t equals = heading.find("= ") + 2;
        const std::string divisor = heading.substr(equals, heading.size() - equals - 1);
        if (numberOf(divisor) != *worked.determinant) problem("the inverse divides by " + divisor);
        for (int i = 1; i <= n_; ++i)
            for (int j = 1; j <= n_; ++j)
                over(i, j) = (*worked.adjugate)(i, j) / *worked.determinant;
        worked.inverse = readMatrix(steps, at + 1);
        compareMatrix("the inverse", worked.inverse, over);
    }

    // ---- by rows ----

    struct Replay {
        exact::Block current;
        int swaps = 0;
        std::vector<Rational> pivots;
        bool singular = false;
        bool reachedDeterminant = false;
    };

    bool gaussJordan() const { return program_ == Program::kavrel; }

    exact::Block readBlock(const std::vector<std::string>& steps, std::size_t at) const {
        const int width = gaussJordan() ? 2 * n_ : n_;
        exact::Block b{n_, width};
        for (int i = 1; i <= n_; ++i) {
            int bars = 0;
            const auto row = numbersOf(steps.at(at + static_cast<std::size_t>(i - 1)), &bars);
            if (row.size() != static_cast<std::size_t>(width) || bars != (gaussJordan() ? 1 : 0))
                throw Unreadable("a row of the matrix: " +
                                 steps[at + static_cast<std::size_t>(i - 1)]);
            for (int j = 1; j <= width; ++j) b(i, j) = row[static_cast<std::size_t>(j - 1)];
        }
        return b;
    }

    static bool sameBlock(const exact::Block& a, const exact::Block& b) {
        for (int i = 1; i <= a.rows(); ++i)
            for (int j = 1; j <= a.columns(); ++j)
                if (a(i, j) != b(i, j)) return false;
        return true;
    }

    static bool isBlockRow(const std::string& line) {
        return startsWith(line, "    ") && !startsWith(line, "    R");
    }

    Worked rows(const std::vector<std::string>& steps) {
        if (n_ > kRowStepsOrder) {
            if (steps.size() != 1 || !startsWith(steps[0], "Steps by rows are shown up to"))
                problem("beyond order 12 the steps should be one note");
            return {};
        }
        std::size_t at = 1;
        if (steps.empty() || steps[0] != (gaussJordan() ? "Gauss-Jordan elimination on [A | I]:"
                                                        : "Determinant by reduction to upper "
                                                          "triangular form:"))
            throw Unreadable("no heading of the row steps");
        const bool lastBlockOnly = n_ > kRowBlocksOrder;
        if (lastBlockOnly && !startsWith(steps.at(at++), "  The matrix is shown after the last"))
            problem("no note that the matrices are left out");
        Replay replay{startBlock(steps, at), 0, {}, false, false};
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
        if (!gaussJordan()) return start;
        const exact::Block printed = readBlock(steps, at);
        at += static_cast<std::size_t>(n_);
        if (!sameBlock(printed, start)) problem("[A | I] is not the source beside I");
        return printed;
    }

    // One "Column k:" line, its operations replayed, and the matrix after them.
    std::size_t column(const std::vector<std::string>& steps, std::size_t at, int k, Replay& replay,
                       bool lastBlockOnly) {
        static const std::regex pivotLine{R"(^  Column (\d+): pivot (\S+) in row (\d+)$)"};
        static const std::regex noPivot{R"(^  Column (\d+): no pivot, .*det = 0.*$)"};
        std::smatch m;
        const std::string& line = steps.at(at);
        if (startsWith(line, "  The determinant is")) {
            replay.reachedDeterminant = true;
            return at;
        }
        if (k > n_) throw Unreadable("more columns than the order: " + line);
        std::optional<int> expectedRow;
        for (int i = n_; i >= k; --i)
            if (!exact::isZero(replay.current(i, k))) expectedRow = i;
        if (std::regex_match(line, m, noPivot)) {
            if (std::stoi(m[1]) != k || expectedRow)
                problem("column " + std::to_string(k) + " has a pivot");
            replay.singular = true;
            return readBlockIfAny(steps, at + 1, replay);
        }
        if (!std::regex_match(line, m, pivotLine) || std::stoi(m[1]) != k)
            throw Unreadable("not column " + std::to_string(k) + ": " + line);
        const int row = std::stoi(m[3]);
        if (!expectedRow || row != *expectedRow)
            problem("column " + std::to_string(k) + ": the pivot is not the first non-zero entry");
        else if (numberOf(m[2].str()) != replay.current(row, k))
            problem("column " + std::to_string(k) + ": the pivot is not the entry");
        replay.pivots.push_back(numberOf(m[2].str()));
        std::size_t next = at + 1;
        int operations = 0;
        for (; next < steps.size() && startsWith(steps[next], "    R"); ++next, ++operations)
            apply(steps[next], k, replay);
        checkCleared(k, replay);
        const std::size_t after = readBlockIfAny(steps, next, replay);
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
        const exact::Block printed = readBlock(steps, at);
        if (!sameBlock(printed, replay.current))
            problem("the matrix printed at line " + std::to_string(at + 1) +
                    " is not what the operations before it give");
        replay.current = printed;
        return at + static_cast<std::size_t>(n_);
    }

    void apply(const std::string& line, int k, Replay& replay) {
        static const std::regex swap{R"(^    R(\d+) <-> R(\d+)$)"};
        static const std::regex scale{R"(^    R(\d+) <- (\S+)\*R(\d+)$)"};
        static const std::regex subtract{R"(^    R(\d+) <- R(\d+) ([+-]) (?:(\S+)\*)?R(\d+)$)"};
        exact::Block& b = replay.current;
        std::smatch m;
        if (std::regex_match(line, m, swap)) {
            const int i = std::stoi(m[1]), r = std::stoi(m[2]);
            if (i != k)
                problem("a swap that does not bring the pivot into row " + std::to_string(k));
            b.swapRows(i, r);
            ++replay.swaps;
        } else if (std::regex_match(line, m, scale) && m[1] == m[3]) {
            if (!gaussJordan()) problem("a row scaled in the triangular form: " + line);
            const int i = std::stoi(m[1]);
            const Rational f = factorValue(m[2]);
            for (int j = 1; j <= b.columns(); ++j) b(i, j) *= f;
        } else if (std::regex_match(line, m, subtract) && m[1] == m[2]) {
            const int i = std::stoi(m[1]), r = std::stoi(m[5]);
            if (r != k) problem("a multiple of a row that is not the pivot row: " + line);
            const Rational amount = m[4].matched ? factorValue(m[4]) : Rational{1};
            const Rational f = m[3] == "-" ? amount : Rational{-amount};
            for (int j = 1; j <= b.columns(); ++j) b(i, j) -= f * b(r, j);
        } else {
            throw Unreadable("not a row operation: " + line);
        }
    }

    // Gauss-Jordan leaves column k of I; the triangular form zeros below the pivot.
    void checkCleared(int k, const Replay& replay) {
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
            if (at != steps.size()) problem("steps go on after the column without a pivot");
            worked.determinant = Rational{0};
            return worked;
        }
        if (at + 1 >= steps.size() || !startsWith(steps[at + 1], "  det = "))
            throw Unreadable("no det line after the columns");
        if (replay.pivots.size() != static_cast<std::size_t>(n_))
            problem("the det line comes after " + std::to_string(replay.pivots.size()) +
                    " columns");
        Statement s{"det", 0, 0, {}};
        appendSides(s, steps[at + 1].substr(8));
        worked.determinant = chainValue(s);
        checkPivotProduct(s.sides[0], replay);
        if (gaussJordan()) {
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

    void checkPivotProduct(std::string side, const Replay& replay) {
        const std::string prefix = "(-1)^" + std::to_string(replay.swaps) + " * ";
        if (replay.swaps > 0) {
            if (!startsWith(side, prefix))
                return problem("det does not count the " + std::to_string(replay.swaps) + " swaps");
            side = side.substr(prefix.size());
        } else if (startsWith(side, "(-1)^")) {
            problem("det counts swaps that were not made");
            side = side.substr(side.find('*') + 2);
        }
        const auto factors = factorsOf(side);
        bool same = factors.size() == replay.pivots.size();
        for (std::size_t i = 0; same && i < factors.size(); ++i)
            same = factorValue(factors[i]) == replay.pivots[i];
        if (!same) problem("det is not the product of the pivots: '" + side + "'");
    }

    const Matrix& source_;
    int n_;
    Program program_;
    Method method_;
    std::vector<std::string> problems_;
    Folded folded_;
    Cofactors cofactors_;
};

}  // namespace

std::vector<std::string> problemsIn(std::string_view output, const exact::Matrix& source,
                                    Program program, Method method) {
    return Checker{source, program, method}.run(output);
}

}  // namespace steps_check
