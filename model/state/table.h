// Tables of the job state: arrays whose length is fixed once, when the
// deck's counts are known, and never changes while the job computes.
// Table<T> is one-dimensional; Table2<T> is rows x columns in one block,
// subscripted table[row][column] through a row view. Assigning a brace list
// sets the first elements and clears the rest, as for a fixed array.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>

namespace kestrel {

// A view of `n` elements: a row of a Table2, or a whole Table.
template <class T>
class Row {
 public:
  Row(T* data, std::size_t n) : data_(data), n_(n) {}
  T& operator[](std::size_t k) const { return data_[k]; }
  T* data() const { return data_; }
  std::size_t size() const { return n_; }
  T* begin() const { return data_; }
  T* end() const { return data_ + n_; }
  void fill(const T& v) const { std::fill(begin(), end(), v); }
  // Copies the list into the first elements and value-initialises the rest.
  const Row& operator=(std::initializer_list<T> values) const {
    const std::size_t n = std::min(values.size(), n_);
    std::copy(values.begin(), values.begin() + n, data_);
    std::fill(data_ + n, end(), T{});
    return *this;
  }

 private:
  T* data_;
  std::size_t n_;
};

template <class T>
class Table {
 public:
  Table() = default;
  explicit Table(std::size_t n) { Resize(n); }
  Table(std::initializer_list<T> values) {
    Resize(values.size());
    std::copy(values.begin(), values.end(), begin());
  }
  Table(const Table& other) { *this = other; }
  Table(Table&&) noexcept = default;
  Table& operator=(Table&&) noexcept = default;
  // Copying into a table of the same length reuses its storage.
  Table& operator=(const Table& other) {
    if (this == &other) return *this;
    if (n_ != other.n_) Resize(other.n_);
    std::copy(other.begin(), other.end(), begin());
    return *this;
  }
  Table& operator=(std::initializer_list<T> values) {
    Row<T>(data(), n_) = values;
    return *this;
  }

  // Sets the length; every element value-initialised.
  void Resize(std::size_t n) {
    data_ = n > 0 ? std::make_unique<T[]>(n) : nullptr;
    n_ = n;
  }

  T& operator[](std::size_t k) { return data_[k]; }
  const T& operator[](std::size_t k) const { return data_[k]; }
  T* data() { return data_.get(); }
  const T* data() const { return data_.get(); }
  std::size_t size() const { return n_; }
  T* begin() { return data(); }
  T* end() { return data() + n_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + n_; }
  void fill(const T& v) { std::fill(begin(), end(), v); }

 private:
  std::unique_ptr<T[]> data_;
  std::size_t n_ = 0;
};

template <class T>
class Table2 {
 public:
  Table2() = default;
  Table2(std::size_t rows, std::size_t columns) { Resize(rows, columns); }

  void Resize(std::size_t rows, std::size_t columns) {
    rows_ = rows;
    columns_ = columns;
    cells_.Resize(rows * columns);
  }
  // Widens every row to `columns`, keeping what the rows hold.
  void ResizeColumns(std::size_t columns) {
    Table<T> cells(rows_ * columns);
    const std::size_t kept = std::min(columns, columns_);
    for (std::size_t r = 0; r < rows_; ++r)
      std::copy(cells_.data() + r * columns_, cells_.data() + r * columns_ + kept, cells.data() + r * columns);
    cells_ = std::move(cells);
    columns_ = columns;
  }

  Row<T> operator[](std::size_t row) { return {cells_.data() + row * columns_, columns_}; }
  Row<const T> operator[](std::size_t row) const { return {cells_.data() + row * columns_, columns_}; }
  std::size_t rows() const { return rows_; }
  std::size_t columns() const { return columns_; }
  std::size_t size() const { return rows_; }
  void fill(const T& v) { cells_.fill(v); }

 private:
  Table<T> cells_;
  std::size_t rows_ = 0, columns_ = 0;
};

}  // namespace kestrel
