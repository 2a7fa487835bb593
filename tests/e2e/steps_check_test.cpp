// The printed steps of both programs and both methods, read back and redone by the checker.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"
#include "tests/steps/checker.hpp"
#include "tests/steps/printed_text.hpp"

namespace e2e {
namespace {

using steps_check::Method;

// A matrix as its rows, "1 2 / 3 4".
struct Case {
    std::string name;
    std::string rows;
};

std::vector<std::vector<std::string>> entriesOf(const std::string& rows) {
    std::vector<std::vector<std::string>> entries{{}};
    for (const std::string& word : steps_check::wordsOf(rows)) {
        if (word == "/") {
            entries.emplace_back();
        } else {
            entries.back().push_back(word);
        }
    }
    return entries;
}

exact::Matrix matrixOf(const std::string& rows) {
    const auto entries = entriesOf(rows);
    const int n = static_cast<int>(entries.size());
    exact::Matrix m{n};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            m(i, j) = steps_check::numberOf(
                entries[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
    }
    return m;
}

// What is piped in: the order, then a row per line.
std::string inputOf(const std::string& rows) {
    const auto entries = entriesOf(rows);
    std::string input = std::to_string(entries.size()) + "\n";
    for (const auto& row : entries) {
        for (const std::string& entry : row) input += entry + " ";
        input += "\n";
    }
    return input;
}

// Entries p/q with p in -9..9 and q in 1..maxDenominator, at random but the same every run.
std::string randomRows(int n, unsigned seed, int maxDenominator) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> numerator(-9, 9), denominator(1, maxDenominator);
    std::string rows;
    for (int i = 0; i < n; ++i) {
        rows += i == 0 ? "" : " / ";
        for (int j = 0; j < n; ++j) {
            const int p = numerator(random), q = denominator(random);
            rows += (j == 0 ? "" : " ") + exact::text(exact::ratio(p, q));
        }
    }
    return rows;
}

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"integers", "1 2 3 / 4 5 6 / 7 8 10"},
        {"fractions", "1/2 -1/3 1/4 / 2/3 1 -3/5 / 1/7 2 5/6"},
        {"zero first pivot", "0 2 1 / 1 1/2 3 / 4 5 6"},
        {"zero pivot in column 2", "1 2 3 4 / 2 4 5 7 / 1 3 2 1 / 0 1 1 2"},
        {"singular", "1 2 3 / 2 4 6 / 1 1 1"},
        {"singular in column 3", "1 2 3 4 / 2 5 6 8 / 3 7 9 13 / 1 1 3 1"},
        {"zero column", "0 1 / 0 2"},
        {"order 1", "5"},
        {"order 1 fraction", "-2/3"},
        {"order 2", "1 2 / 3 4"},
        {"order 4", "2 0 1 3 / 1 2 3 1 / 4 5 6 0 / 7 8 10 1"},
        {"order 4 fractions", randomRows(4, 4, 5)},
        {"order 5", randomRows(5, 5, 1)},
        {"order 6", randomRows(6, 6, 3)},
        {"order 7", randomRows(7, 7, 4)},
        {"order 8", randomRows(8, 8, 1)},
        {"order 9", randomRows(9, 9, 2)},
        {"order 12", randomRows(12, 12, 1)},
        {"order 13", randomRows(13, 13, 1)},
    };
    return table;
}

// Standard output of one run without a terminal, the matrix piped in.
struct Piped {
    std::string output;
    Exit exit;
};

Piped pipedRun(Program program, std::vector<std::string> arguments, const std::string& rows) {
    Setup setup = withoutTerminal(Input::file, inputOf(rows));
    setup.arguments = std::move(arguments);
    PtySession session{program, setup};
    EXPECT_TRUE(session.finish());
    return {session.output(), session.exit()};
}

steps_check::Program checkedAs(Program program) {
    return program == Program::kavrel ? steps_check::Program::kavrel : steps_check::Program::determ;
}

std::string optionOf(Method method) {
    switch (method) {
        case Method::rows:
            return "--steps=rows";
        case Method::sarrus:
            return "--steps=sarrus";
        case Method::cofactors:
            break;
    }
    return "--steps";
}

std::string joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    return all;
}

