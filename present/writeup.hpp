// A write-up of the calculations, in LaTeX or in Markdown: the same records laid out as a
// homework document.
//
// The records (the source matrix, the working, the results) are laid out
// once, by the functions of writeup_records.hpp, into five kinds of part:
// headings, subheadings, sentences, displays of mathematics and the columns wide
// matrices need. A format says only how each kind of part is written:
// chosen once, when the Writeup is made, it is the one place where LaTeX
// and Markdown differ.
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace present {

enum class WriteupFormat { latex, markdown };

// Lines of mathematics shown apart from the text. Aligned lines carry one
// "&" each, before the sign they line up at; otherwise each line is centred.
struct Display {
    std::vector<std::string> lines;
    bool aligned = false;
};

// A piece of a sentence: words, or mathematics set within the line, such
// as [A | I], which Markdown's prose would otherwise hold as "\[", the
// opening of a display to the math renderers of notebooks.
struct Phrase {
    std::string_view text;
    bool math = false;
};

// How one format writes each kind of part.
class WriteupStyle {
public:
    virtual ~WriteupStyle() = default;
    virtual void heading(std::string& out, std::string_view words) const = 0;
    // A part within a section, such as the check of the person's answers.
    virtual void subheading(std::string& out, std::string_view words) const = 0;
    virtual void sentence(std::string& out, std::span<const Phrase> phrases) const = 0;
    virtual void display(std::string& out, const Display& display) const = 0;
    // Room for matrices of this many columns, where the format limits it.
    virtual void matrixColumns(std::string& out, int columns) const = 0;
};

class Writeup {
public:
    explicit Writeup(WriteupFormat format);

    void heading(std::string_view words);
    void subheading(std::string_view words);
    void sentence(std::string_view words);
    void sentence(std::initializer_list<Phrase> phrases);
    void sentence(std::span<const Phrase> phrases);
    void display(const Display& display);
    void display(std::string line);  // one centred line
    // Before a matrix of this many columns.
    void matrixColumns(int columns);

    // What has been written since the last take; the parts go on from there.
    [[nodiscard]] std::string take();

private:
    std::unique_ptr<const WriteupStyle> style_;
    std::string out_;
    int columns_;  // the widest matrix the document makes room for so far
};

// The note for the top of a write-up: what the document it goes into must
// load. For LaTeX, a comment line; nothing for Markdown.
[[nodiscard]] std::string_view writeupPreamble(WriteupFormat format);

}  // namespace present
