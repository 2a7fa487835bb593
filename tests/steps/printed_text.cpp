// Reading the printed steps back into numbers, matrices and values, independently of the engine.
#include "tests/steps/printed_text.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <tuple>

namespace steps_check {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A sign is refused here, so callers strip it first. The empty case needs its own test because
// all_of is true of no characters.
exact::Integer integerOf(std::string_view digits) {
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(c) != 0; }))
        throw Unreadable("not digits: '" + std::string{digits} + "'");
    return exact::parseDigits(digits, 10);
}

std::vector<std::size_t> barsOf(const std::string& line) {
    std::vector<std::size_t> bars;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '|') bars.push_back(i);
    return bars;
}

// Whether `line` continues the band whose first line has these bars: the
// same bars, and only blanks outside them.
bool continuesBand(const std::string& line, const std::vector<std::size_t>& bars) {
    // Comparing offsets, not just counts, means a row whose bars are shifted by even one column
    // ends the band.
    if (barsOf(line) != bars) return false;
    // pair indexes the opening bar of the pair that the scan is in or has yet to reach. It moves
    // by two once i passes a closing bar, so an unpaired last bar never counts as an inside.
    std::size_t pair = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        while (pair + 1 < bars.size() && i > bars[pair + 1]) pair += 2;
        const bool inside = pair + 1 < bars.size() && i >= bars[pair] && i <= bars[pair + 1];
        if (!inside && line[i] != ' ') return false;
    }
    return true;
}

// A recursive-descent reader of the arithmetic; the text is the test's own.
class Reader {
public:
    Reader(std::string_view text, const Folded& folded, const Cofactors& cofactors)
        : text_(text), folded_(folded), cofactors_(cofactors) {}

    // The grammar stops quietly at the first character it cannot use, so this end check is what
    // rejects leftovers such as the second "^" in "2^3^2".
    exact::Rational all() {
        exact::Rational v = sum();
        skipBlanks();
        if (at_ != text_.size()) fail("unexpected text");
        return v;
    }

private:
    // Terms are folded from the left, so "1 - 2 - 3" is -4. Only the first term may carry a sign
    // of its own; later ones go straight to product(), so "1 + -2" is unreadable while "1 + (-2)"
    // is 1.
    exact::Rational sum() {
        skipBlanks();
        exact::Rational v = signedProduct();
        for (;;) {
            skipBlanks();
            if (peek() != '+' && peek() != '-') return v;
            const char op = text_[at_++];
            const exact::Rational t = product();
            v = op == '+' ? exact::Rational{v + t} : exact::Rational{v - t};
        }
    }
    // The sign is applied after the whole product is read, so "-2^2" is -(2^2) = -4, whereas
    // "(-2)^2" is 4.
    exact::Rational signedProduct() {
        if (peek() == '-') return ++at_, exact::Rational{-product()};
        if (peek() == '+') ++at_;
        return product();
    }
    // "*" and "/" have equal rank and apply from the left: "6/2*3" is 9, not 1.
    exact::Rational product() {
        exact::Rational v = power();
        for (;;) {
            skipBlanks();
            if (peek() == '*') {
                ++at_;
                v *= power();
            } else if (peek() == '/') {
                ++at_;
                const exact::Rational d = power();
                if (exact::isZero(d)) fail("division by zero");
                v /= d;
            } else {
                return v;
            }
        }
    }
    // The exponent is a single primary, so a sum there needs parentheses. "(-1)^(1+2)" multiplies
    // for k = 0, 1, 2 and gives -1; an exponent of 0 skips the loop and gives 1.
    exact::Rational power() {
        exact::Rational v = primary();
        skipBlanks();
        if (peek() != '^') return v;
        ++at_;
        const exact::Rational e = primary();
        exact::Rational p = 1;
        for (exact::Rational k = 0; k < e; k += 1) p *= v;
        return p;
    }
    exact::Rational primary() {
        skipBlanks();
        const char c = peek();
        if (c == '(') {
            ++at_;
            exact::Rational v = sum();
            skipBlanks();
            if (peek() != ')') fail("missing )");
            ++at_;
            return v;
        }
        // The comma operator steps past "#" before digits() reads the index. determinantOf takes
        // its matrix by value, so the folded one survives its elimination and can be read again.
        if (c == '#') return ++at_, determinantOf(folded_.matrices.at(digits()));
        if (c == 'C') return cofactor();
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) return exact::Rational{integer()};
        fail("expected a number");
    }
    // No blanks are skipped inside the parentheses, so "C(1, 2)" is unreadable. The caller must
    // have stored a cofactor in the map before reading any line that uses it.
    exact::Rational cofactor() {
        at_ += 1;
        expect('(');
        const std::size_t i = digits();
        expect(',');
        const std::size_t j = digits();
        expect(')');
        const auto found = cofactors_.find({static_cast<int>(i), static_cast<int>(j)});
        if (found == cofactors_.end()) fail("a cofactor not worked out");
        return found->second;
    }
    // With no digit at the current place the slice is empty, and integerOf turns that into
    // Unreadable.
    exact::Integer integer() {
        const std::size_t start = at_;
        while (std::isdigit(static_cast<unsigned char>(peek())) != 0) ++at_;
        return integerOf(text_.substr(start, at_ - start));
    }
    std::size_t digits() {
        const exact::Integer x = integer();
        return static_cast<std::size_t>(std::stoul(exact::text(x)));
    }
    void expect(char c) {
        if (peek() != c) fail(std::string{"expected "} + c);
        ++at_;
    }
    void skipBlanks() {
        while (peek() == ' ') ++at_;
    }
    // The '\0' past the end matches no operator, digit or blank, which lets the scanning loops
    // stop there without bounds checks of their own.
    [[nodiscard]] char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    [[noreturn]] void fail(const std::string& why) const {
        throw Unreadable(why + " at " + std::to_string(at_) + " in '" + std::string{text_} + "'");
    }

    // The reader holds a view and two references and owns none of them, so it must not outlive the
    // arguments of the call that builds it.
    std::string_view text_;
    std::size_t at_ = 0;
    const Folded& folded_;
    const Cofactors& cofactors_;
};

}  // namespace

