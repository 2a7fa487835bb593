// Matrices of a write-up cut into column groups by their estimated widths, with large fractions.
#include "present/writeup_layout.hpp"

#include <algorithm>
#include <cctype>

#include "present/latex_math.hpp"

namespace present::layout {
namespace {

constexpr int kDigit = 5;
constexpr int kMinus = 8;
constexpr int kColumnGap = 10;  // amsmath's \arraycolsep on either side of a column rule
constexpr int kParentheses = 20;
constexpr int kBox = 7;  // \fbox's separation and rules on either side
constexpr int kGroupLabel = 90;

// The width of |x|'s digits: lines of latex::kDigitsPerLine at most.
int digitsWidth(const exact::Integer& x) {
    std::size_t digits = exact::text(x).size();
    if (exact::text(x).starts_with('-')) --digits;
    return kDigit * static_cast<int>(std::min(digits, latex::kDigitsPerLine));
}

// "\frac" in a number made "\dfrac" or "\tfrac": a fraction at the size of
// the display or of the text around the matrix. Copied rather than inserted into:
// GCC 12 at -O3 warns falsely (-Wrestrict) of an insertion into a string.
std::string sized(const std::string& number, char size) {
    const auto at = number.find("\\frac");
    if (at == std::string::npos) return number;
    std::string out(number, 0, at + 1);
    out += size;
    out.append(number, at + 1);
    return out;
}

}  // namespace

std::string displaySize(std::string number) {
    return sized(number, 'd');
}

std::string textSize(std::string number) {
    return sized(number, 't');
}

namespace {

// A scanner of a line of mathematics as the write-ups write it, summing
// the widths of what it reads; `scale` is 1 at the size of text in a
// display, less in indices and in a matrix's fractions.
class Measure {
public:
    explicit Measure(std::string_view text) : text_(text) {}

    int width(double scale) {
        double sum = 0;
        while (at_ < text_.size() && text_[at_] != '}') sum += item(scale);
        return static_cast<int>(sum + 0.5);
    }
    // The whole text, read on past a "}" that closes no group.
    int total() {
        int sum = 0;
        for (; at_ < text_.size(); ++at_) sum += width(1);
        return sum;
    }

private:
    // One brace group, or one character, at `scale`.
    double argument(double scale) {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
        if (at_ < text_.size() && text_[at_] == '{') {
            ++at_;
            const int w = width(scale);
            ++at_;  // "}"
            return w;
        }
        return item(scale);
    }
    std::string_view word() {
        const std::size_t start = at_;
        while (at_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_])) != 0)
            ++at_;
        if (at_ == start && at_ < text_.size()) ++at_;
        return text_.substr(start, at_ - start);
    }
    std::string_view group() {
        if (at_ >= text_.size() || text_[at_] != '{') return {};
        const std::size_t start = ++at_;
        for (int depth = 1; at_ < text_.size() && depth > 0; ++at_) {
            if (text_[at_] == '{') ++depth;
            if (text_[at_] == '}') --depth;
        }
        return text_.substr(start, at_ - start - 1);
    }
    double environment(double scale);
    double command(double scale);
    double item(double scale) {
        const char c = text_[at_];
        if (c == '\\') return command(scale);
        ++at_;
        if (c == '{') {
            const int w = width(scale);
            ++at_;
            return w;
        }
        if (c == '_' || c == '^') return argument(scale * 0.7);
        if (c >= '0' && c <= '9') return 5 * scale;
        if (std::isalpha(static_cast<unsigned char>(c)) != 0) return 6 * scale;
        if (c == '+' || c == '-') return 12.5 * scale;
        if (c == '=') return 13.5 * scale;
        if (c == '(' || c == ')' || c == '[' || c == ']' || c == '|') return 4 * scale;
        if (c == ',' || c == '.' || c == ':') return 3 * scale;
        return 0;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

double Measure::command(double scale) {
    ++at_;
    const std::string_view name = word();
    if (name == "frac" || name == "dfrac" || name == "tfrac") {
        // A fraction at the size of text has its digits at 7pt.
        const double size = name == "tfrac" ? scale * 0.8 : scale;
        const double a = argument(size), b = argument(size);
        return std::max(a, b) + 2;
    }
    if (name == "begin") return environment(scale);
    if (name == "text" || name == "operatorname") return 5.5 * static_cast<double>(group().size());
    if (name == "boxed") return argument(scale) + kBox;
    if (name == "left" || name == "right" || name.starts_with("big") || name.starts_with("Big")) {
        const bool none = at_ < text_.size() && text_[at_] == '.';
        item(scale);
        return none ? 0 : 5 * scale;
    }
    if (name == "qquad") return 20;
    if (name == "quad") return 10;
    if (name == "cdot") return 7.5 * scale;
    if (name == "det") return 16 * scale;
    if (name == "\\") return 0;
    return 10 * scale;  // an arrow, a relation, a letter
}

// A matrix or an array: its columns' widest cells at the size of text, the
// gaps between them and the delimiters.
double Measure::environment(double scale) {
    const std::string name{group()};
    if (name == "array") group();  // the columns' alignment
    const std::string end = "\\end{" + name + "}";
    const std::size_t close = text_.find(end, at_);
    const std::string_view inside = text_.substr(at_, close - at_);
    at_ = close == std::string_view::npos ? text_.size() : close + end.size();
    std::vector<double> columns;
    std::size_t column = 0;
    for (std::size_t from = 0; from <= inside.size();) {
        std::size_t to = from;
        for (int depth = 0; to < inside.size(); ++to) {
            if (inside[to] == '{') ++depth;
            if (inside[to] == '}') --depth;
            if (depth == 0 && (inside[to] == '&' || inside.substr(to).starts_with("\\\\"))) break;
        }
        std::string_view cell = inside.substr(from, to - from);
        if (cell.starts_with('[')) cell.remove_prefix(cell.find(']') + 1);
        Measure m{cell};
        if (columns.size() <= column) columns.push_back(0);
        // Digits in a stack are as wide as in the text; a matrix's
        // fractions are at the size of text.
        const double cellScale = name == "array" ? scale : scale * 0.8;
        columns[column] = std::max(columns[column], static_cast<double>(m.width(cellScale)));
        const bool rowEnds = to < inside.size() && inside[to] == '\\';
        column = rowEnds ? 0 : column + 1;
        from = to + (rowEnds ? 2 : 1);
    }
    double sum = kParentheses;
    for (const double w : columns) sum += w + kColumnGap;
    return sum;
}

std::string label(int first, int last) {
    return "\\text{columns " + std::to_string(first) + " to " + std::to_string(last) + ": }";
}

}  // namespace

