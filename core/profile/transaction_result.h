#pragma once

#include <string>

namespace Pelloran::Core::Profile {

// The answer to one profile transaction.
struct TransactionResult {
    // Committed, now or earlier.
    bool Success = false;
    // The id was already committed; nothing was applied this time.
    bool Duplicate = false;
    std::string TransactionId;
    std::string ErrorCode;
    std::string Message;

    static TransactionResult Accepted(std::string id, bool duplicate) {
        return {true, duplicate, std::move(id), {}, duplicate ? "交易已處理。" : "交易完成。"};
    }
    static TransactionResult Rejected(std::string id, std::string code, std::string message) {
        return {false, false, std::move(id), std::move(code), std::move(message)};
    }
};

} // namespace Pelloran::Core::Profile
