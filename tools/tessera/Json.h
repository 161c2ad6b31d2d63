// A small streaming JSON writer for the inspection commands: nested objects
// and arrays, pretty-printed one member a line, or kept on one line when a
// container is opened compact (records of a listing read better that way).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

class JsonWriter {
public:
    enum Layout { Block, Compact };

    JsonWriter& beginObject(Layout layout = Block);
    JsonWriter& endObject();
    JsonWriter& beginArray(Layout layout = Block);
    JsonWriter& endArray();
    // The name of the next member of the open object.
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(int number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(std::uint32_t number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(double number);
    JsonWriter& value(bool flag);

    // The text so far, with a final line end once every container is closed.
    std::string text() const { return m_nesting.empty() ? m_out + "\n" : m_out; }

private:
    struct Level {
        bool compact;
        bool empty = true;
        char closer;
    };
    void beforeValue();
    void open(char opener, char closer, Layout layout);
    void close();
    void newline();

    std::string m_out;
    std::vector<Level> m_nesting;
    bool m_afterKey = false;
};

// Bytes as a JSON string literal body: quotes, backslashes and control
// characters escaped; bytes from 0x80 up are taken as Windows-1252 text.
std::string jsonEscaped(std::string_view bytes);

} // namespace cli
