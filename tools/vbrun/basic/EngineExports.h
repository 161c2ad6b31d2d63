// The engine's exports as a Visual Basic program calls them: by their
// mixed-case names (rvDrawLine) or their own (RVDRAWLINE), with the argument
// types the engine's declarations module gives them.
#pragma once

#include "tools/vbrun/basic/Interpreter.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace basic {

// The arguments of one call, converted as the export's parameters say.
class ExportArguments {
public:
    ExportArguments(const std::vector<Value>& values, int line) : m_values(values), m_line(line) {}
    float f(std::size_t i) const { return static_cast<float>(m_values[i].number(m_line)); }
    std::int16_t i(std::size_t i) const;
    std::uint16_t h(std::size_t i) const; // a window handle
    std::uint32_t c(std::size_t i) const;
    const char* s(std::size_t i);

private:
    const std::vector<Value>& m_values;
    int m_line;
    std::deque<std::string> m_texts; // a deque: earlier texts stay where they are
};

struct ExportInfo {
    const char* name; // RVDRAWLINE
    const char*
        parameters; // one letter each: f single, i integer, h window handle, c colour (Long), s string
    std::function<double(ExportArguments&)> call;
};

// The export of a name in any case, with or without its "rv" spelled mixed;
// null for none. Exports that take callbacks, arrays or device contexts are
// not among them: a program cannot hand those over.
const ExportInfo* FindExport(const std::string& name);

// Calls it: the argument count must match.
Value CallExport(const ExportInfo& info, const std::vector<Value>& arguments, int line);

} // namespace basic
