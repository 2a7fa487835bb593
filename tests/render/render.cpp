// Running pdflatex and KaTeX on write-ups, and reading the results back out of the LaTeX.
#include "tests/render/render.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace render {
namespace {

namespace fs = std::filesystem;

bool onPath(const char* command) {
    return std::system((std::string{"command -v "} + command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string slurp(const fs::path& path) {
    std::ifstream in{path, std::ios::binary};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh directory for one rendering, left behind for a look when it fails.
fs::path workDirectory(std::string_view name) {
    fs::path dir = fs::path{testing::TempDir()} / "render" / std::string{name};
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs the command in dir with its output in out.log: whether it exited 0, and the log.
Outcome runIn(const fs::path& dir, const std::string& command) {
    const std::string line =
        "cd '" + dir.string() + "' && " + command + " >out.log 2>&1 </dev/null";
    const bool ok = std::system(line.c_str()) == 0;
    return {.ok = ok,
            .log = ok ? std::string{} : "in " + dir.string() + ":\n" + slurp(dir / "out.log"),
            .pages = 0,
            .overfull = 0,
            .pageLines = {}};
}

int count(std::string_view text, std::string_view what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + 1))
        ++n;
    return n;
}

// pdftotext's pages (split at form feeds) as their lines of text, trimmed,
// the empty ones and the page's number at its foot left out.
std::vector<std::vector<std::string>> pagesOf(const std::string& text) {
    std::vector<std::vector<std::string>> pages{{}};
    std::istringstream in{text};
    for (std::string line; std::getline(in, line);) {
        for (std::size_t feed; (feed = line.find('\f')) != std::string::npos;) {
            pages.emplace_back();
            line.erase(0, feed + 1);
        }
        line.erase(0, line.find_first_not_of(' '));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) pages.back().push_back(line);
    }
    for (std::vector<std::string>& page : pages) {
        const bool number =
            !page.empty() && page.back().find_first_not_of("0123456789") == std::string::npos;
        if (number) page.pop_back();
    }
    while (!pages.empty() && pages.back().empty()) pages.pop_back();
    return pages;
}

void write(const fs::path& path, std::string_view text) {
    std::ofstream{path, std::ios::binary} << text;
}

// Splits text at `separator` where it stands outside every group: braces
// and \begin ... \end.
std::vector<std::string> splitTopLevel(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts{std::string{}};
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("\\begin{")) ++depth;
        if (rest.starts_with("\\end{")) --depth;
        if (text[i] == '{') ++depth;
        if (text[i] == '}') --depth;
        if (depth == 0 && rest.starts_with(separator)) {
            parts.emplace_back();
            i += separator.size() - 1;
            continue;
        }
        parts.back() += text[i];
    }
    return parts;
}

// The body of the first \begin{environment} ... \end{environment} in text
// after `from`, where the same environment may not nest.
std::string_view body(std::string_view text, std::string_view environment) {
    const std::string open = "\\begin{" + std::string{environment} + "}";
    const std::string close = "\\end{" + std::string{environment} + "}";
    const std::size_t start = text.find(open);
    const std::size_t end = text.find(close, start);
    if (start == std::string_view::npos || end == std::string_view::npos)
        throw std::runtime_error("no " + open + " in: " + std::string{text.substr(0, 200)});
    return text.substr(start + open.size(), end - start - open.size());
}

// The source lines of a long row or number joined back: a line break is a
// blank to TeX, and a comment at the end of a line joins it to the next.
std::string asOneLine(std::string_view latex) {
    std::string line;
    for (std::size_t i = 0; i < latex.size(); ++i) {
        if (latex.substr(i).starts_with("%\n")) {
            ++i;
        } else {
            line += latex[i] == '\n' ? ' ' : latex[i];
        }
    }
    return line;
}

// The rows of a matrix written as one pmatrix, or as several, one for each
// group of columns of a matrix wider than the text: the groups' cells
// joined row by row.
exact::Matrix readMatrix(std::string_view source) {
    const std::string latex = asOneLine(source);
    std::vector<std::vector<std::string>> cells;
    for (std::size_t at = latex.find("\\begin{pmatrix}"); at != std::string::npos;
         at = latex.find("\\begin{pmatrix}", at + 1)) {
        const std::vector<std::string> rows =
            splitTopLevel(body(std::string_view{latex}.substr(at), "pmatrix"), "\\\\");
        if (!cells.empty() && rows.size() != cells.size())
            throw std::runtime_error("groups of columns with other rows: " + latex);
        cells.resize(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::string_view row = rows[i];
            // The extra space after a row of fractions: "\\[1ex]".
            if (row.starts_with("[")) row.remove_prefix(row.find(']') + 1);
            for (const std::string& cell : splitTopLevel(row, "&")) cells[i].push_back(cell);
        }
    }
    if (cells.empty()) throw std::runtime_error("no pmatrix in: " + latex);
    exact::Matrix m{static_cast<int>(cells.size())};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].size() != cells.size()) throw std::runtime_error("a row of " + latex);
        for (std::size_t j = 0; j < cells.size(); ++j)
            m(static_cast<int>(i) + 1, static_cast<int>(j) + 1) = readNumber(cells[i][j]);
    }
    return m;
}

