/*
 * Joins the texts of a share into one message and registers a handler that passes it to the front
 * end's deliver function.
 */
#include "platform/share_class.h"

#include "build_settings.h"

namespace quartet {

std::string shareMessage(const std::vector<std::string>& texts) {
    std::string message;
    for (const std::string& text : texts) {
        if (text.empty()) continue;
        // The break goes before each later text, so {"A", "", "B"} gives two lines.
        if (!message.empty()) message += '\n';
        message += text;
    }
    return message;
}

void registerShareClass(engine::ShareRegistry& registry, std::function<void(const std::string& message)> deliver) {
    registry.add(build::kShareClass, [deliver = std::move(deliver)](const std::vector<std::string>& texts) {
        if (deliver) deliver(shareMessage(texts));
    });
}

}  // namespace quartet
