// Numbers, matrices and row operations written in LaTeX's math mode.
#include "present/latex_math.hpp"

namespace present::latex {
namespace {

// The cells of a row of `columns` entries, joined by " & ".
template <class Source>
void appendRow(std::string& out, const Source& source, int i, int columns) {
    for (int j = 1; j <= columns; ++j) {
        if (j > 1) out += " & ";
        out += number(source(i, j));
    }
}

// Rows joined by " \\ ", or by " \\[1ex] " when a cell is a fraction: the
// rows of fractions set at their usual height would touch.
template <class Source>
void appendRows(std::string& out, const Source& source, int rows, int columns) {
    bool fractions = false;
    for (int i = 1; i <= rows && !fractions; ++i) {
        for (int j = 1; j <= columns && !fractions; ++j)
            fractions = exact::denominatorOf(source(i, j)) != 1;
    }
    for (int i = 1; i <= rows; ++i) {
        if (i > 1) out += fractions ? " \\\\[1ex] " : " \\\\ ";
        appendRow(out, source, i, columns);
    }
}

// "4R_1", "\frac{1}{2}R_1", "R_1": a multiple of a row, its factor not negative.
std::string multiple(const exact::Rational& amount, int row) {
    if (amount == 1) return rowName(row);
    return number(amount) + rowName(row);
}

// The digits of |x|, in lines of kDigitsPerLine stacked right-aligned
// when there are more: TeX cannot break a number, and a line of a few
// hundred digits would run off the page, or past the widest box TeX can
// make when a matrix holds many of them.
void appendDigits(std::string& out, const exact::Integer& x) {
    std::string digits = exact::text(x);
    if (!digits.empty() && digits.front() == '-') digits.erase(0, 1);
    if (digits.size() <= kDigitsPerLine) {
        out += digits;
        return;
    }
    out += "\\begin{array}{r} ";
    // The first line takes what is left over, so that the others are full.
    std::size_t line = digits.size() % kDigitsPerLine;
    if (line == 0) line = kDigitsPerLine;
    for (std::size_t start = 0; start < digits.size(); start += line, line = kDigitsPerLine) {
        if (start > 0) out += " \\\\ ";
        out.append(digits, start, line);
    }
    out += " \\end{array}";
}

}  // namespace

std::string number(const exact::Rational& q) {
    std::string out = q < 0 ? "-" : "";
    const exact::Integer& den = exact::denominatorOf(q);
    if (den == 1) {
        appendDigits(out, exact::numeratorOf(q));
        return out;
    }
    out += "\\frac{";
    appendDigits(out, exact::numeratorOf(q));
    out += "}{";
    appendDigits(out, den);
    out += '}';
    return out;
}

std::string factor(const exact::Rational& q) {
    std::string n = number(q);
    if (q >= 0) return n;
    // Parentheses as tall as a fraction or a stack of digits.
    if (n.find('\\') == std::string::npos) return "(" + n + ")";
    return "\\left(" + n + "\\right)";
}

std::string indexed(std::string_view letter, int i, int j) {
    std::string out{letter};
    out += "_{";
    out += std::to_string(i);
    if (i > 9 || j > 9) out += ',';
    out += std::to_string(j);
    out += '}';
    return out;
}

std::string rowName(int i) {
    if (i > 9) return "R_{" + std::to_string(i) + "}";
    return "R_" + std::to_string(i);
}

std::string matrix(const exact::Matrix& m, std::string_view environment) {
    std::string out = "\\begin{";
    (out += environment) += "} ";
    appendRows(out, m, m.order(), m.order());
    ((out += " \\end{") += environment) += '}';
    return out;
}

std::string block(const exact::Block& b, int split) {
    std::string out = "\\left(\\begin{array}{";
    for (int j = 1; j <= b.columns(); ++j) {
        if (split > 0 && j == split + 1) out += '|';
        out += 'c';
    }
    out += "} ";
    appendRows(out, b, b.rows(), b.columns());
    out += " \\end{array}\\right)";
    return out;
}

std::string operation(const exact::RowOperation& op) {
    const std::string target = rowName(op.row) + " \\to ";
    switch (op.kind) {
        case exact::RowOperation::Kind::swap:
            return rowName(op.row) + " \\leftrightarrow " + rowName(op.other);
        case exact::RowOperation::Kind::scale: {
            const bool negative = op.factor < 0;
            const exact::Rational amount = negative ? exact::Rational{-op.factor} : op.factor;
            return target + (negative ? "-" : "") + multiple(amount, op.row);
        }
        case exact::RowOperation::Kind::subtract:
            break;
    }
    const bool add = op.factor < 0;
    const exact::Rational amount = add ? exact::Rational{-op.factor} : op.factor;
    return target + rowName(op.row) + (add ? " + " : " - ") + multiple(amount, op.other);
}

std::string text(std::string_view words) {
    return "\\text{" + escaped(words) + "}";
}

std::string escaped(std::string_view words) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const char c = words[i];
        switch (c) {
            case '-':
                // "--" would be a dash: "--steps" keeps both hyphens.
                out += words.substr(i + 1).starts_with('-') ? "-{}" : "-";
                break;
            case '#':
            case '$':
            case '%':
            case '&':
            case '_':
            case '{':
            case '}':
                (out += '\\') += c;
                break;
            case '|':
                out += "\\textbar{}";  // the default font has a dash in its place
                break;
            case '<':
                out += "\\textless{}";
                break;
            case '>':
                out += "\\textgreater{}";
                break;
            case '~':
                out += "\\textasciitilde{}";
                break;
            case '^':
                out += "\\textasciicircum{}";
                break;
            case '\\':
                out += "\\textbackslash{}";
                break;
            default:
                // A byte outside printable ASCII could be half a character
                // the document's encoding does not know.
                out += c >= 0x20 && c <= 0x7e ? c : '?';
        }
    }
    return out;
}

}  // namespace present::latex
