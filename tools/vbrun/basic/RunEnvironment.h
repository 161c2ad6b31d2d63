// What a program run by "vbrun --basic" reaches outside itself: the engine's
// exports, the form (Me) with its ZENTA controls, whose events call the
// program's Subs, and, with a pages directory, the pages its documents
// preview or print, written as PNG images instead.
#pragma once

#include "tools/vbrun/basic/Interpreter.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct VBControl;

namespace basic {

class RunEnvironment : public Environment {
public:
    // pagesDir empty: preview and print as the engine does.
    explicit RunEnvironment(std::filesystem::path pagesDir);

    // Places the controls the program names (Zenta1 ...) on the form, loading
    // their library; false with *error set when it cannot be loaded.
    bool PlaceControls(const std::string& source, std::string* error);
    // The program whose Subs the controls' events call.
    void setInterpreter(Interpreter* interpreter) { m_interpreter = interpreter; }
    int pagesWritten() const { return m_pagesWritten; }

    void Declare(const Declaration& declaration) override;
    bool HasObject(const std::string& object) override;
    Value GetMember(const std::string& object, const std::string& member, int line) override;
    void SetMember(const std::string& object, const std::string& member, const Value& value,
                   int line) override;
    std::optional<Value> Call(const std::string& name, const std::vector<Value>& arguments,
                              int line) override;

private:
    struct PageSize {
        float width;
        float height;
        int dpi;
    };
    VBControl* Control(const std::string& name) const;
    Value ReadProperty(VBControl& control, const std::string& member, int line);
    // Writes the document's pages as PNG images; the viewer, when open, is closed.
    void WritePages(int line);
    void RethrowHandlerFailure();

    std::filesystem::path m_pagesDir;
    std::vector<PageSize> m_pages;
    int m_pagesWritten = 0;
    Interpreter* m_interpreter = nullptr;
    std::exception_ptr m_handlerFailure;
    std::uint16_t m_formHandle = 0;
};

} // namespace basic
