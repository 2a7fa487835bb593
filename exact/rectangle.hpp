// A rectangle of numbers indexed from 1, row by row: the storage of a square matrix and of a block
// [A | I] of the working.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace exact {

// rows × columns numbers, each 0 to start with; (i, j) for i in 1..rows and
// j in 1..columns, as a person numbers them. No rows or columns below 1.
template <class Number>
class Rectangle {
public:
    Rectangle(int rows, int columns)
        : rows_(rows < 1 ? 0 : rows),
          columns_(columns < 1 ? 0 : columns),
          cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_)) {}

    [[nodiscard]] int rows() const noexcept { return rows_; }
    [[nodiscard]] int columns() const noexcept { return columns_; }
    [[nodiscard]] Number& operator()(int i, int j) noexcept { return cells_[index(i, j)]; }
    [[nodiscard]] const Number& operator()(int i, int j) const noexcept {
        return cells_[index(i, j)];
    }
    void swapRows(int a, int b) noexcept {
        for (int j = 1; j <= columns_; ++j) std::swap((*this)(a, j), (*this)(b, j));
    }

private:
    [[nodiscard]] std::size_t index(int i, int j) const noexcept {
        return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(j - 1);
    }
    int rows_;
    int columns_;
    std::vector<Number> cells_;
};

}  // namespace exact