int widthOf(const exact::Rational& q, bool large) {
    const int sign = q < 0 ? kMinus : 0;
    const int num = digitsWidth(exact::numeratorOf(q));
    if (exact::denominatorOf(q) == 1) return sign + num;
    const int digits = std::max(num, digitsWidth(exact::denominatorOf(q)));
    // A fraction at the size of text has its digits at 7pt.
    return sign + (large ? digits : digits * 4 / 5) + 2;
}

Grid gridOf(const exact::Matrix& m, bool large) {
    const int n = m.order();
    Grid g{.rows = n, .columns = n, .text = {}, .width = {}, .fractions = false, .large = large};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const std::string number = latex::number(m(i, j));
            g.text.push_back(large ? displaySize(number) : textSize(number));
            g.width.push_back(widthOf(m(i, j), large));
            g.fractions = g.fractions || exact::denominatorOf(m(i, j)) != 1;
        }
    }
    return g;
}

void box(Grid& g, int i, int j) {
    g.text[g.at(i, j)] = "\\boxed{" + g.text[g.at(i, j)] + "}";
    g.width[g.at(i, j)] += kBox;
}

int widthOf(const Grid& g, int first, int last) {
    int width = kParentheses + kColumnGap * (last - first);
    for (int j = first; j <= last; ++j) {
        int column = 0;
        for (int i = 1; i <= g.rows; ++i) column = std::max(column, g.width[g.at(i, j)]);
        width += column;
    }
    return width;
}

int widthOf(const Grid& g) {
    return widthOf(g, 1, g.columns);
}

std::string pmatrix(const Grid& g, int first, int last) {
    return matrixIn(g, first, last, "pmatrix");
}

std::string matrixIn(const Grid& g, int first, int last, std::string_view environment) {
    std::string out = "\\begin{" + std::string{environment} + "} ";
    for (int i = 1; i <= g.rows; ++i) {
        // Rows of fractions at display size need room between them.
        if (i > 1) out += !g.fractions ? " \\\\ " : g.large ? " \\\\[1.5ex] " : " \\\\[1ex] ";
        for (int j = first; j <= last; ++j) {
            if (j > first) out += " & ";
            out += g.text[g.at(i, j)];
        }
    }
    return out + " \\end{" + std::string{environment} + "}";
}

std::string pmatrix(const Grid& g) {
    return pmatrix(g, 1, g.columns);
}

