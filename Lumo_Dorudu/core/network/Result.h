#pragma once

#include "core/network/NetworkError.h"

#include <cassert>
#include <utility>
#include <variant>

namespace lumo {

/// Outcome of a request: the decoded reply or the error. Requests never throw.
///
///     [](lumo::Result<Movie> result) {
///         if (result) use(result.value()); else show(rawValue(result.error()));
///     }
template <class T, class E = NetworkError>
class Result {
public:
    static Result success(T value) { return Result(std::in_place_index<0>, std::move(value)); }
    static Result failure(E error) { return Result(std::in_place_index<1>, std::move(error)); }

    bool isSuccess() const { return m_value.index() == 0; }
    explicit operator bool() const { return isSuccess(); }

    /// The reply; only on success.
    const T &value() const & { assert(isSuccess()); return std::get<0>(m_value); }
    T &&value() && { assert(isSuccess()); return std::get<0>(std::move(m_value)); }
    /// The error; only on failure.
    const E &error() const { assert(!isSuccess()); return std::get<1>(m_value); }

private:
    template <std::size_t I, class V>
    Result(std::in_place_index_t<I> index, V &&value) : m_value(index, std::forward<V>(value)) {}
    std::variant<T, E> m_value;
};

} // namespace lumo
