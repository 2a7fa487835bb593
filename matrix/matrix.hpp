// The square matrix store: a square block of 32-bit floats indexed from 1 to n.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace mat {

// A square matrix of floats. Row 0 and column 0 exist but are never read, so
// that every loop can run from 1 to n. The order travels beside the matrix:
// an operation may treat the matrix as its top-left block of a smaller order.
// Entries are left uninitialised by allocMatrix, so a huge matrix costs no
// memory until its entries are written.
class Matrix {
public:
    Matrix() = default;
    Matrix(const Matrix&) = delete;
    Matrix& operator=(const Matrix&) = delete;
    Matrix(Matrix&& other) noexcept
        : cells_(std::move(other.cells_)), stride_(std::exchange(other.stride_, 0)) {}
    Matrix& operator=(Matrix&& other) noexcept {
        cells_ = std::move(other.cells_);
        stride_ = std::exchange(other.stride_, 0);
        return *this;
    }
    ~Matrix() = default;

    [[nodiscard]] float& operator()(int i, int j) noexcept { return cells_[index(i, j)]; }
    [[nodiscard]] const float& operator()(int i, int j) const noexcept {
        return cells_[index(i, j)];
    }

private:
    friend Matrix allocMatrix(int n);
    Matrix(std::unique_ptr<float[]> cells, std::size_t stride) noexcept
        : cells_(std::move(cells)), stride_(stride) {}

    [[nodiscard]] std::size_t index(int i, int j) const noexcept {
        return static_cast<std::size_t>(i) * stride_ + static_cast<std::size_t>(j);
    }

    std::unique_ptr<float[]> cells_;
    std::size_t stride_ = 0;
};

// A new matrix of order n with uninitialised entries; for n below 0 a matrix
// without rows. Throws std::bad_alloc when the matrix would not fit in the
// machine's memory or cannot be allocated.
[[nodiscard]] Matrix allocMatrix(int n);

// Releases the matrix now rather than at the end of its scope.
void freeMatrix(Matrix& m) noexcept;

}  // namespace mat
