// The exact mode's pieces of a calculation: reading the matrix as exact
// rationals, the determinant under a memory guard and its line.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "apps/common/dialogue.hpp"
#include "console/prompter.hpp"
#include "exact/matrix.hpp"
#include "exact/polynomial_matrix.hpp"

namespace dialogue {

// A matrix typed with a variable in its entries, and the variable's letter.
struct VariableMatrix {
    exact::PolynomialMatrix matrix;
    std::string letter;
};

// What reading an exact matrix gave: the matrix, or nothing; when the
// entries held a variable, the matrix of polynomials as well. Nothing with
// noMemory when its entries did not fit in memory, which has been said;
// the calculation ends there. Otherwise nothing when the input ended or
// the output failed.
struct ExactSource {
    std::optional<exact::Matrix> matrix;
    std::optional<VariableMatrix> variable;
    bool noMemory = false;
};

// Every memory check of an exact calculation measures against `memoryBound`,
// the bytes the process may still claim, read from the system once when the
// calculation starts (sys::memoryBound()).

// The least order a calculation takes, when --along names a row or column:
// "row 5" needs a matrix of order 5 at least.
struct OrderFloor {
    int least = 1;
    std::string line;  // "row 5", for the message
};

// Room for the numbers still to be read of a matrix (or of the answers to
// a check of it): what the calculation may use less `held`, the bytes of
// the matrices that take them (exact::matrixBytes), counted down entry by
// entry. An entry within the read's limits takes a few kilobytes, its
// reading included; room for the largest is made sure of before each one
// (exact/estimate.hpp says why).
class EntryRoom {
public:
    EntryRoom(std::size_t memoryBound, std::size_t held) noexcept;
    [[nodiscard]] bool forNext() const noexcept { return left_ >= kEntryBytes; }
    void took(const exact::Rational& q) noexcept;
    void took(const exact::Polynomial& p) noexcept;

private:
    static constexpr std::size_t kEntryBytes = std::size_t{64} << 10;
    std::size_t left_;
};

// Asks the order until it is a whole number of at least 1 (and of
// floor.least, else it says which line is beyond it and asks again) and a
// matrix of it can be held, then every entry row by row with the exact
// read, each entry one word taken whole. An order whose matrix cannot be
// held is asked again only when `orderAgain` (a person at the terminal);
// otherwise the reading ends there with noMemory. With `variables` an
// entry may be a polynomial in one letter (console::scanEntry), the same
// letter throughout.
[[nodiscard]] ExactSource readExactSource(console::Prompter& prompter, std::size_t memoryBound,
                                          const OrderFloor& floor, bool orderAgain,
                                          bool variables = false);

// Where a calculation goes once its matrix did not fit (noMemory): to the
// closing question when the person types at the terminal, else the run
// ends (Next::shortOfMemory), since what follows in a script is the
// refused matrix's entries.
[[nodiscard]] Next afterNoMatrix(console::Terminal& terminal, console::Prompter& prompter,
                                 bool fromTerminal);

// The heading and the rows of m (in groups of columns when wider than
// `width`, 0 for no limit), then `after`; false, after the message for this
// order, when their text would not fit in memory, and nothing is written.
[[nodiscard]] bool showExactRows(console::Prompter& prompter, std::string_view heading,
                                 const exact::Matrix& m, std::string_view after,
                                 std::size_t memoryBound, std::size_t width = 0);

// The determinant, with the progress line, or nothing after a message when
// its working memory cannot be had or standard output cannot be written
// (flushed first, as for floats).
[[nodiscard]] std::optional<exact::Rational> guardedExactDeterminant(console::Prompter& prompter,
                                                                     const exact::Matrix& m,
                                                                     std::size_t memoryBound);

// One exact calculation: the memory bound read, the matrix read and
// echoed under "Source matrix:" (its rows followed by `echoEnd`), then
// `answer` for it with the bound read again; the message in place of
// whatever runs short of memory on the way, and the closing question (or
// the end of the run, as afterNoMatrix says, when the matrix did not fit).
// The echo is laid out to `width` (0: no limit), and the order read holds to `floor`.
// When `variable` is given the entries may hold a variable, and a matrix
// that does goes to it in place of `answer`, echoed with its polynomials.
using ExactAnswer = std::function<void(const exact::Matrix& m, std::size_t memoryBound)>;
using VariableAnswer = std::function<void(const VariableMatrix& m, std::size_t memoryBound)>;
[[nodiscard]] Next calculateExactly(console::Prompter& prompter, console::Terminal& terminal,
                                    std::string_view echoEnd, const ExactAnswer& answer,
                                    std::size_t width = 0, const OrderFloor& floor = {},
                                    const VariableAnswer& variable = {});

// The same with an answer that reads more of the input (the questions of
// --check): false from it when the input ended or the output failed there,
// which has been said, and the calculation fails.
using ExactAskingAnswer = std::function<bool(const exact::Matrix& m, std::size_t memoryBound)>;
[[nodiscard]] Next calculateExactlyAsking(console::Prompter& prompter, console::Terminal& terminal,
                                          std::string_view echoEnd, const ExactAskingAnswer& answer,
                                          std::size_t width = 0, const OrderFloor& floor = {},
                                          const VariableAnswer& variable = {});

// "\ndeterm=" and the exact value, such as "determ=-1/3".
void printExactDeterminant(const exact::Rational& d);

}  // namespace dialogue
