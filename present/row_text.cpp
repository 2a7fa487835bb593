// The working by row operations as text: each pivot, each operation as a student names it, the
// matrix after.
#include "present/steps_layout.hpp"
#include "present/steps_text.hpp"

namespace present {
namespace {

using exact::RowOperation;
using exact::RowSteps;

std::string rowName(int i) {
    std::string name{"R"};
    name += std::to_string(i);
    return name;
}

// "R1 <-> R3", "R2 <- (-1/2)*R2", "R2 <- R2 - 4*R1", "R3 <- R3 + (1/2)*R1",
// "R4 <- R4 - R1", after `indent` blanks. Laid out too wide, it breaks
// before the factor, its sign or the "*", the rest under the right side.
Band operationBand(const RowOperation& op, std::size_t indent) {
    const std::string lead(indent, ' ');
    Band band;
    if (op.kind == RowOperation::Kind::swap) {
        band.text(lead + rowName(op.row) + " <-> " + rowName(op.other));
        return band;
    }
    const std::string target = lead + rowName(op.row) + " <- ";
    band.text(target);
    if (op.kind == RowOperation::Kind::scale) {
        band.breakable(target.size(), true);
        band.text(factorText(op.factor));
        band.breakable(target.size(), true);
        band.text("*" + rowName(op.row));
        return band;
    }
    const bool add = op.factor < 0;
    const exact::Rational amount = add ? exact::Rational{-op.factor} : op.factor;
    band.text(rowName(op.row));
    band.breakable(target.size(), true);
    band.text(add ? " + " : " - ");
    if (amount != 1) {
        band.text(factorText(amount));
        band.breakable(target.size(), true);
        band.text("*");
    }
    band.text(rowName(op.other));
    return band;
}

void appendOperation(std::string& out, const RowOperation& op, std::size_t width) {
    operationBand(op, 4).appendTo(out, width);
}

// Indented under the operations; groups of columns when it is too wide.
void appendBlock(std::string& out, const exact::Block& b, int split, std::size_t width) {
    for (const std::string& row : blockRows(b, split, width > 4 ? width - 4 : width))
        out += "    " + row + "\n";
}

void appendColumn(std::string& out, const exact::PivotColumn& column, const RowSteps& steps,
                  std::size_t width) {
    const std::string k = std::to_string(column.column);
    if (column.pivotRow) {
        out += wrapped("Column " + k + ": pivot " + exact::text(column.pivot) + " in row " +
                           std::to_string(*column.pivotRow),
                       2, width);
    } else {
        out += wrapped("Column " + k + ": no pivot, every entry from row " + k +
                           " down is 0: det = 0" +
                           (steps.gaussJordan ? " and there is no inverse." : "."),
                       2, width);
    }
    for (const RowOperation& op : column.operations) appendOperation(out, op, width);
    if (column.after) appendBlock(out, *column.after, steps.gaussJordan ? steps.order : 0, width);
}

// Why the pivots are multiplied: Gauss-Jordan divided each pivot row by its
// pivot, and each such division divided the determinant by that pivot.
std::string_view bookkeeping(const RowSteps& steps) {
    return steps.gaussJordan
               ? "Dividing a row by its pivot divides the determinant by that pivot, so the "
                 "determinant is the product of the pivots, its sign changed for each row swap:"
               : "The determinant is the product of the diagonal, its sign changed for each "
                 "row swap:";
}

// det = (-1)^swaps * the product of the pivots.
void appendDeterminant(std::string& out, const RowSteps& steps, std::size_t width) {
    out += wrapped(bookkeeping(steps), 2, width);
    Band band;
    band.text("  det = ");
    if (steps.swaps > 0) band.text("(-1)^" + std::to_string(steps.swaps) + " * ");
    for (std::size_t i = 0; i < steps.pivots.size(); ++i) {
        if (i > 0) {
            band.breakable(8);
            band.text("*");
        }
        band.text(factorText(steps.pivots[i]));
    }
    band.breakable(6);
    band.text(" = " + exact::text(steps.result.determinant));
    band.appendTo(out, width);
    if (steps.gaussJordan)
        out += wrapped("The left half is I, so the right half is the inverse.", 2, width);
}

// About how many lines the steps would take, for the note beyond the limit:
// for each column its line and an operation for each other row (only those
// below it in the triangular form), the matrices at the start and the end,
// and the closing lines.
int linesAt(int n, bool gaussJordan) {
    return gaussJordan ? n * (n + 3) + 4 : n * (n + 3) / 2 + 4;
}

}  // namespace

std::string rowOperationText(const exact::RowOperation& op) {
    std::string line;
    operationBand(op, 0).appendTo(line);
    line.pop_back();  // the line break the band ends its line with
    return line;
}

std::string rowStepsText(const RowSteps& steps, std::size_t width) {
    const int n = steps.order;
    if (n < 1) return {};
    if (steps.detail == RowSteps::Detail::none) {
        return wrapped("Steps by rows are shown up to order " +
                           std::to_string(exact::kRowStepsOrder) + ": at order " +
                           std::to_string(n) + " they would take about " +
                           std::to_string(linesAt(n, steps.gaussJordan)) + " lines.",
                       0, width);
    }
    std::string out =
        wrapped(steps.gaussJordan ? "Gauss-Jordan elimination on [A | I]:"
                                  : "Determinant by reduction to upper triangular form:",
                0, width);
    if (steps.detail == RowSteps::Detail::lastBlock) {
        out += wrapped(
            "The matrix is shown after the last column only, to keep the steps of "
            "order " +
                std::to_string(n) + " short.",
            2, width);
    }
    if (steps.gaussJordan) appendBlock(out, *steps.start, n, width);
    for (const exact::PivotColumn& column : steps.columns) appendColumn(out, column, steps, width);
    if (!steps.columns.empty() && steps.columns.back().pivotRow)
        appendDeterminant(out, steps, width);
    return out;
}

}  // namespace present
