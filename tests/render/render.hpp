// The real renderers of the write-ups, run on them: pdflatex for LaTeX, KaTeX for Markdown; and
// a reader of the results back out of the LaTeX.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact/matrix.hpp"

namespace render {

// Why a renderer cannot be run here, or nothing when it can: pdflatex on
// the PATH; node on the PATH with KaTeX installed under tests/render (npm ci).
[[nodiscard]] std::optional<std::string> latexMissing();
[[nodiscard]] std::optional<std::string> katexMissing();

// Whether a missing renderer fails the test rather than skipping it: set
// KAVREL_RENDERERS_REQUIRED=1, as the CI step that installs them does.
[[nodiscard]] bool renderersRequired();

// What a renderer said: whether it succeeded, and its log when it did not.
// For LaTeX, what the pages came to as well: their number (pdfinfo), the
// lines pdflatex set wider than the text (its log's "Overfull \hbox"), and
// each page's lines of text as pdftotext reads them, its number left out.
struct Outcome {
    bool ok = false;
    std::string log;
    int pages = 0;
    int overfull = 0;
    std::vector<std::vector<std::string>> pageLines;
};

// The fragment wrapped in the least document that loads amsmath, compiled
// with pdflatex -halt-on-error in a directory of its own under `name`.
[[nodiscard]] Outcome compileLatex(std::string_view fragment, std::string_view name);

// The "Overfull \hbox" lines of the log of the last compileLatex under
// `name`, which say where in the source; throws std::runtime_error when it left no log.
[[nodiscard]] std::vector<std::string> overfullBoxes(std::string_view name);

// The headings of a LaTeX write-up (\subsection* and \subsubsection*) that
// stand with fewer than `lines` lines of text after them at the foot of
// their page, the last page aside: none, when every heading is kept with
// what follows it.
[[nodiscard]] std::vector<std::string> headingsAtAPagesFoot(std::string_view fragment,
                                                            const Outcome& compiled, int lines);

// Every $$ block of the Markdown rendered with KaTeX's renderToString,
// throwOnError on (tests/render/katex_blocks.js).
[[nodiscard]] Outcome renderMarkdown(std::string_view markdown, std::string_view name);

// One matrix's section read back from a LaTeX write-up: A, and the results.
struct Section {
    exact::Matrix source{0};
    std::optional<exact::Rational> determinant;  // the results' det A
    std::optional<exact::Matrix> inverse;        // A^{-1}, where the results give it
    bool saysNoInverse = false;                  // "A has no inverse" among the results
    bool factored = false;  // A^{-1} also as 1/det A times the adjugate, checked to be it
};

// The sections of a LaTeX write-up in order; throws std::runtime_error
// naming what it could not read.
[[nodiscard]] std::vector<Section> readLatex(std::string_view document);

// A line of a check that sets the right value beside the person's:
// "\det A = 6 \qquad \text{yours: }{10}", or an entry
// "\operatorname{adj}(A)_{12} &= 1 \qquad \text{yours: }{-1}".
struct Against {
    std::string name;  // "\det A", "\operatorname{adj}(A)_{12}", "(A^{-1})_{12}"
    exact::Rational right;
    std::string yours;  // as written between the braces
};

// Every such line of a LaTeX write-up, in order; throws std::runtime_error
// naming a line it could not read.
[[nodiscard]] std::vector<Against> readAgainst(std::string_view document);

// A number as the write-ups write it: "-12", "-\frac{3}{4}", and either
// with its digits in a stack "\begin{array}{r} 12 \\ 345 \end{array}".
[[nodiscard]] exact::Rational readNumber(std::string_view latex);

}  // namespace render
