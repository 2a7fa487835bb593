// Polynomials in λ, matrices of them, surds, decimals and column vectors in LaTeX's math mode.
#include "present/polynomial_latex.hpp"

#include <cctype>

#include "present/eigen_text.hpp"
#include "present/latex_math.hpp"

namespace present::latex {
namespace {

// number takes a Rational, so surd passes its integers through here. They then get the sign and
// the stacked lines that number gives any long value.
exact::Rational rationalOf(const exact::Integer& x) {
    exact::Rational q;
    exact::setInteger(q, x);
    return q;
}

// "\lambda", "\lambda^2", "\lambda^{12}".
std::string powerOfLambda(int power) {
    // Expects power to be at least 1: termOf deals with a constant itself, and a power of 0 would
    // come out as "\lambda^0".
    std::string out{kLambda};
    if (power == 1) return out;
    const std::string exponent = std::to_string(power);
    // TeX's ^ raises only the next token, so "^12" without braces would raise the 1 and leave the
    // 2 on the line.
    return out + "^" + (exponent.size() == 1 ? exponent : "{" + exponent + "}");
}

// The magnitude of one term, its sign written apart: "3\lambda^2", "\lambda", "7".
std::string termOf(const exact::Rational& magnitude, int power) {
    // The constant goes first, because the next line drops a magnitude of 1: a constant term 1
    // would otherwise leave no text at all.
    if (power == 0) return number(magnitude);
    return (magnitude == 1 ? std::string{} : number(magnitude)) + powerOfLambda(power);
}

// The terms in descending powers, or ascending ones, each after the first
// with its sign in front.
std::vector<std::string> termsOf(const exact::Polynomial& p, bool ascending) {
    std::vector<std::string> terms;
    const int last = p.degree();
    for (int k = 0; k <= last; ++k) {
        const int power = ascending ? k : last - k;
        const exact::Rational c = p.coefficient(power);
        // Zero coefficients are skipped, so 2λ^3 - λ gives two terms, "2\lambda^3" and " -
        // \lambda".
        if (exact::isZero(c)) continue;
        const bool negative = c < 0;
        std::string sign = negative ? " - " : " + ";
        // Whether a term is the first is read from the list, not from k, since terms with a zero
        // coefficient may have been skipped before it.
        if (terms.empty()) sign = negative ? "-" : "";
        terms.push_back(sign + termOf(negative ? exact::Rational{-c} : c, power));
    }
    // Reached for the zero polynomial, so the result holds at least one term and a caller has
    // something to print.
    if (terms.empty()) terms.emplace_back("0");
    return terms;
}

std::string joined(const std::vector<std::string>& terms) {
    std::string out;
    for (const std::string& term : terms) out += term;
    return out;
}

// A number less a multiple of λ, such as an entry of A - λI.
bool numberFirst(const exact::Polynomial& p) {
    // True for 2 - λ. False for -λ, which has no number to put in front, and for λ - 2, which
    // already starts without a minus.
    return p.degree() == 1 && !exact::isZero(p.coefficient(0)) && p.leading() < 0;
}

bool hasFraction(const exact::PolynomialMatrix& m) {
    for (int i = 1; i <= m.rows(); ++i)
        for (int j = 1; j <= m.columns(); ++j)
            for (const exact::Rational& c : m(i, j).coefficients())
                if (exact::denominatorOf(c) != 1) return true;
    return false;
}

// Where the command at `at` (a backslash) ends, its width added to `width`:
// one for a sign, nothing for sizing and grouping; \begin{...} and \end{...}
// with their names.
std::size_t afterCommand(std::string_view latex, std::size_t at, std::size_t& width) {
    // The name is the run of letters after the backslash. It is empty for a command such as the
    // row break, whose second character is no letter.
    std::size_t end = at + 1;
    while (end < latex.size() && std::isalpha(static_cast<unsigned char>(latex[end]))) ++end;
    const std::string_view name = latex.substr(at + 1, end - at - 1);
    if (name == "begin" || name == "end") {
        // Skips past the closing brace so that the letters of the environment's name are not
        // counted as mathematics. Without a closing brace the rest of the text is skipped.
        const std::size_t close = latex.find('}', end);
        return close == std::string_view::npos ? latex.size() : close + 1;
    }
    const bool drawsNothing = name.empty() || name == "left" || name == "right" || name == "frac" ||
                              name == "bigl" || name == "bigr" || name == "quad" || name == "qquad";
    if (!drawsNothing) ++width;
    // A command without letters is two characters long. Stopping after the first backslash of a
    // row break would make the second one look like the start of another command.
    return name.empty() ? at + 2 : end;
}

}  // namespace

std::string polynomial(const exact::Polynomial& p) {
    return joined(termsOf(p, false));
}

std::vector<std::string> polynomialTerms(const exact::Polynomial& p) {
    return termsOf(p, false);
}

std::string polynomialCell(const exact::Polynomial& p) {
    // For -λ + 2 numberFirst holds, so termsOf runs upwards: power 0 gives "2", then power 1 gives
    // " - \lambda".
    return joined(termsOf(p, numberFirst(p)));
}

std::string polynomialFactor(const exact::Polynomial& p) {
    // Covers constants and the zero polynomial. A negative constant gets its parentheses from
    // factor, a positive one gets none.
    if (p.degree() <= 0) return factor(p.coefficient(0));
    // Unlike factor, this cannot look for just any backslash: \lambda has one, so every factor
    // would get the tall parentheses. Only a fraction or a stack of digits calls for them.
    const std::string cell = polynomialCell(p);
    // Parentheses as tall as a fraction or a stack of digits.
    if (cell.find("\\frac") == std::string::npos && cell.find("\\begin") == std::string::npos)
        return "(" + cell + ")";
    return "\\left(" + cell + "\\right)";
}

std::string polynomialMatrix(const exact::PolynomialMatrix& m, std::string_view environment) {
    // One fraction in any coefficient spaces all the rows apart, so the matrix stays evenly set.
    const std::string_view rowBreak = hasFraction(m) ? " \\\\[1ex] " : " \\\\ ";
    std::string out = "\\begin{" + std::string{environment} + "} ";
    for (int i = 1; i <= m.rows(); ++i) {
        if (i > 1) out += rowBreak;
        for (int j = 1; j <= m.columns(); ++j)
            out += (j > 1 ? " & " : "") + polynomialCell(m(i, j));
    }
    return out + " \\end{" + std::string{environment} + "}";
}

std::string column(const std::vector<exact::Rational>& v) {
    std::string out = "\\begin{pmatrix} ";
    for (std::size_t k = 0; k < v.size(); ++k) out += (k > 0 ? " \\\\ " : "") + number(v[k]);
    return out + " \\end{pmatrix}";
}

// Writes (a ± s√d)/c and leaves out the parts that are 1. With a = -1, s = 1, d = -3, c = 2, the
// radicand becomes 3, root becomes "i\sqrt{3}", and the result is "\frac{-1 \pm i\sqrt{3}}{2}".
std::string surd(const exact::QuadraticRoots& q) {
    const bool complex = q.d < 0;
    const exact::Integer radicand = complex ? exact::Integer{-q.d} : q.d;
    std::string root = q.s == 1 ? "" : number(rationalOf(q.s));
    if (complex) root += "i";
    // A radicand of 1 draws no root sign: s = 2 and d = -1 give "2i".
    if (radicand != 1) root += "\\sqrt{" + number(rationalOf(radicand)) + "}";
    // When s and d are both 1, nothing has been written yet, and the 1 after the \pm has to be put
    // in.
    if (root.empty()) root = "1";
    // Without a, the \pm stands before the fraction instead of inside its numerator.
    if (exact::isZero(q.a)) {
        if (q.c == 1) return "\\pm " + root;
        return "\\pm \\frac{" + root + "}{" + number(rationalOf(q.c)) + "}";
    }
    const std::string sum = number(rationalOf(q.a)) + " \\pm " + root;
    if (q.c == 1) return sum;
    return "\\frac{" + sum + "}{" + number(rationalOf(q.c)) + "}";
}

std::string decimal(const exact::Decimal& d) {
    const std::string printed = decimalText(d);
    const std::size_t e = printed.find('e');
    if (e == std::string::npos) return printed;
    // The character after the 'e' is taken to be the exponent's sign: a minus is kept, anything
    // else is dropped, and the digits are read from the one after it. A text with an unsigned
    // exponent would lose its first digit.
    const bool negative = printed[e + 1] == '-';
    return printed.substr(0, e) + " \\times 10^{" + (negative ? "-" : "") + printed.substr(e + 2) +
           "}";
}

// "2 - \lambda" counts 4: one for the digit, two for the minus, one for the letter, nothing for
// the blanks.
std::size_t roughWidth(std::string_view latex) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < latex.size(); ++i) {
        const char c = latex[i];
        if (c == '\\') {
            // One less than the command's end, because the loop's ++i then moves on to the
            // character after it.
            i = afterCommand(latex, i, width) - 1;
        } else if (c == '+' || c == '-' || c == '=') {
            width += 2;
        } else if (std::string_view{" {}^_&"}.find(c) == std::string_view::npos) {
            ++width;
        }
    }
    return width;
}

std::vector<std::string> packed(const std::vector<std::string>& pieces, std::size_t width) {
    // Starting with one empty line keeps back() valid, and means that no pieces give one empty
    // line rather than none.
    std::vector<std::string> lines{std::string{}};
    std::size_t used = 0;
    for (const std::string& piece : pieces) {
        const std::size_t w = roughWidth(piece);
        // A line may be exactly full: pieces of 30 and 14 share a line of 44, and one more
        // character starts the next. The test for an empty line keeps an over-wide first piece
        // from leaving a blank line above it.
        if (!lines.back().empty() && used + w > width) {
            lines.emplace_back();
            used = 0;
        }
        lines.back() += piece;
        used += w;
    }
    return lines;
}

}  // namespace present::latex
