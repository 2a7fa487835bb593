// The two write-up formats: how LaTeX and Markdown write headings, sentences and displays.
#include "present/writeup.hpp"

#include <string_view>
#include <utility>

#include "present/latex_math.hpp"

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

// A fragment for a document that loads amsmath: unnumbered subsections,
// paragraphs, \[ \] for one line and align* or gather* for several.
class LatexStyle final : public WriteupStyle {
public:
    void heading(std::string& out, std::string_view words) const override {
        out += "\\subsection*{" + latex::escaped(words) + "}\n\n";
    }
    void subheading(std::string& out, std::string_view words) const override {
        out += "\\subsubsection*{" + latex::escaped(words) + "}\n\n";
    }
    void sentence(std::string& out, std::string_view words) const override {
        out += latex::escaped(words) + "\n\n";
    }
    void words(std::string& out, std::string_view words) const override {
        out += latex::escaped(words);
    }
    void display(std::string& out, const Display& display) const override {
        if (display.lines.size() == 1 && !display.aligned) {
            out += "\\[\n" + display.lines.front() + "\n\\]\n\n";
            return;
        }
        const std::string_view environment = display.aligned ? "align*" : "gather*";
        ((out += "\\begin{") += environment) += "}\n";
        appendLines(out, display);
        ((out += "\\end{") += environment) += "}\n\n";
    }
    void matrixColumns(std::string& out, int columns) const override {
        out += "\\setcounter{MaxMatrixCols}{" + std::to_string(columns) + "}\n\n";
    }
};

// Markdown with its mathematics in $$ blocks, one block per display, in
// the environments KaTeX and MathJax both render inside one: aligned and
// gathered.
class MarkdownStyle final : public WriteupStyle {
public:
    void heading(std::string& out, std::string_view words) const override {
        out += "## " + escaped(words) + "\n\n";
    }
    void subheading(std::string& out, std::string_view words) const override {
        out += "### " + escaped(words) + "\n\n";
    }
    void sentence(std::string& out, std::string_view words) const override {
        out += escaped(words) + "\n\n";
    }
    void words(std::string& out, std::string_view words) const override { out += escaped(words); }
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
    // sign that starts a line could start a list.
    static std::string escaped(std::string_view words) {
        std::string out;
        for (const char c : words) {
            const bool markup =
                std::string_view{"\\`*_{}[]<>#|$~"}.find(c) != std::string_view::npos;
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
    style_->sentence(out_, words);
}

// The words spelled by the format, the mathematics between single dollars,
// which LaTeX and the Markdown renderers both set inline.
void Writeup::sentence(const std::vector<Phrase>& phrases) {
    for (const Phrase& p : phrases) {
        if (p.math) {
            ((out_ += '$') += p.text) += '$';
        } else {
            style_->words(out_, p.text);
        }
    }
    out_ += "\n\n";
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
