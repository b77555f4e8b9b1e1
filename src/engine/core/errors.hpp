#pragma once

#include <stdexcept>

// The errors that the standard library has no type for. A bad argument is a std::invalid_argument, a bad
// index or key a std::out_of_range, a call in the wrong state a std::logic_error.
namespace jigsaw::inline engine {

/// Something absent or already destroyed was followed.
class NullError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Ends a task whose token was cancelled or whose owner died. It is not a fault and is never logged.
class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("The operation was canceled.") {}
};

}  // namespace jigsaw::inline engine
