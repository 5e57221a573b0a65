#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Pelloran::Platform {

// Programming and contract faults. Expected failures are returned, never thrown.
class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string paramName, const std::string& message = "Value cannot be null.")
        : ArgumentError(message, std::move(paramName)) {}
};

class ArgumentOutOfRangeError : public ArgumentError {
public:
    ArgumentOutOfRangeError(std::string paramName, const std::string& message)
        : ArgumentError(message, std::move(paramName)) {}
};

class InvalidOperationError : public std::logic_error {
public:
    explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

// Checked arithmetic that would leave its type.
class OverflowError : public std::overflow_error {
public:
    explicit OverflowError(const std::string& message = "Arithmetic operation resulted in an overflow.")
        : std::overflow_error(message) {}
};

class IndexOutOfRangeError : public std::out_of_range {
public:
    explicit IndexOutOfRangeError(const std::string& message = "Index was outside the bounds of the array.")
        : std::out_of_range(message) {}
};

class DuplicateKeyError : public ArgumentError {
public:
    explicit DuplicateKeyError(const std::string& message) : ArgumentError(message) {}
};

class UnsupportedOperationError : public std::logic_error {
public:
    explicit UnsupportedOperationError(const std::string& message) : std::logic_error(message) {}
};

class NotImplementedError : public std::logic_error {
public:
    explicit NotImplementedError(const std::string& message = "The operation is not implemented.")
        : std::logic_error(message) {}
};

// Data from outside (a file, a server) that does not mean anything the program knows.
class InvalidDataError : public std::runtime_error {
public:
    explicit InvalidDataError(const std::string& message) : std::runtime_error(message) {}
};

// Throws ArgumentNullError naming the parameter when the pointer is null.
template <class P>
const P& RequireNotNull(const P& pointer, const char* paramName) {
    if (!pointer) throw ArgumentNullError(paramName);
    return pointer;
}

// The message of a caught error, for a log line; "unknown failure" for one that is no exception.
inline std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

} // namespace Pelloran::Platform