// The digits of a number's part: plain, or a stack of lines in an array.
exact::Integer readDigits(std::string_view latex) {
    std::string digits;
    std::string_view rest = latex;
    if (const auto at = rest.find("\\begin{array}{r}"); at != std::string_view::npos)
        rest = body(latex, "array").substr(3);  // after "{r}"
    for (const char c : rest) {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c != ' ' && c != '\\') {
            throw std::runtime_error("not digits: " + std::string{latex});
        }
    }
    if (digits.empty()) throw std::runtime_error("no digits: " + std::string{latex});
    return exact::parseDigits(digits, 10);
}

// The text of the first display that opens with `lead`, a line alone
// (\\[ ... \\]) or lines (gather* or align*), up to its end.
std::optional<std::string_view> displayAfter(std::string_view text, std::string_view lead) {
    std::optional<std::string_view> first;
    for (const auto& [open, close] :
         {std::pair<std::string_view, std::string_view>{"\\[\n", "\n\\]"},
          {"\\begin{gather*}\n", "\n\\end{gather*}"},
          {"\\begin{align*}\n", "\n\\end{align*}"}}) {
        const std::string start = std::string{open} + std::string{lead};
        const std::size_t at = text.find(start);
        if (at == std::string_view::npos) continue;
        std::size_t end = text.find(close, at);
        // A matrix wider than the text goes on in displays of its groups of columns.
        constexpr std::string_view kGroup = "\n\\]\n\\[\n\\text{columns ";
        while (end != std::string_view::npos && text.substr(end).starts_with(kGroup))
            end = text.find(close, end + kGroup.size());
        const std::string_view found = text.substr(at + start.size(), end - at - start.size());
        if (!first || found.data() < first->data()) first = found;
    }
    return first;
}

// A^{-1} = \\frac{1}{\\det A}\\operatorname{adj}(A) = s (adj) \\ = (inverse): the
// inverse, once s times the matrix before it is found to be it.
exact::Matrix readFactoredInverse(std::string_view display) {
    const std::size_t open = display.find("\\begin{pmatrix}");
    const std::size_t next = display.find("\\\\\n&= ");
    if (open == std::string_view::npos || next == std::string_view::npos)
        throw std::runtime_error("not a factored inverse: " + std::string{display});
    const exact::Rational scale = readNumber(display.substr(0, open));
    const exact::Matrix adj = readMatrix(display.substr(open, next - open));
    const exact::Matrix inverse = readMatrix(display.substr(next));
    for (int i = 1; i <= inverse.order(); ++i)
        for (int j = 1; j <= inverse.order(); ++j)
            if (exact::Rational{scale * adj(i, j)} != inverse(i, j))
                throw std::runtime_error("the factored inverse is not the inverse after it");
    return inverse;
}

Section readSection(std::string_view text) {
    Section section;
    const auto source = displayAfter(text, "A = ");
    if (!source) throw std::runtime_error("no display of A");
    section.source = readMatrix(*source);
    const std::size_t results = text.find("Result");
    if (results == std::string_view::npos) throw std::runtime_error("no results");
    // The results, up to a part of their own such as the check, whose
    // displays set the right values beside the person's.
    std::string_view tail = text.substr(results);
    tail = tail.substr(0, tail.find("\\subsubsection*{"));
    if (const auto det = displayAfter(tail, "\\det A = ")) section.determinant = readNumber(*det);
    if (const auto inv = displayAfter(tail, "A^{-1} = ")) section.inverse = readMatrix(*inv);
    if (const auto inv =
            displayAfter(tail, "A^{-1} &= \\frac{1}{\\det A}\\operatorname{adj}(A) = ")) {
        if (section.inverse) throw std::runtime_error("the inverse given twice");
        section.inverse = readFactoredInverse(*inv);
        section.factored = true;
    }
    section.saysNoInverse = tail.find("A has no inverse") != std::string_view::npos;
    return section;
}

}  // namespace

