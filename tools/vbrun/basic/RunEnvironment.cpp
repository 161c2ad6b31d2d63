/*
 * Connects a running Basic program to the engine's exports and to the controls on the host's form.
 * Declare statements are checked against the export table, while member reads, member sets and
 * calls are turned into host or engine calls, with failures raised as BasicError carrying the
 * script's line. Events fired during such a call run the script's own Subs, and an error in one is
 * held until the call has returned. Alongside, the size of each page the script adds is noted in
 * m_pages. When a pages directory is set, printing and previewing use that list to write PNG
 * files.
 */
#include "tools/vbrun/basic/RunEnvironment.h"

#include "engine/include/rvdll.h"
#include "platform/ui/HandleRegistry.h"
#include "platform/vbhost/Host.h"
#include "tools/vbrun/basic/EngineExports.h"

#include <QWidget>
#include <cctype>
#include <cmath>
#include <regex>
#include <set>

namespace basic {

namespace {

bool IsEngineLibrary(const std::string& library) {
    const std::string folded = Folded(library);
    return folded == "rvdll" || folded == "rvdll.dll" || folded == "librvdll.so";
}

// The Visual Basic type of a parameter letter of the export table.
const char* ParameterType(char letter) {
    switch (letter) {
    case 'f':
        return "single";
    case 'c':
        return "long";
    case 's':
        return "string";
    default: // integers and window handles
        return "integer";
    }
}

// Capitalises a type name for messages, "integer" becoming "Integer". The name must not be empty;
// Declare tests the declared type first, and ParameterType returns no empty name.
std::string TypeName(const std::string& folded) {
    std::string name = folded;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::string ErrorText(int code) {
    switch (code) {
    case VBERR_NONE:
        return "done";
    case VBERR_BAD_VALUE:
        return "not a value of this property";
    case VBERR_READ_ONLY:
        return "read-only while the program runs";
    case VBERR_WRITE_ONLY:
        return "cannot be read";
    default:
        return "refused (error " + std::to_string(code) + ")";
    }
}

} // namespace

RunEnvironment::RunEnvironment(std::filesystem::path pagesDir) : m_pagesDir(std::move(pagesDir)) {
    // The handler captures this, so it may only run while this object lives. Events are dropped
    // while there is no interpreter or while an earlier failure is still pending, so the first
    // error is the one reported.
    vbhost::Host::instance().setEventHandler([this](VBControl& control, const vbhost::FiredEvent& event) {
        if (!m_interpreter || m_handlerFailure)
            return;
        // The event comes through the control's own code: an error in the
        // handler waits on this side and is raised when the set returns.
        try {
            // The Sub is found by control and event name: PreviewClosing on Zenta1 calls
            // Zenta1_PreviewClosing.
            m_interpreter->CallSubIfDefined(control.name + "_" + event.name);
        } catch (...) {
            m_handlerFailure = std::current_exception();
        }
    });
}

// Finds the controls by scanning the source text for names like Zenta1 followed by a dot, then
// creates one for each name found. On failure it returns false with a message in error, which must
// not be null.
bool RunEnvironment::PlaceControls(const std::string& source, std::string* error) {
    static const std::regex kControlName(R"(\b(zenta[0-9]+)\s*\.)", std::regex::icase);
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), kControlName);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    // A program that mentions no control runs without the control library being loaded.
    if (names.empty())
        return true;
    vbhost::Host& host = vbhost::Host::instance();
    if (host.LoadControlLibrary("ZENTA.VBX", error).empty())
        return false;
    int top = 8;
    // The set is sorted as text, so Zenta10 is placed before Zenta2. Tops run 8, 56, 104: a height
    // of 40 and a gap of 8.
    for (const std::string& name : names) {
        // As the form names it: Zenta1 with its capital.
        std::string proper = "Zenta" + name.substr(5);
        if (!host.CreateControl("ZENTA", gdi::Rect{8, top, 128, top + 40}, nullptr, proper)) {
            *error = "cannot place " + proper;
            return false;
        }
        top += 48;
    }
    return true;
}

VBControl* RunEnvironment::Control(const std::string& name) const {
    return vbhost::Host::instance().FindControl(name);
}