std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    // A final newline adds no empty line, but a blank line in the middle is kept: "a\n\nb\n" gives
    // "a", "" and "b".
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string> wordsOf(std::string_view line) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        // min turns npos, for the last word of a line, into the line's length.
        const std::size_t end = std::min(line.find(' ', i), line.size());
        words.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

exact::Rational numberOf(std::string_view word) {
    // The sign belongs to the numerator alone. One after the slash reaches integerOf and is
    // refused.
    const bool negative = !word.empty() && word.front() == '-';
    if (negative) word.remove_prefix(1);
    const std::size_t slash = word.find('/');
    exact::Integer num = integerOf(word.substr(0, slash));
    if (negative) num = -num;
    if (slash == std::string_view::npos) return exact::Rational{num};
    const exact::Integer den = integerOf(word.substr(slash + 1));
    if (exact::isZero(den)) throw Unreadable("zero denominator: " + std::string{word});
    exact::Rational q = exact::ratio(num, den);
    // Printing the value again and comparing catches a fraction left unreduced: "6/4" becomes 3/2,
    // whose text differs. The sign is put back because it was stripped from word above.
    if (exact::text(q) != (negative ? "-" : "") + std::string{word})
        throw Unreadable("not in lowest terms: " + std::string{word});
    return q;
}

std::vector<exact::Rational> numbersOf(std::string_view line, int* bars) {
    std::vector<exact::Rational> numbers;
    if (bars != nullptr) *bars = 0;
    for (const std::string& word : wordsOf(line)) {
        // Without a counter to fill, a "|" is no separator: it falls through to numberOf, which
        // throws.
        if (word == "|" && bars != nullptr) {
            ++*bars;
            continue;
        }
        numbers.push_back(numberOf(word));
    }
    return numbers;
}

namespace {

// "Columns a to b:" after any blanks: a and b, or nothing.
std::optional<std::pair<int, int>> groupOf(const std::string& line) {
    const auto words = wordsOf(line);
    if (words.size() != 4 || words[0] != "Columns" || words[2] != "to" || words[3].empty() ||
        words[3].back() != ':')
        return std::nullopt;
    // stoi stops at the colon, so "3:" reads as 3.
    return std::pair<int, int>{std::stoi(words[1]), std::stoi(words[3])};
}

std::vector<exact::Rational> rowAt(const std::vector<std::string>& lines, std::size_t at,
                                   int* bars) {
    if (at >= lines.size()) throw Unreadable("a block cut short");
    return numbersOf(lines[at], bars);
}

}  // namespace

Grid readGrid(const std::vector<std::string>& lines, std::size_t at, int rows, int columns) {
    Grid grid;
    grid.rows.resize(static_cast<std::size_t>(rows));
    int read = 0;
    // The first line alone decides whether the block is grouped, and a grouped block then needs a
    // heading before every group. With five columns, "Columns 1 to 3:" and "Columns 4 to 5:" take
    // read from 0 to 3 to 5, which ends the loop.
    for (bool grouped = at < lines.size() && groupOf(lines[at]); read < columns;) {
        int first = read + 1, last = columns;
        if (grouped) {
            const auto group = groupOf(lines.at(at));
            if (!group) throw Unreadable("no heading of the next group: " + lines.at(at));
            std::tie(first, last) = *group;
            ++at;
        }
        // Groups must follow on without gap or overlap and hold at least one column, which also
        // guarantees that read grows on each pass.
        if (first != read + 1 || last < first || last > columns)
            throw Unreadable("a group of columns out of order");
        for (int i = 0; i < rows; ++i) {
            int bars = 0;
            auto row = rowAt(lines, at++, &bars);
            if (row.size() != static_cast<std::size_t>(last - first + 1))
                throw Unreadable("a row of " + std::to_string(row.size()) +
                                 " numbers: " + lines[at - 1]);
            // Bars are counted on the first row only and summed over the groups; the other rows'
            // counts are not compared with it.
            if (i == 0) grid.bars += bars;
            auto& whole = grid.rows[static_cast<std::size_t>(i)];
            whole.insert(whole.end(), row.begin(), row.end());
        }
        read = last;
        if (!grouped && read < columns) throw Unreadable("a row cut short");
    }
    grid.end = at;
    return grid;
}