std::optional<std::string> latexMissing() {
    if (onPath("pdflatex")) return std::nullopt;
    return "pdflatex is not installed (Debian's texlive-latex-base; .ci/render installs it)";
}

std::optional<std::string> katexMissing() {
    if (!onPath("node")) return "node is not installed (.ci/render installs it)";
    if (!fs::exists(fs::path{RENDER_DIR} / "node_modules" / "katex"))
        return "KaTeX is not installed: npm ci in " RENDER_DIR " (.ci/render does it)";
    return std::nullopt;
}

bool renderersRequired() {
    const char* required = std::getenv("KAVREL_RENDERERS_REQUIRED");
    return required != nullptr && std::string_view{required} == "1";
}

Outcome compileLatex(std::string_view fragment, std::string_view name) {
    const fs::path dir = workDirectory(name);
    write(dir / "doc.tex", "\\documentclass{article}\n\\usepackage{amsmath}\n\\begin{document}\n" +
                               std::string{fragment} + "\\end{document}\n");
    Outcome outcome = runIn(dir, "pdflatex -halt-on-error -interaction=nonstopmode doc.tex");
    if (!outcome.ok) return outcome;
    outcome.overfull = count(slurp(dir / "doc.log"), "Overfull \\hbox");
    const Outcome read =
        runIn(dir, "pdfinfo doc.pdf >info.txt && pdftotext -layout doc.pdf doc.txt");
    if (!read.ok) return read;
    const std::string info = slurp(dir / "info.txt");
    if (const auto at = info.find("Pages:"); at != std::string::npos)
        outcome.pages = std::stoi(info.substr(at + 6));
    outcome.pageLines = pagesOf(slurp(dir / "doc.txt"));
    return outcome;
}

std::vector<std::string> headingsAtAPagesFoot(std::string_view fragment, const Outcome& compiled,
                                              int lines) {
    std::vector<std::string> headings;
    for (const std::string_view command : {"\\subsection*{", "\\subsubsection*{"}) {
        for (std::size_t at = fragment.find(command); at != std::string_view::npos;
             at = fragment.find(command, at + 1)) {
            const std::size_t start = at + command.size();
            headings.emplace_back(fragment.substr(start, fragment.find('}', start) - start));
        }
    }
    // The last page's foot is the document's end, which a heading may well
    // be close to.
    std::vector<std::string> alone;
    for (std::size_t p = 0; p + 1 < compiled.pageLines.size(); ++p) {
        const std::vector<std::string>& page = compiled.pageLines[p];
        for (std::size_t k = 0; k < page.size(); ++k) {
            const bool heading =
                std::find(headings.begin(), headings.end(), page[k]) != headings.end();
            if (heading && page.size() - k - 1 < static_cast<std::size_t>(lines))
                alone.push_back(page[k]);
        }
    }
    return alone;
}

std::vector<std::string> overfullBoxes(std::string_view name) {
    const fs::path log = fs::path{testing::TempDir()} / "render" / std::string{name} / "doc.log";
    if (!fs::exists(log)) throw std::runtime_error("no log at " + log.string());
    std::vector<std::string> boxes;
    std::istringstream lines{slurp(log)};
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("Overfull \\hbox")) boxes.push_back(line);
    return boxes;
}

Outcome renderMarkdown(std::string_view markdown, std::string_view name) {
    const fs::path dir = workDirectory(name);
    write(dir / "doc.md", markdown);
    return runIn(dir, "node '" RENDER_DIR "/katex_blocks.js' doc.md");
}

std::vector<Section> readLatex(std::string_view document) {
    constexpr std::string_view kHeading = "\\subsection*{Matrix ";
    std::vector<Section> sections;
    for (std::size_t at = document.find(kHeading); at != std::string_view::npos;) {
        const std::size_t next = document.find(kHeading, at + 1);
        sections.push_back(readSection(document.substr(at, next - at)));
        at = next;
    }
    return sections;
}