// Checks a Declare before anything is called through it: the library, the entry, the parameter
// count and each declared type. The lookup uses the entry, which is the Alias when one is given,
// not the script's own name for it.
void RunEnvironment::Declare(const Declaration& declaration) {
    if (!IsEngineLibrary(declaration.library))
        throw BasicError(declaration.line,
                         "expected Lib \"RVDLL\": no library " + declaration.library + " here");
    const ExportInfo* info = FindExport(declaration.entry);
    if (!info)
        throw BasicError(declaration.line, "RVDLL has no export " + declaration.entry);
    // The table holds one letter per parameter, so the string's length is the count: "ffc" would
    // mean three, As Single, Single and Long.
    const std::size_t count = std::string(info->parameters).size();
    if (declaration.params.size() != count)
        throw BasicError(declaration.line, std::string(info->name) + " takes " + std::to_string(count) +
                                               " parameters, the Declare lists " +
                                               std::to_string(declaration.params.size()));
    // A type the Declare gives must be the export's: a wrong one passes the
    // wrong bytes (a number where the engine reads a string's address).
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& declared = declaration.params[i].type;
        const char* expected = ParameterType(info->parameters[i]);
        // A parameter declared without a type is accepted as it is.
        if (!declared.empty() && declared != expected)
            throw BasicError(declaration.line, std::string(info->name) + " takes parameter " +
                                                   std::to_string(i + 1) + " As " + TypeName(expected) +
                                                   ", the Declare says As " + TypeName(declared));
    }
}

bool RunEnvironment::HasObject(const std::string& object) {
    return object == "me" || Control(object) != nullptr;
}

Value RunEnvironment::GetMember(const std::string& object, const std::string& member, int line) {
    if (Folded(object) == "me") {
        if (Folded(member) != "hwnd")
            throw BasicError(line, "expected Me.hWnd: the form has no " + member + " here");
        // The form is registered on the first read of Me.hWnd and the handle kept, so later reads
        // give the same number. Zero stands for not yet registered.
        if (!m_formHandle)
            m_formHandle = ui::HandleRegistry::instance().RegisterWindow(vbhost::Host::instance().form());
        return static_cast<double>(m_formHandle);
    }
    // Control's result is dereferenced unchecked, so the object must be known to exist before this
    // is reached; HasObject answers that.
    return ReadProperty(*Control(object), member, line);
}

Value RunEnvironment::ReadProperty(VBControl& control, const std::string& member, int line) {
    vbhost::Host& host = vbhost::Host::instance();
    const int index = host.FindProperty(control, member);
    if (index < 0)
        throw BasicError(line, control.name + " has no property " + member);
    vbhost::PropertyValue value;
    const int result = host.GetProperty(control, index, value);
    if (result != VBERR_NONE)
        throw BasicError(line, control.name + "." + member + ": " + ErrorText(result));
    // Basic values here are text or double, so each numeric alternative is widened. A double holds
    // a 32-bit colour exactly.
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* single = std::get_if<float>(&value))
        return static_cast<double>(*single);
    if (const auto* colour = std::get_if<vbhost::Colour>(&value))
        return static_cast<double>(colour->value);
    return static_cast<double>(std::get<std::int16_t>(value));
}

void RunEnvironment::SetMember(const std::string& object, const std::string& member, const Value& value,
                               int line) {
    if (Folded(object) == "me")
        throw BasicError(line, "Me." + member + " cannot be set here");
    VBControl& control = *Control(object);
    vbhost::Host& host = vbhost::Host::instance();
    const int index = host.FindProperty(control, member);
    if (index < 0)
        throw BasicError(line, control.name + " has no property " + member);
    const std::uint16_t type = host.PropertyType(control, index);
    const std::string property = Folded(member);
    // True for any nonzero number, so -1 and 1 both count. Text never does.
    const bool on = !value.isString() && value.number(line) != 0;

    // Emptied before the set, so pages added by event handlers during the set are kept.
    if (property == "createdocument" && on)
        m_pages.clear();
    if (!m_pagesDir.empty() && property == "printdocument" && on) {
        WritePages(line); // instead of the printer
        return;
    }

    // Colours are taken straight from the double because the general path goes through float,
    // which has 24 bits of precision: 16777217 would arrive as 16777216. Numbers outside 0 to
    // 0xFFFFFFFF still take the general path. A number for a string property is passed as its
    // text.
    std::optional<vbhost::PropertyValue> converted;
    if (value.isString())
        converted = vbhost::ConvertValue(type, vbhost::PropertyValue(value.text()));
    else if (type == VBDT_COLOR && value.number(line) >= 0 && value.number(line) <= 0xFFFFFFFF)
        converted = vbhost::PropertyValue(vbhost::Colour{static_cast<std::uint32_t>(value.number(line))});
    else if (type == VBDT_HLSTR)
        converted = vbhost::PropertyValue(value.text());
    else
        converted = vbhost::ConvertValue(type, vbhost::PropertyValue(static_cast<float>(value.number(line))));
    if (!converted)
        throw BasicError(line, "\"" + value.text() + "\" is no value for " + control.name + "." + member);
    const int result = host.SetProperty(control, index, *converted);
    // Comes before the result check, so a handler's own error is raised in preference to the
    // property's error code.
    RethrowHandlerFailure();
    if (result != VBERR_NONE)
        throw BasicError(line, control.name + "." + member + ": " + ErrorText(result));

    // Reached only when the set succeeded, so a refused page is not listed. The size is read back
    // from the control as it stands at that moment.
    if (property == "createpage" && on) {
        m_pages.push_back({static_cast<float>(ReadProperty(control, "PaperWidth", line).number(line)),
                           static_cast<float>(ReadProperty(control, "PaperHeight", line).number(line)),
                           static_cast<int>(ReadProperty(control, "Resolution", line).number(line))});
    }
    if (!m_pagesDir.empty() && property == "preview" && on)
        WritePages(line);
}

