#pragma once

#include <stdexcept>
#include <string>

namespace Pelloran::Platform::Storage {

// A file operation failed; the message names the operation, the path and the system's reason.
class StorageError : public std::runtime_error {
public:
    StorageError(const std::string& message, int errorNumber = 0)
        : std::runtime_error(message), errorNumber_(errorNumber) {}
    // errno of the failed call, 0 when none applies.
    int ErrorNumber() const { return errorNumber_; }

private:
    int errorNumber_;
};

} // namespace Pelloran::Platform::Storage
