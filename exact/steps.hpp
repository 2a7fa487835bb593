// The working of an exact result as data: an expansion by cofactors, or row operations.
//
// A student checks hand work against these records, so each one keeps what
// a person writes down: the minors and their values, the row operations with
// their multipliers, the matrix after each pivot column. They hold exact
// rationals and no text; present/ lays them out. Every record also carries
// the results it arrives at, so that the answers printed after the working
// are the working's own.
//
// The working of a large matrix is too long to follow, so each method shows
// it in full only up to an order and shortens it beyond; the record says what
// it left out.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "exact/matrix.hpp"
#include "exact/rectangle.hpp"

namespace exact {

// What the steps lead to: the determinant alone (determ), or the adjugate
// and the inverse as well (kavrel).
enum class Wanted { determinant, inverse };

// Minors down to 2x2 determinants are written out up to this order of the
// matrix; beyond it each minor is shown with its value only.
inline constexpr int kFullExpansionOrder = 4;
// Cofactor steps go up to this order: at order 7 kavrel's 49 minors of order
// 6 already take about 300 lines.
inline constexpr int kCofactorStepsOrder = 7;
// The row method shows the matrix after every pivot column up to this
// order, and beyond it only the operations and the last matrix.
inline constexpr int kRowBlocksOrder = 8;
// Row steps go up to this order: about n·(n+3) + 4 lines, the count the note
// beyond it gives.
inline constexpr int kRowStepsOrder = 12;

// The row or the column the determinant is expanded along: row 1 unless
// the person asks for another, as a course or a student picks the line
// with the most zeros.
struct ExpansionLine {
    enum class Kind { row, column };
    Kind kind = Kind::row;
    int index = 1;
};

// A determinant worked out, or only its value.
struct Expansion;

// One term of an expansion along the first row: sign · entry · det(minor).
struct Term {
    bool negative;  // the sign (-1)^(1+j) of the term's place
    Rational entry;
    std::vector<Expansion> minor;  // one element: a vector allows the recursive type
};

struct Expansion {
    enum class How {
        empty,      // order 0: the determinant of no entries is 1
        entry,      // order 1: the entry itself
        rule,       // order 2: a·d - b·c
        terms,      // along the first row, each minor worked out in turn
        valueOnly,  // the value alone, to keep a large minor's working short
    };
    Matrix matrix;
    How how;
    std::vector<Term> terms;  // for How::terms
    Rational value;
};

// C(i,j) = (-1)^(i+j) · M(i,j).
struct Cofactor {
    int row;
    int column;
    bool negative;  // (-1)^(i+j) is -1
    Expansion minor;
    Rational value;
};

struct CofactorSteps {
    enum class Detail {
        full,         // every minor written out down to 2x2 determinants
        minorValues,  // each cofactor's minor shown with its value only
        none,         // beyond kCofactorStepsOrder: the results alone
    };
    int order;
    Wanted wanted;
    Detail detail;
    // The entries of the line the determinant is expanded along (`along`;
    // row 1 unless asked otherwise), the factors of the expansion, and their
    // cofactors, whose expansion gives the determinant.
    std::vector<Rational> rowOne;
    std::vector<Cofactor> firstRow;
    // For the inverse: every other cofactor, row by row, then the cofactor
    // matrix; the adjugate is its transpose. A singular matrix has them too,
    // and its adjugate (below), though no inverse.
    std::vector<Cofactor> otherRows;
    std::optional<Matrix> cofactors;
    Solution result;
    ExpansionLine along;
    std::optional<Matrix> adjugate;  // for the inverse, singular or not
};

// One product of Sarrus's rule: three entries on a diagonal of the 3x3
// matrix with its first two columns written again to the right; the three
// running down to the right are added, the three running up subtracted.
struct SarrusProduct {
    bool negative;
    std::vector<Rational> factors;  // from the top row down
    std::vector<int> columns;       // the column of each factor, 1..3
    Rational value;                 // the product, without its sign
};

// The determinant of a 3x3 matrix by Sarrus's rule.
struct SarrusSteps {
    Matrix matrix;
    std::vector<SarrusProduct> products;  // the three down, then the three up
    Rational determinant;
};

// A rectangular block of rationals, indexed from 1: the matrix, or [A | I].
using Block = Rectangle<Rational>;

// One row operation as a student writes it.
struct RowOperation {
    enum class Kind {
        swap,      // Ri <-> Rk
        scale,     // Ri <- factor·Ri
        subtract,  // Ri <- Ri - factor·Rk
    };
    Kind kind;
    int row;    // i
    int other;  // k; unused by scale
    Rational factor;
};

// What was done for one column: its pivot, the operations, and the matrix
// after them where it is shown.
struct PivotColumn {
    int column;
    std::optional<int> pivotRow;  // where the pivot was found; nothing: no pivot
    Rational pivot;
    std::vector<RowOperation> operations;
    std::optional<Block> after;
};

struct RowSteps {
    enum class Detail {
        full,       // the matrix after every pivot column that changed it
        lastBlock,  // beyond kRowBlocksOrder: the operations, and the last matrix
        none,       // beyond kRowStepsOrder: the results alone
    };
    int order;
    Detail detail;
    bool gaussJordan;            // [A | I] reduced to [I | A^-1]; else A to upper triangular form
    std::optional<Block> start;  // [A | I]; for the triangular form the matrix itself
    std::vector<PivotColumn> columns;  // up to the column with no pivot, if any
    int swaps;
    std::vector<Rational> pivots;  // of a regular matrix: det = (-1)^swaps · their product
    Solution result;
};

// The working of the determinant by expansion along `along` (a row or a
// column within the order; the first row unless asked otherwise) and, for
// the inverse, of every cofactor, the adjugate and the inverse. Beyond the
// orders whose working is recorded, the results come from solve() or
// determinant() under `options`. Throws std::bad_alloc when its memory
// cannot be had.
[[nodiscard]] CofactorSteps cofactorSteps(const Matrix& m, Wanted wanted,
                                          const Options& options = {}, ExpansionLine along = {});

// The six products of Sarrus's rule and their sum; m is of order 3.
[[nodiscard]] SarrusSteps sarrusSteps(const Matrix& m);

// The working by row operations: Gauss-Jordan elimination on [A | I] for the
// inverse, reduction to upper triangular form for the determinant alone.
// Throws std::bad_alloc when its memory cannot be had.
[[nodiscard]] RowSteps rowSteps(const Matrix& m, Wanted wanted, const Options& options = {});

// The most numbers each method's record of an order-n matrix holds at once,
// the work in progress included, counted from the record's shape; times
// workingNumberBytes(m), the memory its guard asks for before it starts.
[[nodiscard]] std::size_t cofactorStepsNumbers(int n, Wanted wanted);
[[nodiscard]] std::size_t rowStepsNumbers(int n, Wanted wanted);

}  // namespace exact