std::vector<std::string> matrixLines(const std::string& lead, int leadWidth, const Grid& g) {
    if (leadWidth + widthOf(g) <= kRoom) return {lead + pmatrix(g)};
    std::vector<std::string> lines = columnGroups(g, "pmatrix", kRoom - leadWidth);
    lines.front().insert(0, lead);
    return lines;
}

std::vector<std::string> columnGroups(const Grid& g, std::string_view environment, int room) {
    std::vector<std::string> lines;
    for (int first = 1; first <= g.columns;) {
        int last = first;  // a column wider than the room still stands alone
        while (last < g.columns && kGroupLabel + widthOf(g, first, last + 1) <= room) ++last;
        lines.push_back(label(first, last) + matrixIn(g, first, last, environment));
        first = last + 1;
    }
    return lines;
}

}  // namespace present::layout

namespace present::layout {

int widthOf(std::string_view latex) {
    return Measure{latex}.total();
}

namespace {

// Where a line may be cut after `from`: before the signs of its outermost
// sum, or, `products`, before its products' dots and its "=" as well;
// outside braces, \left ... \right and environments. Plain parentheses and
// a \bigl ... \bigr pair are fixed in size, so a line may be cut inside them.
std::vector<std::size_t> cutsOf(std::string_view line, std::size_t from, bool products) {
    std::vector<std::size_t> cuts;
    int depth = 0;
    for (std::size_t i = from; i + 2 < line.size(); ++i) {
        const std::string_view rest = line.substr(i);
        if (rest.starts_with("\\left") || rest.starts_with("\\begin") || line[i] == '{') ++depth;
        if (rest.starts_with("\\right") || rest.starts_with("\\end") || line[i] == '}') --depth;
        const bool sign = rest.starts_with(" + ") || rest.starts_with(" - ");
        const bool product = rest.starts_with(" \\cdot ") || rest.starts_with(" = ");
        if (depth == 0 && (sign || (products && product))) cuts.push_back(i);
    }
    return cuts;
}

// `line` cut at `cuts` into lines as full as the room lets them be, the
// ones after the first as "&\quad " and their piece.
std::vector<std::string> filled(const std::string& line, const std::vector<std::size_t>& cuts,
                                int room) {
    std::vector<std::string> lines{line.substr(0, cuts.empty() ? line.size() : cuts.front())};
    for (std::size_t k = 0; k < cuts.size(); ++k) {
        const std::size_t end = k + 1 < cuts.size() ? cuts[k + 1] : line.size();
        const std::string piece = line.substr(cuts[k] + 1, end - cuts[k] - 1);
        if (widthOf(lines.back() + " " + piece) <= room) {
            lines.back() += " " + piece;
        } else {
            lines.push_back("&\\quad " + piece);
        }
    }
    return lines;
}

}  // namespace

std::vector<std::string> brokenLine(const std::string& line, int room) {
    const std::size_t align = line.find('&');
    if (align == std::string::npos || widthOf(line) <= room) return {line};
    // Before the signs of the sum first; a line still too wide, a term
    // wider than the room, before its products' dots too.
    std::vector<std::string> lines;
    for (const std::string& piece : filled(line, cutsOf(line, align + 3, false), room)) {
        if (widthOf(piece) <= room) {
            lines.push_back(piece);
            continue;
        }
        for (std::string& part : filled(piece, cutsOf(piece, piece.find('&') + 3, true), room))
            lines.push_back(std::move(part));
    }
    return lines;
}

namespace {

// Columns first..last of b, with its rule where it falls among them.
std::string blockPart(const exact::Block& b, int split, int first, int last) {
    exact::Block part{b.rows(), last - first + 1};
    for (int i = 1; i <= b.rows(); ++i)
        for (int j = first; j <= last; ++j) part(i, j - first + 1) = b(i, j);
    const int rule = split >= first && split < last ? split - first + 1 : 0;
    return latex::block(part, rule);
}

}  // namespace

std::vector<std::string> blockLines(const std::string& lead, const exact::Block& b, int split) {
    const std::string whole = lead + latex::block(b, split);
    if (widthOf(whole) <= kLineRoom) return {whole};
    std::vector<std::string> lines;
    for (int first = 1; first <= b.columns();) {
        const std::string head = (lines.empty() ? lead : std::string{});
        int last = first;  // a column wider than the room still stands alone
        while (last < b.columns() && widthOf(head + label(first, last + 1) +
                                             blockPart(b, split, first, last + 1)) <= kLineRoom)
            ++last;
        lines.push_back(head + label(first, last) + blockPart(b, split, first, last));
        first = last + 1;
    }
    return lines;
}

}  // namespace present::layout