// The steps of any order stay short enough to read through, counted with
// no line broken: breaking to a narrow terminal's width adds lines that
// the shortening of the working does not govern.
constexpr std::size_t kFewHundredLines = 350;

// The lines from the echo of the matrix to the determinant line.
std::size_t stepsLines(const std::string& output) {
    const std::size_t from = output.find("Source matrix:");
    const std::size_t to = output.find("\ndeterm=");
    if (from == std::string::npos || to == std::string::npos) return 0;
    return static_cast<std::size_t>(std::count(output.begin() + static_cast<long>(from),
                                               output.begin() + static_cast<long>(to), '\n'));
}

class StepsChecked : public testing::TestWithParam<std::tuple<Program, Method>> {};

TEST_P(StepsChecked, EveryPrintedStepChecksOut) {
    const auto [program, method] = GetParam();
    for (const Case& c : cases()) {
        const Piped r = pipedRun(program, {optionOf(method)}, c.rows);
        EXPECT_EQ(r.exit, Exit::withStatus(0)) << c.name;
        const auto problems =
            steps_check::problemsIn(r.output, matrixOf(c.rows), checkedAs(program), method);
        EXPECT_LE(stepsLines(pipedRun(program, {optionOf(method), "--width=0"}, c.rows).output),
                  kFewHundredLines)
            << c.name;
        EXPECT_TRUE(problems.empty()) << c.name << ":" << joined(problems) << "\n"
                                      << escaped(r.output, true);
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramsAndMethods, StepsChecked,
                         testing::Combine(testing::Values(Program::kavrel, Program::determ),
                                          testing::Values(Method::cofactors, Method::rows,
                                                          Method::sarrus)),
                         [](const auto& info) {
                             const Method method = std::get<1>(info.param);
                             return std::string{nameOf(std::get<0>(info.param))} +
                                    (method == Method::rows     ? "Rows"
                                     : method == Method::sarrus ? "Sarrus"
                                                                : "Cofactors");
                         });

// The expansion along every row and every column of each case up to the
// order cofactors are worked to: the heading names the line, each term is
// an entry of that line times its cofactor, and everything checks out.
class AlongChecked : public testing::TestWithParam<Program> {};

TEST_P(AlongChecked, EveryRowAndColumnChecksOut) {
    const Program program = GetParam();
    for (const Case& c : cases()) {
        const exact::Matrix m = matrixOf(c.rows);
        if (m.order() > 7) continue;
        for (const bool column : {false, true}) {
            for (int k = 1; k <= m.order(); ++k) {
                const std::string line = (column ? "column" : "row") + std::to_string(k);
                const Piped r = pipedRun(program, {"--along=" + line}, c.rows);
                EXPECT_EQ(r.exit, Exit::withStatus(0)) << c.name << " " << line;
                const auto problems = steps_check::problemsIn(r.output, m, checkedAs(program),
                                                              Method::cofactors, {column, k});
                EXPECT_TRUE(problems.empty())
                    << c.name << " along " << line << ":" << joined(problems) << "\n"
                    << escaped(r.output, true);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, AlongChecked, testing::Values(Program::kavrel, Program::determ),
                         [](const auto& info) { return std::string{nameOf(info.param)}; });

// A line with zeros, as a course picks it: each term whose entry is 0 is
// written 0*C(i,j) and its cofactor not worked out for the determinant
// (kavrel works it out with the other cofactors, for the adjugate), and
// the working checks out along every line that holds a zero.
TEST(ZeroTerms, EveryLineWithZerosChecksOut) {
    const std::vector<Case> zeros = {
        {"order 3", "1 2 3 / 0 4 0 / 5 6 7"},
        {"order 3, a zero line", "1 2 3 / 0 0 0 / 5 6 7"},
        {"order 4", "0 4 -1 -9 / 5 -4 -2 4 / 1 7 -4 2 / 0 9 8 3"},
        {"order 4 fractions", "1/2 0 3 0 / 0 -2/3 1 4 / 5 0 0 1/7 / 2 1 0 3"},
        {"order 5", "2 0 0 1 3 / 0 1 4 0 2 / 3 0 1 0 0 / 1 2 0 5 0 / 0 0 3 1 1"},
    };
    for (const Program program : {Program::kavrel, Program::determ}) {
        for (const Case& c : zeros) {
            const exact::Matrix m = matrixOf(c.rows);
            for (const bool column : {false, true}) {
                for (int k = 1; k <= m.order(); ++k) {
                    bool zero = false;
                    for (int t = 1; t <= m.order(); ++t)
                        zero = zero || exact::isZero(column ? m(t, k) : m(k, t));
                    if (!zero) continue;
                    const std::string line = (column ? "column" : "row") + std::to_string(k);
                    const Piped r = pipedRun(program, {"--along=" + line}, c.rows);
                    const std::string place =
                        std::string{nameOf(program)} + " " + c.name + " " + line;
                    EXPECT_NE(r.output.find("0*C("), std::string::npos) << place;
                    const auto problems = steps_check::problemsIn(r.output, m, checkedAs(program),
                                                                  Method::cofactors, {column, k});
                    EXPECT_TRUE(problems.empty()) << place << ":" << joined(problems) << "\n"
                                                  << escaped(r.output, true);
                }
            }
        }
    }
}

// Entries of about 30 digits, some of them fractions, at random but the same every run.
std::string longRows(int n, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> digit(0, 9), kind(0, 3);
    std::string rows;
    for (int i = 0; i < n; ++i) {
        rows += i == 0 ? "" : " / ";
        for (int j = 0; j < n; ++j) {
            std::string number = kind(random) == 0 ? "-" : "";
            number += static_cast<char>('1' + digit(random) % 9);
            for (int d = 1; d < 30; ++d) number += static_cast<char>('0' + digit(random));
            exact::Rational entry = steps_check::numberOf(number);
            if (kind(random) == 1) entry /= 7;
            rows += (j == 0 ? "" : " ") + exact::text(entry);
        }
    }
    return rows;
}

// What cannot be broken: a word, or a matrix written between bars, with the
// blanks that align it in its column beyond the two that part cells.
std::size_t widestPart(std::string line) {
    const auto bars = std::count(line.begin(), line.end(), '|');
    for (std::size_t open = line.find('|'); bars % 2 == 0 && open != std::string::npos;) {
        const std::size_t close = line.find('|', open + 1);
        std::fill(line.begin() + static_cast<long>(open),
                  line.begin() + static_cast<long>(close) + 1, '#');
        open = line.find('|', close + 1);
    }
    std::size_t widest = 0;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t start = line.find_first_not_of(' ', at);
        if (start == std::string::npos) break;
        const std::size_t end = std::min(line.find(' ', start), line.size());
        const std::size_t blanks = start - at;
        widest = std::max(widest, end - start + (blanks > 2 ? blanks - 2 : 0));
        at = end;
    }
    return widest;
}

// Whether a line goes on the line before it: a sign or a "*" starts it.
bool goesOn(std::string_view text) {
    return text.starts_with("- ") || text.starts_with("+ ") || text.starts_with("*");
}

// A line that goes on inside brackets must start under the innermost
// bracket still open, where its own sum starts; the statement's first
// line, its "= " lines and the lines of other text close them all.
void checkBrackets(const std::vector<std::string>& lines, std::vector<std::string>& problems) {
    std::vector<std::size_t> open;  // the column after each open bracket
    for (const std::string& line : lines) {
        const std::size_t first = std::min(line.find_first_not_of(' '), line.size());
        const std::string_view text = std::string_view{line}.substr(first);
        if (!goesOn(text)) {
            open.clear();
        } else if (!open.empty() && first != open.back()) {
            problems.push_back("goes on at column " + std::to_string(first) + ", not under its " +
                               "bracket at " + std::to_string(open.back()) + ": " + line);
        }
        for (std::size_t c = first; c < line.size(); ++c) {
            if (line[c] == '(') open.push_back(c + 1);
            if (line[c] == ')' && !open.empty()) open.pop_back();
        }
    }
}

// Every line of the output from the echo on fits the width, unless a part
// that cannot be broken is about as wide by itself; no blank line falls
// inside a block (one comes before a heading, or a sentence two blanks
// in); no two numbers are one blank apart, which would read as a mixed
// number; a line going on
// inside brackets starts under its own bracket.
std::vector<std::string> widthProblems(const std::string& output, std::size_t width) {
    std::vector<std::string> problems;
    const std::size_t from = output.find("Source matrix:");
    if (from == std::string::npos) return {"no echo"};
    const auto lines = steps_check::linesOf(std::string_view{output}.substr(from));
    static const std::regex oneBlank{R"([0-9] -?[0-9])"};
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::string& line = lines[l];
        if (line.size() > width && widestPart(line) + 20 <= width)
            problems.push_back("wider than " + std::to_string(width) + ": " + line);
        if (line.empty() && l + 1 < lines.size() && lines[l + 1].starts_with("   "))
            problems.push_back("a blank line before: " + lines[l + 1]);
        if (std::regex_search(line, oneBlank)) problems.push_back("one blank apart: " + line);
    }
    checkBrackets(lines, problems);
    return problems;
}

// Every line of the working and of the results fits the width, unless a
// part that cannot be broken is about as wide by itself; and the working,
// broken to fit, still checks out. A test for each program and method, so
// that the sweep is shared out among parallel runs.
class StepsWidth : public testing::TestWithParam<std::tuple<Program, Method>> {};

TEST_P(StepsWidth, EveryLineFitsAndTheWorkingReadsBackWhole) {
    const auto [program, method] = GetParam();
    for (int n = 1; n <= 12; ++n) {
        if (method == Method::sarrus && n > 4) break;
        for (const std::string& rows : {randomRows(n, 100 + static_cast<unsigned>(n), 9),
                                        longRows(n, 200 + static_cast<unsigned>(n))}) {
            for (const std::size_t width : {40, 80, 132}) {
                const std::string place = std::string{nameOf(program)} + " " + optionOf(method) +
                                          " order " + std::to_string(n) + " width " +
                                          std::to_string(width) + ": ";
                const Piped r =
                    pipedRun(program, {optionOf(method), "--width=" + std::to_string(width)}, rows);
                EXPECT_TRUE(widthProblems(r.output, width).empty())
                    << place << joined(widthProblems(r.output, width));
                const auto problems =
                    steps_check::problemsIn(r.output, matrixOf(rows), checkedAs(program), method);
                EXPECT_TRUE(problems.empty()) << place << joined(problems);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramsAndMethods, StepsWidth,
                         testing::Combine(testing::Values(Program::kavrel, Program::determ),
                                          testing::Values(Method::cofactors, Method::rows,
                                                          Method::sarrus)),
                         [](const auto& info) {
                             const Method method = std::get<1>(info.param);
                             return std::string{nameOf(std::get<0>(info.param))} +
                                    (method == Method::rows     ? "Rows"
                                     : method == Method::sarrus ? "Sarrus"
                                                                : "Cofactors");
                         });

// The layouts a verifier and a hostile run found at fault, each with the
// width it was found at.
struct NarrowCase {
    std::string what;
    Program program;
    Method method;
    std::vector<std::string> arguments;
    std::string rows;
};

TEST(StepsWidthFound, EachFaultFoundIsLaidOutWithinTheWidth) {
    const std::string big = "1234567890123456789012345";
    const std::vector<NarrowCase> rows = {
        {"a row operation",
         Program::kavrel,
         Method::rows,
         {"--steps=rows", "--width=40"},
         "100000000000000000000000000001"},
        {"a product",
         Program::determ,
         Method::cofactors,
         {"--steps", "--width=40"},
         "123456789012345678901234567890 2 / 3 4"},
        {"a cofactor whose first term does not fit",
         Program::determ,
         Method::cofactors,
         {"--steps", "--width=40"},
         "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 " + big},
        {"a bracket inside a bracket",
         Program::kavrel,
         Method::cofactors,
         {"--steps", "--width=40"},
         "0 4 -1 -9 / 5 -4 -2 4 / 1 7 -4 2 / 0 9 8 3"},
        {"the heading of the cofactors after Sarrus's rule",
         Program::kavrel,
         Method::sarrus,
         {"--steps=sarrus", "--width=30"},
         "1 2 3 / 4 5 6 / 7 8 10"},
        {"an exact echo and its results",
         Program::kavrel,
         Method::cofactors,
         {"--steps", "--width=80"},
         "1234567 1/22222 / 3 4"},
    };
    for (const NarrowCase& row : rows) {
        const Piped r = pipedRun(row.program, row.arguments, row.rows);
        const std::size_t width = std::stoul(row.arguments.back().substr(8));
        const auto layout = widthProblems(r.output, width);
        EXPECT_TRUE(layout.empty()) << row.what << ":" << joined(layout) << "\n"
                                    << escaped(r.output, true);
        const auto problems = steps_check::problemsIn(r.output, matrixOf(row.rows),
                                                      checkedAs(row.program), row.method);
        EXPECT_TRUE(problems.empty()) << row.what << ":" << joined(problems);
    }
}

// The checker must see a step that is wrong: each row changes one thing in
// a real output, as a faulty engine would print it.
struct Tampered {
    std::string what;
    Program program;
    Method method;
    std::string rows;
    std::string from;
    std::string to;
    std::string found;  // in what the checker says
};

TEST(StepsChecker, FindsEveryTamperedStep) {
    const std::string integers = "1 2 3 / 4 5 6 / 7 8 10";
    const std::string swapped = "0 2 1 / 0 1/2 3 / 4 5 6";
    const std::vector<Tampered> rows = {
        {"a cofactor's value", Program::kavrel, Method::cofactors, integers, "-(4*10 - 6*7) = 2",
         "-(4*10 - 6*7) = -2", "is -2, not 2"},
        {"a cofactor's sign", Program::kavrel, Method::cofactors, integers, "C(2,1) = -|",
         "C(2,1) = +|", "C(2,1): wrong sign"},
        {"a 2x2 rule", Program::determ, Method::cofactors, "2 0 1 3 / 1 2 3 1 / 4 5 6 0 / 7 8 10 1",
         "2*(6*1 - 0*10)", "2*(6*1 - 0*11)", "is not a*d - b*c"},
        {"a term of the determinant", Program::determ, Method::cofactors, integers,
         "det = 1*2 + 2*2", "det = 1*2 + 2*3", "is -3, not -1"},
        {"the cofactor matrix", Program::kavrel, Method::cofactors, integers, "   4  -11   6",
         "   4   11   6", "the cofactor matrix is"},
        {"a multiplier", Program::kavrel, Method::rows, integers, "R3 <- R3 - 7*R1",
         "R3 <- R3 - 8*R1", "is not what the operations before it give"},
        {"a swap left out of det", Program::determ, Method::rows, swapped, "(-1)^1 * ", "",
         "does not count the 1 swaps"},
        {"the pivot row", Program::determ, Method::rows, swapped, "pivot 4 in row 3",
         "pivot 4 in row 2", "not the first non-zero entry"},
        {"the inverse", Program::kavrel, Method::rows, integers, "   -2/3    -4/3       1 \n",
         "   -2/3     4/3       1 \n", "the inverse printed"},
    };
    for (const Tampered& row : rows) {
        const Piped r = pipedRun(row.program, {optionOf(row.method)}, row.rows);
        std::string output = r.output;
        const std::size_t at = output.find(row.from);
        ASSERT_NE(at, std::string::npos) << row.what << "\n" << escaped(output, true);
        output.replace(at, row.from.size(), row.to);
        const auto problems =
            steps_check::problemsIn(output, matrixOf(row.rows), checkedAs(row.program), row.method);
        EXPECT_NE(joined(problems).find(row.found), std::string::npos)
            << row.what << ":" << joined(problems);
    }
}

// The same for the forms of working the checker reads since: another line
// of expansion, Sarrus's rule, the notation, and lines broken to a width.
struct TamperedForm {
    std::string what;
    Program program;
    std::vector<std::string> arguments;
    Method method;
    steps_check::Line along;
    std::string rows;
    std::string from;
    std::string to;
    std::string found;  // in what the checker says
};

TEST(StepsChecker, FindsTamperedStepsInEveryForm) {
    const std::string integers = "1 2 3 / 4 5 6 / 7 8 10";
    const std::string four = "2 0 1 3 / 1 2 3 1 / 4 5 6 0 / 7 8 10 1";
    const std::vector<TamperedForm> rows = {
        {"an entry of another line",
         Program::determ,
         {"--along=column2"},
         Method::cofactors,
         {true, 2},
         integers,
         "det = 2*C(1,2) + 5*C(2,2)",
         "det = 2*C(1,2) + 4*C(2,2)",
         "term 2 is not a(2,2)"},
        {"the heading of another line",
         Program::determ,
         {"--along=row3"},
         Method::cofactors,
         {false, 3},
         integers,
         "along row 3,",
         "along row 1,",
         "no heading"},
        {"a product that is no diagonal",
         Program::determ,
         {"--steps=sarrus"},
         Method::sarrus,
         {},
         integers,
         "+ 2*6*7",
         "+ 2*6*8",
         "is not a diagonal's product"},
        {"a diagonal's sign",
         Program::determ,
         {"--steps=sarrus"},
         Method::sarrus,
         {},
         integers,
         "- 1*6*8",
         "+ 1*6*8",
         "is not a diagonal's product"},
        {"a 1x1 minor between bars",
         Program::kavrel,
         {"--steps"},
         Method::cofactors,
         {},
         "1 2 / 3 4",
         "C(1,2) = -3 = -3",
         "C(1,2) = -| 3 | = -3",
         "a 1x1 minor between bars"},
        {"cells one blank apart",
         Program::determ,
         {"--steps"},
         Method::cofactors,
         {},
         integers,
         "| 5   6 |",
         "| 5 6 |",
         "numbers one blank apart"},
        {"a continued term",
         Program::determ,
         {"--steps", "--width=40"},
         Method::cofactors,
         {},
         four,
         "        + 3*C(1,4)",
         "        + 2*C(1,4)",
         "term 4 is not a(1,4)"},
        {"a zero term worked out",
         Program::determ,
         {"--along=row2"},
         Method::cofactors,
         {false, 2},
         "1 2 3 / 0 4 0 / 5 6 7",
         "det = 0*C(2,1) + 4*(-8)",
         "C(2,1) = -| 2  3 | = -(2*7 - 3*6) = 4\n            | 6  7 |\n  det = 0*C(2,1) + 4*(-8)",
         "C(2,1) is worked out for the determinant"},
        {"a zero term by its value",
         Program::kavrel,
         {"--along=row2"},
         Method::cofactors,
         {false, 2},
         "1 2 3 / 0 4 0 / 5 6 7",
         "4*(-8) + 0*C(2,3)",
         "4*(-8) + 0*(-4)",
         "term 3 does not use C(2,3)"},
        {"the zero terms unexplained",
         Program::determ,
         {"--along=column1"},
         Method::cofactors,
         {true, 1},
         "1 2 3 / 0 4 0 / 5 6 7",
         "A term whose entry is 0",
         "A term",
         "said 0 times"},
        {"a product broken at its times",
         Program::determ,
         {"--steps", "--width=40"},
         Method::cofactors,
         {},
         "123456789012345678901234567890 2 / 3 4",
         "        *C(1,1)",
         "        *C(2,1)",
         "123456789012345678901234567890*C(2,1) + 2*C(1,2)"},
        {"a row operation broken to fit",
         Program::kavrel,
         {"--steps=rows", "--width=40"},
         Method::rows,
         {},
         "100000000000000000000000000001",
         "(1/100000000000000000000000000001)\n",
         "(1/100000000000000000000000000002)\n",
         "column 1 is not cleared"},
        {"a group of columns",
         Program::kavrel,
         {"--steps=rows", "--width=24"},
         Method::rows,
         {},
         "0 2 1 / 1 1/2 3 / 4 5 6",
         "    Columns 5 to 6:\n       1  0\n",
         "    Columns 5 to 6:\n       1  1\n",
         "is not what the operations before it give"},
    };
    for (const TamperedForm& row : rows) {
        const Piped r = pipedRun(row.program, row.arguments, row.rows);
        std::string output = r.output;
        const std::size_t at = output.find(row.from);
        ASSERT_NE(at, std::string::npos) << row.what << "\n" << escaped(output, true);
        EXPECT_TRUE(steps_check::problemsIn(output, matrixOf(row.rows), checkedAs(row.program),
                                            row.method, row.along)
                        .empty())
            << row.what;
        output.replace(at, row.from.size(), row.to);
        const auto problems = steps_check::problemsIn(
            output, matrixOf(row.rows), checkedAs(row.program), row.method, row.along);
        EXPECT_NE(joined(problems).find(row.found), std::string::npos)
            << row.what << ":" << joined(problems);
    }
}

}  // namespace
}  // namespace e2e
