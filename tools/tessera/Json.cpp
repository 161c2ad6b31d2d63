#include "tools/tessera/Json.h"

#include "tools/tessera/AnsiText.h"

#include <cmath>
#include <cstdio>

namespace cli {

std::string jsonEscaped(std::string_view bytes) {
    std::string out;
    for (char c : ansiToUtf8(bytes)) {
        auto byte = static_cast<unsigned char>(c);
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out;
}

void JsonWriter::newline() {
    m_out += '\n';
    m_out.append(2 * m_nesting.size(), ' ');
}

void JsonWriter::beforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_nesting.empty())
        return;
    Level& level = m_nesting.back();
    if (!level.empty)
        m_out += level.compact ? ", " : ",";
    if (!level.compact)
        newline();
    level.empty = false;
}

void JsonWriter::open(char opener, char closer, Layout layout) {
    beforeValue();
    bool compact = layout == Compact || (!m_nesting.empty() && m_nesting.back().compact);
    m_out += opener;
    m_nesting.push_back({compact, true, closer});
}

void JsonWriter::close() {
    Level level = m_nesting.back();
    m_nesting.pop_back();
    if (!level.compact && !level.empty)
        newline();
    m_out += level.closer;
}

JsonWriter& JsonWriter::beginObject(Layout layout) {
    open('{', '}', layout);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    close();
    return *this;
}

JsonWriter& JsonWriter::beginArray(Layout layout) {
    open('[', ']', layout);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    close();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    m_out += '"' + jsonEscaped(name) + "\": ";
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeValue();
    m_out += '"' + jsonEscaped(text) + '"';
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    beforeValue();
    m_out += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    beforeValue();
    if (!std::isfinite(number)) {
        m_out += "null"; // JSON has no NaN or infinity
        return *this;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", number);
    m_out += text;
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    beforeValue();
    m_out += flag ? "true" : "false";
    return *this;
}

} // namespace cli
