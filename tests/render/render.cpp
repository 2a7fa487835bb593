// Running pdflatex and KaTeX on write-ups, and reading the results back out of the LaTeX.
#include "tests/render/render.hpp"

#include <gtest/gtest.h>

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
    return {ok, ok ? std::string{} : "in " + dir.string() + ":\n" + slurp(dir / "out.log")};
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

exact::Matrix readMatrix(std::string_view source) {
    const std::string latex = asOneLine(source);
    const std::vector<std::string> rows = splitTopLevel(body(latex, "pmatrix"), "\\\\");
    exact::Matrix m{static_cast<int>(rows.size())};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string_view row = rows[i];
        // The extra space after a row of fractions: "\\[1ex]".
        if (row.starts_with("[")) row.remove_prefix(row.find(']') + 1);
        const std::vector<std::string> cells = splitTopLevel(row, "&");
        if (cells.size() != rows.size()) throw std::runtime_error("a row of " + rows[i]);
        for (std::size_t j = 0; j < cells.size(); ++j)
            m(static_cast<int>(i) + 1, static_cast<int>(j) + 1) = readNumber(cells[j]);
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

// The text of the display that opens with `lead` after position `from`, up to "\]".
std::optional<std::string_view> displayAfter(std::string_view text, std::string_view lead) {
    const std::string open = "\\[\n" + std::string{lead};
    const std::size_t start = text.find(open);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t end = text.find("\n\\]", start);
    return text.substr(start + open.size(), end - start - open.size());
}

Section readSection(std::string_view text) {
    Section section;
    const auto source = displayAfter(text, "A = ");
    if (!source) throw std::runtime_error("no display of A");
    section.source = readMatrix(*source);
    const std::size_t results = text.find("Result");
    if (results == std::string_view::npos) throw std::runtime_error("no results");
    const std::string_view tail = text.substr(results);
    if (const auto det = displayAfter(tail, "\\det A = ")) section.determinant = readNumber(*det);
    if (const auto inv = displayAfter(tail, "A^{-1} = ")) section.inverse = readMatrix(*inv);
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
    return runIn(dir, "pdflatex -halt-on-error -interaction=nonstopmode doc.tex");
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

std::vector<Against> readAgainst(std::string_view document) {
    constexpr std::string_view kYours = " \\qquad \\text{yours: }{";
    std::vector<Against> lines;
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
    const std::string line = asOneLine(source);
    std::string_view latex = line;
    while (!latex.empty() && latex.front() == ' ') latex.remove_prefix(1);
    while (!latex.empty() && latex.back() == ' ') latex.remove_suffix(1);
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
