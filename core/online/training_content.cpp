/*
 * Checks the JSON of a training release field by field and builds the content only once both have
 * passed, so a caller gets a complete object or null with a reason.
 */
#include "core/online/training_content.h"

#include "platform/base/text.h"

namespace Pelloran::Core::Online {

std::shared_ptr<const TrainingContent> TrainingContent::Parse(const Platform::Json::json& document,
                                                              std::string& error) {
    error.clear();
    const auto target = document.is_object() ? document.find("defeatTarget") : document.end();
    const auto title = document.is_object() ? document.find("defendTitle") : document.end();
    // The target is compared as 64 bits: narrowed first, 4294967299 would turn into 3 and pass.
    if (!document.is_object() || target == document.end() || !target->is_number_integer() ||
        target->get<int64_t>() < MinimumDefeatTarget || target->get<int64_t>() > MaximumDefeatTarget) {
        error = "defeatTarget is not a whole number from 1 to 30";
        return nullptr;
    }
    // Length counts UTF-16 units, so an emoji outside the basic plane takes two of the 40.
    if (title == document.end() || !title->is_string() || Platform::Text::IsBlank(title->get<std::string>()) ||
        Platform::Text::Utf16Length(title->get<std::string>()) > MaximumTitleLength) {
        error = "defendTitle is blank or longer than 40 characters";
        return nullptr;
    }
    auto training = std::make_shared<TrainingContent>();
    training->defeatTarget = target->get<int32_t>();
    training->defendTitle = title->get<std::string>();
    return training;
}

} // namespace Pelloran::Core::Online
