// The two write-up formats: how LaTeX and Markdown write headings, sentences and displays.
#include "present/writeup.hpp"

#include <string_view>
#include <utility>

#include "present/latex_math.hpp"
#include "present/writeup_layout.hpp"

namespace present {
namespace {

// The lines of a display joined by "\\", each on a line of its own.
void appendLines(std::string& out, const Display& display) {
    for (std::size_t i = 0; i < display.lines.size(); ++i) {
        // "{}" keeps "\\" from taking a line that opens with "[" for the
        // space to leave after it.
        if (i > 0 && display.lines[i].starts_with('[')) out += "{}";
        out += display.lines[i];
        out += i + 1 < display.lines.size() ? " \\\\\n" : "\n";
    }
}

// pdflatex reads a source line into a buffer of its own and stops at one
// longer than it ("Unable to read an entire line"), which a row of a large
// matrix would be: no line it is given is much longer than this.
constexpr std::size_t kLongestSourceLine = 900;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// `text` at the end of `out`, which ends a line, with every line longer than
// kLongestSourceLine broken at its last blank, which TeX reads as the line
// break it reads a blank as; within digits alone, by a comment, which joins
// them. A blank that starts a line is kept: a line left empty would end the
// paragraph, and a display with it.
void appendShortLines(std::string& out, std::string_view text) {
    constexpr std::size_t kNone = std::string::npos;
    std::size_t start = out.size(), blank = kNone;
    for (const char c : text) {
        if (c != '\n' && out.size() - start >= kLongestSourceLine) {
            if (blank != kNone) {
                out[blank] = '\n';
                start = blank + 1;
                blank = kNone;
            } else if (isDigit(c) && isDigit(out.back())) {
                out += "%\n";
                start = out.size();
            }
        }
        if (c == '\n') {
            start = out.size() + 1;
            blank = kNone;
        }
        if (c == ' ' && out.size() > start) blank = out.size();
        out += c;
    }
}

// The display with every line wider than the text cut before the signs of
// its sum, each piece on a line of its own under the first. A line alone
// that is too wide is aligned at its first "=" to be cut so.
Display fittedToPage(const Display& display) {
    if (!display.aligned) {
        const std::string& line = display.lines.front();
        const std::size_t equals = line.find(" = ");
        if (display.lines.size() > 1 || equals == std::string::npos ||
            layout::widthOf(line) <= layout::kRoom)
            return display;
        // Aligned only to be cut: a line that cannot be cut stays as it was.
        Display cut = fittedToPage(Display{
            .lines = {line.substr(0, equals) + " &" + line.substr(equals + 1)}, .aligned = true});
        return cut.lines.size() > 1 ? cut : display;
    }
    Display fitted{.lines = {}, .aligned = true};
    for (const std::string& line : display.lines) {
        for (std::string& piece : layout::brokenLine(line))
            fitted.lines.push_back(std::move(piece));
    }
    return fitted;
}

// Before a heading: a page break there unless the page has room for the
// heading and about six lines after it, so that no heading stands alone at
// the foot of a page. Glue and penalties alone, as the needspace package
// makes them, for a fragment that loads no package for it: a break before
// the heading costs little and finds the rest of the page stretched to its
// foot; the room the lines need, counted and taken back at once, is charged
// after a penalty that all but forbids a break, so that where it does not
// fit the page is ended before the heading instead.
constexpr std::string_view kKeepWithNext =
    "\\par\\vskip 0pt plus 6\\baselineskip\\penalty-100\\vskip 0pt plus -6\\baselineskip\n"
    "\\vskip 6\\baselineskip\\penalty9999\\vskip -6\\baselineskip\\vskip 0pt\\relax\n";

// A fragment for a document that loads amsmath: unnumbered subsections,
// paragraphs, \[ \] for one line and align* or gather* for several.
class LatexStyle final : public WriteupStyle {
public:
    void heading(std::string& out, std::string_view words) const override {
        out += kKeepWithNext;
        out += "\\subsection*{" + latex::escaped(words) + "}\n\n";
    }
    void subheading(std::string& out, std::string_view words) const override {
        out += kKeepWithNext;
        out += "\\subsubsection*{" + latex::escaped(words) + "}\n\n";
    }
    void sentence(std::string& out, std::span<const Phrase> phrases) const override {
        std::string text;
        for (const Phrase& p : phrases)
            text += p.math ? "$" + std::string{p.text} + "$" : latex::escaped(p.text);
        appendShortLines(out, text + "\n\n");
    }
    void display(std::string& out, const Display& display) const override {
        // A sentence that ends in ":" introduces the display: both in one
        // paragraph, where TeX breaks no page before a display. Displays
        // one after another share a paragraph too, which spares the empty
        // line TeX sets before a display that opens one.
        if (out.ends_with(":\n\n") || out.ends_with("\\]\n\n") || out.ends_with("*}\n\n"))
            out.pop_back();
        const Display fitted = fittedToPage(display);
        if (fitted.lines.size() == 1 && !fitted.aligned) {
            appendShortLines(out, "\\[\n" + fitted.lines.front() + "\n\\]\n\n");
            return;
        }
        const std::string_view environment = fitted.aligned ? "align*" : "gather*";
        std::string text;
        ((text += "\\begin{") += environment) += "}\n";
        appendLines(text, fitted);
        ((text += "\\end{") += environment) += "}\n\n";
        appendShortLines(out, text);
    }
    void matrixColumns(std::string& out, int columns) const override {
        out += "\\setcounter{MaxMatrixCols}{" + std::to_string(columns) + "}\n\n";
    }
};

// Markdown with its mathematics in $$ blocks, one block per display, in
// the environments KaTeX and MathJax both render inside one: aligned and
// gathered.
class MarkdownStyle final : public WriteupStyle {
    static std::string_view characterReference(char c) {
        switch (c) {
            case '[':
                return "&#91;";
            case ']':
                return "&#93;";
            case '\\':
                return "&#92;";
            default:
                return {};
        }
    }

public:
    void heading(std::string& out, std::string_view words) const override {
        out += "## " + escaped(words) + "\n\n";
    }
    void subheading(std::string& out, std::string_view words) const override {
        out += "### " + escaped(words) + "\n\n";
    }
    void sentence(std::string& out, std::span<const Phrase> phrases) const override {
        for (const Phrase& p : phrases)
            out += p.math ? "$" + std::string{p.text} + "$" : escaped(p.text);
        out += "\n\n";
    }
    void display(std::string& out, const Display& display) const override {
        out += "$$\n";
        if (display.lines.size() == 1 && !display.aligned) {
            out += display.lines.front() + "\n";
        } else {
            const std::string_view environment = display.aligned ? "aligned" : "gathered";
            ((out += "\\begin{") += environment) += "}\n";
            appendLines(out, display);
            ((out += "\\end{") += environment) += "}\n";
        }
        out += "$$\n\n";
    }
    // Neither renderer limits a matrix's columns.
    void matrixColumns(std::string&, int) const override {}

private:
    // Every character Markdown may take as markup, after a backslash; a
    // sign that starts a line could start a list. Brackets and backslashes
    // as character references: after a backslash, "\[" and "\(" open
    // mathematics to the renderers of notebooks and notes.
    static std::string escaped(std::string_view words) {
        std::string out;
        for (const char c : words) {
            if (const std::string_view reference = characterReference(c); !reference.empty()) {
                out += reference;
                continue;
            }
            const bool markup = std::string_view{"`*_{}<>#|$~"}.find(c) != std::string_view::npos;
            const bool listMark =
                out.empty() && std::string_view{"+-"}.find(c) != std::string_view::npos;
            if (markup || listMark) out += '\\';
            out += c;
        }
        return out;
    }
};

std::unique_ptr<const WriteupStyle> styleOf(WriteupFormat format) {
    if (format == WriteupFormat::latex) return std::make_unique<LatexStyle>();
    return std::make_unique<MarkdownStyle>();
}

}  // namespace

Writeup::Writeup(WriteupFormat format)
    : style_(styleOf(format)), columns_(latex::kDefaultMatrixColumns) {}

void Writeup::heading(std::string_view words) {
    style_->heading(out_, words);
}

void Writeup::subheading(std::string_view words) {
    style_->subheading(out_, words);
}

void Writeup::sentence(std::string_view words) {
    sentence({Phrase{.text = words, .math = false}});
}

void Writeup::sentence(std::initializer_list<Phrase> phrases) {
    sentence(std::span<const Phrase>{phrases.begin(), phrases.size()});
}

void Writeup::sentence(std::span<const Phrase> phrases) {
    style_->sentence(out_, phrases);
}

void Writeup::display(const Display& display) {
    style_->display(out_, display);
}

void Writeup::display(std::string line) {
    display(Display{.lines = {std::move(line)}});
}

void Writeup::matrixColumns(int columns) {
    if (columns <= columns_) return;
    columns_ = columns;
    style_->matrixColumns(out_, columns);
}

std::string Writeup::take() {
    return std::exchange(out_, {});
}

std::string_view writeupPreamble(WriteupFormat format) {
    if (format == WriteupFormat::markdown) return {};
    return "% A fragment for a LaTeX document that loads amsmath (\\usepackage{amsmath}).\n\n";
}

}  // namespace present