Folded foldBands(const std::vector<std::string>& lines) {
    Folded folded;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        std::string line = lines[l];
        const std::vector<std::size_t> bars = barsOf(line);
        // Bars that do not pair up cannot enclose matrices, so such a line is passed on unchanged.
        if (bars.empty() || bars.size() % 2 != 0) {
            folded.lines.push_back(line);
            continue;
        }
        std::size_t height = 1;
        while (l + height < lines.size() && continuesBand(lines[l + height], bars)) ++height;
        // Working from the right keeps the offsets of the bars further left valid while the text
        // is replaced. It also numbers a band's matrices from the right: of two in the first band,
        // the right one is "#0" and the left "#1".
        for (std::size_t b = bars.size(); b >= 2; b -= 2) {
            const std::size_t open = bars[b - 2], close = bars[b - 1];
            exact::Matrix m{static_cast<int>(height)};
            for (std::size_t r = 0; r < height; ++r) {
                // Cells come from the untouched input, not from line, whose text is already
                // shortened after the first replacement.
                const std::string& row = lines[l + r];
                const auto cells = numbersOf(row.substr(open + 1, close - open - 1));
                if (cells.size() != height) throw Unreadable("a minor that is not square: " + row);
                for (std::size_t c = 0; c < height; ++c)
                    m(static_cast<int>(r + 1), static_cast<int>(c + 1)) = cells[c];
            }
            line.replace(open, close - open + 1, "#" + std::to_string(folded.matrices.size()));
            folded.matrices.push_back(std::move(m));
        }
        folded.lines.push_back(line);
        // The band's other rows are skipped, since they hold only blanks outside the bars; the
        // loop's own step supplies the remaining one.
        l += height - 1;
    }
    return folded;
}

exact::Rational determinantOf(exact::Matrix m) {
    const int n = m.order();
    exact::Rational det = 1;
    for (int k = 1; k <= n; ++k) {
        int p = k;
        while (p <= n && exact::isZero(m(p, k))) ++p;
        // A column with no non-zero entry from the diagonal down makes the matrix singular.
        if (p > n) return 0;
        if (p != k) {
            for (int j = 1; j <= n; ++j) std::swap(m(p, j), m(k, j));
            det = -det;
        }
        det *= m(k, k);
        for (int i = k + 1; i <= n; ++i) {
            // The factor is stored first because the loop below overwrites m(i, k) at j = k. For
            // rows 5 6 and 8 10, f is 8/5 and the last entry becomes 10 - 48/5 = 2/5, so the
            // determinant is 5 * 2/5 = 2.
            const exact::Rational f = m(i, k) / m(k, k);
            for (int j = k; j <= n; ++j) m(i, j) -= f * m(k, j);
        }
    }
    return det;
}

exact::Matrix struckOut(const exact::Matrix& m, int i, int j) {
    const int n = m.order();
    exact::Matrix s{n - 1};
    // The target indices sr and sc advance only past kept rows and columns: striking row 2 of
    // three sends rows 1 and 3 to 1 and 2. Both i and j must lie in 1..n, or nothing is skipped
    // and the writes run past order n - 1.
    for (int r = 1, sr = 1; r <= n; ++r) {
        if (r == i) continue;
        for (int c = 1, sc = 1; c <= n; ++c) {
            if (c != j) s(sr, sc++) = m(r, c);
        }
        ++sr;
    }
    return s;
}

exact::Rational valueOf(std::string_view expression, const Folded& folded,
                        const Cofactors& cofactors) {
    // Offsets in error messages count from the first character after trimming.
    return Reader{trimmed(expression), folded, cofactors}.all();
}

std::vector<SignedTerm> termsOf(std::string_view sum) {
    sum = trimmed(sum);
    // Starting with one empty term gives the characters somewhere to go, so an empty sum yields
    // one empty term. A leading "-" has no blank before it and stays in the first term's text,
    // with negative left false.
    std::vector<SignedTerm> terms{{false, {}}};
    int depth = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const char c = sum[i];
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        // Signs inside parentheses do not split: "3*(1 - 2) - 4" gives {+, "3*(1 - 2)"} and {-,
        // "4"}.
        if (depth == 0 && i + 2 < sum.size() && c == ' ' &&
            (sum[i + 1] == '+' || sum[i + 1] == '-') && sum[i + 2] == ' ') {
            terms.push_back({sum[i + 1] == '-', {}});
            i += 2;
            continue;
        }
        terms.back().text += c;
    }
    return terms;
}

std::vector<std::string> factorsOf(std::string_view product) {
    std::vector<std::string> factors{{}};
    int depth = 0;
    for (const char c : trimmed(product)) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        // Only "*" outside parentheses splits, so "/" and "^" stay within a factor. Blanks beside
        // the "*" are kept: "2 * 3" gives "2 " and " 3".
        if (depth == 0 && c == '*') {
            factors.emplace_back();
            continue;
        }
        factors.back() += c;
    }
    return factors;
}

}  // namespace steps_check