namespace {

// The cells of the pmatrix that opens at the start of `text`, row by row.
std::vector<std::vector<std::string>> cellsOf(std::string_view text) {
    std::vector<std::vector<std::string>> cells;
    for (const std::string& row : splitTopLevel(body(text, "pmatrix"), "\\\\")) {
        std::string_view r = row;
        if (r.starts_with("[")) r.remove_prefix(r.find(']') + 1);
        cells.push_back(splitTopLevel(r, "&"));
        for (std::string& cell : cells.back()) {
            while (cell.starts_with(' ')) cell.erase(0, 1);
            while (cell.ends_with(' ')) cell.pop_back();
        }
    }
    return cells;
}

// "name = (right) \\qquad \\text{yours: }(yours)", on one line or two: a
// line for each boxed entry, its name indexed as a listed entry's is.
void readSideBySide(std::string_view document, std::vector<Against>& lines) {
    constexpr std::string_view kYours = "\\text{yours: }\\begin{pmatrix}";
    for (std::size_t at = document.find(kYours); at != std::string_view::npos;
         at = document.find(kYours, at + 1)) {
        const std::size_t right = document.rfind("\\begin{pmatrix}", at - 1);
        const std::size_t start = document.rfind('\n', right) + 1;
        const std::string_view name = document.substr(start, document.find(" = ", start) - start);
        const auto rightCells = cellsOf(document.substr(right));
        const auto yourCells = cellsOf(document.substr(at));
        for (std::size_t i = 0; i < rightCells.size(); ++i) {
            for (std::size_t j = 0; j < rightCells[i].size(); ++j) {
                const std::string& cell = rightCells[i][j];
                if (!cell.starts_with("\\boxed{")) continue;
                const std::string index =
                    std::to_string(i + 1) + (i > 8 || j > 8 ? "," : "") + std::to_string(j + 1);
                const std::string entry = name == "A^{-1}" ? "(A^{-1})_{" + index + "}"
                                                           : std::string{name} + "_{" + index + "}";
                lines.push_back(
                    {.name = entry, .right = readNumber(cell), .yours = yourCells.at(i).at(j)});
            }
        }
    }
}

}  // namespace

std::vector<Against> readAgainst(std::string_view document) {
    constexpr std::string_view kYours = " \\qquad \\text{yours: }{";
    std::vector<Against> lines;
    readSideBySide(document, lines);
    for (std::size_t at = document.find(kYours); at != std::string_view::npos;
         at = document.find(kYours, at + 1)) {
        const std::size_t start = document.rfind('\n', at) + 1;
        const std::string_view head = document.substr(start, at - start);
        const std::size_t equals =
            head.find(" = ") != std::string_view::npos ? head.find(" = ") : head.find(" &= ");
        if (equals == std::string_view::npos)
            throw std::runtime_error("no = in: " + std::string{head});
        const std::size_t value = head.find("= ", equals) + 2;
        std::string_view tail = document.substr(at + kYours.size());
        tail = tail.substr(0, tail.find('\n'));
        if (tail.ends_with(" \\\\")) tail.remove_suffix(3);
        if (!tail.ends_with('}')) throw std::runtime_error("no } after: " + std::string{tail});
        tail.remove_suffix(1);
        lines.push_back({.name = std::string{head.substr(0, equals)},
                         .right = readNumber(head.substr(value)),
                         .yours = std::string{tail}});
    }
    return lines;
}

exact::Rational readNumber(std::string_view source) {
    std::string line = asOneLine(source);
    // A fraction in a matrix is at display size, in the working at the size of text.
    for (const std::string_view sized : {"\\dfrac", "\\tfrac"}) {
        for (std::size_t at = line.find(sized); at != std::string::npos; at = line.find(sized, at))
            line.erase(at + 1, 1);
    }
    std::string_view latex = line;
    while (!latex.empty() && latex.front() == ' ') latex.remove_prefix(1);
    while (!latex.empty() && latex.back() == ' ') latex.remove_suffix(1);
    // A wrong entry of a check is boxed.
    if (latex.starts_with("\\boxed{") && latex.ends_with('}'))
        return readNumber(latex.substr(7, latex.size() - 8));
    const bool negative = latex.starts_with('-');
    if (negative) latex.remove_prefix(1);
    exact::Rational q;
    if (latex.starts_with("\\frac")) {
        // "{p}{q}": the first group ends where its braces balance.
        const std::string_view groups = latex.substr(5);
        int depth = 0;
        std::size_t split = 0;
        for (std::size_t i = 0; i < groups.size() && split == 0; ++i) {
            if (groups[i] == '{') ++depth;
            if (groups[i] == '}' && --depth == 0) split = i + 1;
        }
        if (split < 2 || groups.size() < split + 2 || groups[split] != '{' || groups.back() != '}')
            throw std::runtime_error("not a fraction: " + std::string{latex});
        q = exact::ratio(readDigits(groups.substr(1, split - 2)),
                         readDigits(groups.substr(split + 1, groups.size() - split - 2)));
    } else {
        exact::setInteger(q, readDigits(latex));
    }
    return negative ? exact::Rational{-q} : q;
}

}  // namespace render
