// Filling a statement template: every "?Name" is replaced by the value of
// that name. A name runs from the "?" to the next "," or, when there is none,
// the next ")"; a "?" whose name has neither end is left as it stands, with
// the rest of the template.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace codegen {

std::string SubstitutePlaceholders(std::string_view pattern,
                                   const std::function<std::string(std::string_view name)>& valueOf);

} // namespace codegen
