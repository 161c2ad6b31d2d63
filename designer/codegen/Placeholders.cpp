/*
 * Copies a template from left to right and asks the caller's function for each name it meets.
 * Values go straight to the result and are not scanned again, so a value may itself contain a
 * question mark.
 */
#include "designer/codegen/Placeholders.h"

#include <algorithm>

namespace codegen {

std::string SubstitutePlaceholders(std::string_view pattern,
                                   const std::function<std::string(std::string_view name)>& valueOf) {
    std::string text;
    std::size_t position = 0;
    while (position < pattern.size()) {
        const std::size_t mark = pattern.find('?', position);
        if (mark == std::string_view::npos) {
            break;
        }
        std::size_t end = pattern.find(',', mark + 1);
        if (end == std::string_view::npos) {
            end = pattern.find(')', mark + 1);
        }
        if (end == std::string_view::npos) {
            text += pattern.substr(position);
            return text;
        }
        text += pattern.substr(position, mark - position);
        text += valueOf(pattern.substr(mark + 1, end - mark - 1));
        // The scan resumes on the end mark itself, which is copied later: "(?A, 1)" with 5 for A
        // gives "(5, 1)".
        position = end;
    }
    text += pattern.substr(std::min(position, pattern.size()));
    return text;
}

} // namespace codegen