// Returns nullopt when the name is no export, which leaves the caller to look elsewhere; a failing
// call throws instead.
std::optional<Value> RunEnvironment::Call(const std::string& name, const std::vector<Value>& arguments,
                                          int line) {
    const ExportInfo* info = FindExport(name);
    if (!info)
        return std::nullopt;
    const std::string exportName = info->name;
    // The engine's print call is replaced altogether, and the script sees 1 as its result.
    if (!m_pagesDir.empty() && exportName == "RVPRINTONLY") {
        WritePages(line);
        return 1.0;
    }
    const Value result = CallExport(*info, arguments, line);
    RethrowHandlerFailure();
    if (exportName == "RVINITINSTANCE")
        m_pages.clear();
    // A page is noted only when the engine reports a nonzero result. Arguments 2, 3 and 4 are its
    // width, height and resolution.
    if (exportName == "RVADDPAGE" && result.number(line) != 0)
        m_pages.push_back({static_cast<float>(arguments[2].number(line)),
                           static_cast<float>(arguments[3].number(line)),
                           static_cast<int>(arguments[4].number(line))});
    // Unlike printing, the preview call has already run in the engine when the pages are written.
    if (!m_pagesDir.empty() && exportName == "RVPREVIEWWINDOW")
        WritePages(line);
    return result;
}

// Draws each page of m_pages into its own PNG file, then closes the viewer. The list must match
// the engine's pages in order, since entry i gives the size for engine page i + 1.
void RunEnvironment::WritePages(int line) {
    std::error_code ignored;
    std::filesystem::create_directories(m_pagesDir, ignored);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const PageSize& page = m_pages[i];
        // Size times resolution gives pixels: 8.5 by 11 at 300 becomes 2550 by 3300. The upper
        // limit of 32767 is what the 16-bit fields of RV_RECT can hold.
        const double right = std::trunc(static_cast<double>(page.width) * page.dpi);
        const double bottom = std::trunc(static_cast<double>(page.height) * page.dpi);
        if (right < 1 || bottom < 1 || right > 32767 || bottom > 32767)
            throw BasicError(line, "page " + std::to_string(i + 1) + " has no size that fits a picture");
        // File numbers run on across calls while page numbers restart: after a three-page
        // document, the next one's page 1 goes to page-4.png.
        const std::string path =
            (m_pagesDir / ("page-" + std::to_string(m_pagesWritten + 1) + ".png")).string();
        const RV_HDC hdc = RVCREATEPNGDC(path.c_str(), static_cast<int32_t>(right),
                                         static_cast<int32_t>(bottom), static_cast<int16_t>(page.dpi));
        const RV_RECT rect{0, 0, static_cast<int16_t>(right), static_cast<int16_t>(bottom)};
        const bool drawn = hdc && RVDRAWPAGE(hdc, &rect, static_cast<int16_t>(i + 1));
        // The close is attempted even when drawing failed, so the device context is not left open.
        // A failed close counts as a failed page too.
        if (!(hdc && RVCLOSEDC(hdc)) || !drawn)
            throw BasicError(line, "page " + std::to_string(i + 1) + " could not be written to " + path);
        ++m_pagesWritten;
    }
    // A previewed document ends when its viewer closes: close it as the
    // user would, which raises PreviewClosing.
    RVPRESSVIEWERBUTTON(RV_VIEWER_CLOSE);
    RethrowHandlerFailure();
}

// The exchange empties the slot before throwing, so a failure is raised once and later events
// reach their handlers again.
void RunEnvironment::RethrowHandlerFailure() {
    if (std::exception_ptr failure = std::exchange(m_handlerFailure, nullptr))
        std::rethrow_exception(failure);
}

} // namespace basic
