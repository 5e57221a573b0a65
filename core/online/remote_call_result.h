#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Pelloran::Core::Online {

// The result of one game-server call. Transport and HTTP failures are results, never thrown.
template <class T>
struct RemoteCallResult {
    bool Success = false;
    // The HTTP status; 0 when no response came.
    int64_t StatusCode = 0;
    // The server's code, or "http-error", "invalid-json", "empty-response", "cancelled", "transport-error".
    std::string ErrorCode;
    // The server's message or a description.
    std::string Message;
    // The reply read as the record, present on success.
    std::optional<T> Value;

    static RemoteCallResult Rejected(int64_t statusCode, std::string errorCode, std::string message) {
        RemoteCallResult result;
        result.StatusCode = statusCode;
        result.ErrorCode = std::move(errorCode);
        result.Message = std::move(message);
        return result;
    }

    static RemoteCallResult Succeeded(int64_t statusCode, T value) {
        RemoteCallResult result;
        result.Success = true;
        result.StatusCode = statusCode;
        result.Value = std::move(value);
        return result;
    }

    // The same outcome with another value type: the failure as it is, or the value converted.
    template <class U, class Convert>
    RemoteCallResult<U> Map(Convert&& convert) const {
        RemoteCallResult<U> mapped;
        mapped.Success = Success;
        mapped.StatusCode = StatusCode;
        mapped.ErrorCode = ErrorCode;
        mapped.Message = Message;
        if (Value) mapped.Value = convert(*Value);
        return mapped;
    }
};

// The session's calls answer the same shape.
template <class T>
using OnlineCallResult = RemoteCallResult<T>;

} // namespace Pelloran::Core::Online
