#include "tools/vbrun/ScriptRunner.h"

#include "platform/gdi/PngWriter.h"
#include "platform/vbhost/Host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>

namespace vbrun {
namespace {

// Blank-separated words; a word in double quotes keeps its blanks.
std::vector<std::string> Words(const std::string& line) {
    // A carriage return counts as a blank, so a script with CRLF line ends leaves no stray
    // character on its last word. A closing quote ends the word as well: button "Page Setup" gives
    // two words, button and Page Setup.
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t\r", at)) != std::string::npos) {
        if (line[at] == '"') {
            const std::size_t close = line.find('"', at + 1);
            if (close != std::string::npos) {
                words.push_back(line.substr(at + 1, close - at - 1));
                at = close + 1;
                continue;
            }
        }
        // An opening quote without a partner lands here and stays part of the word: "abc def
        // becomes "abc and def. For the last word find_first_of returns npos, which min turns into
        // the line's length.
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// The text after the first n words, without surrounding blanks or quotes.
std::string RestAfter(const std::string& line, int n) {
    // Works on the raw line because joining the result of Words would lose the spacing inside the
    // value. With n = 2 and the line set Caption "Hello World", the first pass stops at position
    // 3, the second at 11, and what follows is trimmed to Hello World. A line that ends with word
    // n gives an empty string.
    std::size_t at = 0;
    for (int word = 0; word < n; ++word) {
        at = line.find_first_not_of(" \t", at);
        at = at == std::string::npos ? line.size() : line.find_first_of(" \t", at);
        if (at == std::string::npos)
            return {};
    }
    std::string rest = line.substr(std::min(line.size(), at + 1));
    const std::size_t begin = rest.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    rest = rest.substr(begin, rest.find_last_not_of(" \t\r") - begin + 1);
    // Only a pair of quotes around the whole rest is taken off; quotes further inside stay as
    // typed. The size test keeps a single quote character from counting as both ends.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        rest = rest.substr(1, rest.size() - 2);
    return rest;
}

std::string Lower(std::string text) {
    // tolower is defined only for unsigned char values and EOF, so the lambda takes an unsigned
    // char; a plain char above 127 could arrive as a negative number.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool ReadInt(const std::string& text, int& value) {
    // from_chars must consume the whole text, so 12 and -5 pass while 12px, an empty word, +5 and
    // numbers too large for an int are refused. After 12px the value already holds 12, so callers
    // must go by the result and not by the variable.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::string TypeName(std::uint16_t type) {
    switch (type) {
    case VBDT_HLSTR:
        return "string";
    case VBDT_SHORT:
        return "integer";
    case VBDT_BOOL:
        return "boolean";
    case VBDT_COLOR:
        return "colour";
    case VBDT_SINGLE:
        return "single";
    default:
        return "?";
    }
}

std::string FlagNames(const VBPROPINFO& info) {
    // A standard property is described by that one word; its other flags are not listed.
    if (info.flags & VBPF_STANDARD)
        return "standard";
    std::string names;
    auto add = [&](std::uint16_t flag, const char* name) {
        if (info.flags & flag)
            names += names.empty() ? name : std::string(" ") + name;
    };
    // With no get flag and no data offset there is nothing to read a value from, which is listed
    // as an action. The test near the end differs only in the offset, so a property is never both
    // action and write-only.
    if (!(info.flags & (VBPF_GET_DATA | VBPF_GET_MSG)) && info.dataOffset == VB_NO_DATA)
        names = "action";
    add(VBPF_NO_SHOW, "hidden");
    add(VBPF_SAVE, "saved");
    add(VBPF_NO_RUNTIME_WRITE, "read-only-at-run-time");
    add(VBPF_PRE_HWND, "before-window");
    if (!(info.flags & (VBPF_GET_DATA | VBPF_GET_MSG)) && info.dataOffset != VB_NO_DATA)
        names += names.empty() ? "write-only" : " write-only";
    return names;
}

const char* ErrorText(int error) {
    switch (error) {
    case VBERR_NO_SUCH_PROPERTY:
        return "no such property";
    case VBERR_READ_ONLY:
        return "the property cannot be set now";
    case VBERR_WRITE_ONLY:
        return "the property cannot be read";
    case VBERR_BAD_VALUE:
        return "the value does not fit the property";
    case VBERR_FAILED:
        return "the control could not do it";
    default:
        return "refused";
    }
}

int ScrollRequest(const std::string& word) {
    static const std::pair<const char*, int> kRequests[] = {
        {"lineup", VBSB_LINEUP},       {"lineleft", VBSB_LINELEFT},
        {"linedown", VBSB_LINEDOWN},   {"lineright", VBSB_LINERIGHT},
        {"pageup", VBSB_PAGEUP},       {"pageleft", VBSB_PAGELEFT},
        {"pagedown", VBSB_PAGEDOWN},   {"pageright", VBSB_PAGERIGHT},
        {"thumb", VBSB_THUMBPOSITION}, {"top", VBSB_TOP},
        {"bottom", VBSB_BOTTOM},
    };
    // Names are tried first, whatever their case. Anything else may be a plain number, passed on
    // as it stands. A result below zero means no request: that is -1 for an unreadable word, and
    // Scroll refuses a typed negative number in the same way.
    for (const auto& [name, request] : kRequests)
        if (Lower(word) == name)
            return request;
    int number = -1;
    return ReadInt(word, number) ? number : -1;
}

} // namespace

ScriptRunner::ScriptRunner(std::vector<std::string> classes, int width, int height, std::ostream& out,
                           std::ostream& errors)
    : m_classes(std::move(classes)), m_width(width), m_height(height), m_out(out), m_errors(errors) {
    // The handler keeps this, and the runner keeps references to both streams. Runner and streams
    // must therefore stay alive for as long as the host can fire events.
    vbhost::Host::instance().setEventHandler([this](VBControl&, const vbhost::FiredEvent& event) {
        m_out << "event " << event.control << '.' << event.name << std::endl;
    });
}

int ScriptRunner::Run(std::istream& script) {
    int failures = 0;
    // A failed line does not end the script; the lines after it still run, against whatever state
    // the failure left.
    for (std::string line; std::getline(script, line);)
        if (!RunLine(line))
            ++failures;
    return failures;
}

// Returns false in every case, so a command can report and give up in one statement: return
// Fail(...).
bool ScriptRunner::Fail(const std::string& message) {
    m_errors << "vbrun: line " << m_lineNumber << ": " << message << std::endl;
    return false;
}

VBControl* ScriptRunner::current() {
    // Looks the control up by name on each call, so no pointer is held that a destroy could leave
    // dangling. RunLine relies on a null result when there is no current control.
    return vbhost::Host::instance().FindControl(m_currentName);
}

bool ScriptRunner::RunLine(const std::string& line) {
    ++m_lineNumber;
    const std::vector<std::string> words = Words(line);
    if (words.empty() || words[0][0] == '#' || words[0][0] == '\'')
        return true;
    const std::string command = Lower(words[0]);
    vbhost::Host& host = vbhost::Host::instance();
    bool ok = true;
    if (command == "echo") {
        m_out << RestAfter(line, 1) << std::endl;
    } else if (command == "create") {
        ok = Create(words);
    } else if (command == "select") {
        if (words.size() < 2 || !host.FindControl(words[1]))
            return Fail("no control named " + (words.size() < 2 ? std::string() : words[1]));
        m_currentName = host.FindControl(words[1])->name;
    } else if (command == "button") {
        ok = PressButton(RestAfter(line, 1));
    } else if (!current()) {
        return Fail("no control: create one first");
    } else if (command == "set") {
        if (words.size() < 2)
            return Fail("set needs a property name");
        ok = Set(words[1], RestAfter(line, 2));
    } else if (command == "get") {
        if (words.size() < 2)
            return Fail("get needs a property name");
        ok = Get(words[1]);
    } else if (command == "props") {
        ok = ListProperties();
    } else if (command == "save") {
        for (const auto& [name, value] : host.SavedProperties(*current()))
            m_out << name << " = " << value << std::endl;
    } else if (command == "click") {
        host.Click(*current());
    } else if (command == "press" || command == "move" || command == "release") {
        ok = Mouse(words);
    } else if (command == "size") {
        int width = 0;
        int height = 0;
        if (words.size() < 3 || !ReadInt(words[1], width) || !ReadInt(words[2], height))
            return Fail("size needs a width and a height");
        const gdi::Rect bounds = current()->bounds;
        const int widest = vbhost::Host::kMaxCoordinate - bounds.left;
        const int highest = vbhost::Host::kMaxCoordinate - bounds.top;
        if (width < 0 || height < 0 || width > widest || height > highest ||
            !host.MoveControl(*current(),
                              {bounds.left, bounds.top, bounds.left + width, bounds.top + height}))
            return Fail("size " + words[1] + " " + words[2] + " is out of range: the width is 0 to " +
                        std::to_string(widest) + " and the height 0 to " + std::to_string(highest) +
                        " pixels");
    } else if (command == "scroll") {
        ok = Scroll(words);
    } else if (command == "help") {
        ok = Help(words);
    } else if (command == "paint") {
        const std::string file = RestAfter(line, 1);
        if (file.empty())
            return Fail("paint needs a file name");
        const QImage& picture = host.Paint(*current());
        if (picture.isNull()) {
            const gdi::Rect& bounds = current()->bounds;
            return Fail("cannot make a " + std::to_string(bounds.width()) + " x " +
                        std::to_string(bounds.height()) + " picture of " + current()->name +
                        " (not enough memory)");
        }
        if (!gdi::savePng(picture, file))
            return Fail("cannot write " + file);
    } else if (command == "destroy") {
        host.DestroyControl(current());
        m_currentName.clear();
    } else {
        return Fail("unknown command " + words[0]);
    }
    // Let the window system deliver what the command caused.
    QCoreApplication::processEvents();
    return ok;
}

bool ScriptRunner::Create(const std::vector<std::string>& words) {
    if (m_classes.empty())
        return Fail("the library registered no control");
    // Both words are optional: the class falls back to the first registered one, and a missing
    // name is passed on as an empty string. The name used from here on is read back from the new
    // control.
    const std::string className = words.size() > 1 ? words[1] : m_classes.front();
    const std::string name = words.size() > 2 ? words[2] : std::string();
    if (!name.empty() && vbhost::Host::instance().FindControl(name))
        return Fail("a control named " + name + " exists already");
    // The rectangle holds corners, not a size. Starting at 8 and ending at 8 + m_width makes the
    // control exactly m_width wide: for 200 the edges are 8 and 208.
    VBControl* control =
        vbhost::Host::instance().CreateControl(className, {8, 8, 8 + m_width, 8 + m_height}, nullptr, name);
    if (!control)
        return Fail("no control class " + className);
    m_currentName = control->name;
    m_out << "created " << control->name << std::endl;
    return true;
}

bool ScriptRunner::Set(const std::string& name, const std::string& value) {
    vbhost::Host& host = vbhost::Host::instance();
    VBControl& control = *current();
    const int index = host.FindProperty(control, name);
    if (index < 0)
        return Fail("no property " + name);
    // The property's type decides how the text is read, so the index has to be found first. Text
    // that does not parse never reaches the control; a value that parses can still be refused by
    // SetProperty, and that gives the second kind of message.
    const std::optional<vbhost::PropertyValue> parsed =
        vbhost::ParseValue(host.PropertyType(control, index), value);
    if (!parsed)
        return Fail("\"" + value + "\" is no value for " + name);
    const int result = host.SetProperty(control, index, *parsed);
    return result == VBERR_NONE || Fail(name + ": " + ErrorText(result));
}

bool ScriptRunner::Get(const std::string& name) {
    vbhost::Host& host = vbhost::Host::instance();
    VBControl& control = *current();
    const int index = host.FindProperty(control, name);
    if (index < 0)
        return Fail("no property " + name);
    vbhost::PropertyValue value;
    const int result = host.GetProperty(control, index, value);
    if (result != VBERR_NONE)
        return Fail(name + ": " + ErrorText(result));
    // Prints the name from the control's own property table, so the output does not depend on how
    // the script spelled it.
    m_out << control.property(index).name << " = "
          << vbhost::FormatValue(host.PropertyType(control, index), value) << std::endl;
    return true;
}

bool ScriptRunner::ListProperties() {
    vbhost::Host& host = vbhost::Host::instance();
    VBControl& control = *current();
    for (int index = 0; index < control.propertyCount(); ++index) {
        const VBPROPINFO& info = control.property(index);
        // The index printed first is the number that help property accepts.
        m_out << index << ' ' << info.name << ' ' << TypeName(host.PropertyType(control, index)) << ' '
              << FlagNames(info) << std::endl;
    }
    return true;
}

bool ScriptRunner::Mouse(const std::vector<std::string>& words) {
    int x = 0;
    int y = 0;
    if (words.size() < 3 || !ReadInt(words[1], x) || !ReadInt(words[2], y))
        return Fail(words[0] + " needs X and Y");
    const std::string command = Lower(words[0]);
    // RunLine calls this for press, move and release only, so the last case can stand for release
    // without a test of its own.
    const std::uint16_t message = command == "press"  ? VBM_LBUTTONDOWN
                                  : command == "move" ? VBM_MOUSEMOVE
                                                      : VBM_LBUTTONUP;
    // The last argument tells which buttons are down. On release the left button is already up,
    // hence 0; press and move both report it as held, which makes a move between them a drag.
    vbhost::Host::instance().Mouse(*current(), message, x, y, message == VBM_LBUTTONUP ? 0 : VBMK_LBUTTON);
    return true;
}

bool ScriptRunner::Scroll(const std::vector<std::string>& words) {
    if (words.size() < 3 || (Lower(words[1]) != "h" && Lower(words[1]) != "v"))
        return Fail("scroll needs h or v and a request");
    const int request = ScrollRequest(words[2]);
    // The position may be left out and is then 0. When a fourth word is there it must be a whole
    // number, or the command fails.
    int position = 0;
    if (request < 0 || (words.size() > 3 && !ReadInt(words[3], position)))
        return Fail("unknown scroll request " + words[2]);
    vbhost::Host::instance().Scroll(*current(), Lower(words[1]) == "v" ? VBSB_VERT : VBSB_HORZ, request,
                                    position);
    return true;
}

bool ScriptRunner::Help(const std::vector<std::string>& words) {
    vbhost::Host& host = vbhost::Host::instance();
    const std::string kind = words.size() > 1 ? Lower(words[1]) : "control";
    int index = 0;
    if (kind == "property" || kind == "event") {
        if (words.size() < 3)
            return Fail("help " + kind + " needs an index");
        // A number is taken as the index. Any other word is looked up as a property name, while
        // events have no lookup by name and get -1, which the next test refuses. For help control
        // the index stays 0.
        if (!ReadInt(words[2], index))
            index = kind == "property" ? host.FindProperty(*current(), words[2]) : -1;
        if (index < 0)
            return Fail("no " + kind + " " + words[2]);
    } else if (kind != "control") {
        return Fail("help control, help property or help event");
    }
    host.Help(*current(),
              kind == "property" ? VBHELP_PROPERTY
              : kind == "event"  ? VBHELP_EVENT
                                 : VBHELP_CONTROL,
              index);
    return true;
}

bool ScriptRunner::PressButton(const std::string& text) {
    // Windows closed earlier may still wait for their deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Searches the visible top-level windows other than the host's form and clicks the first
    // button that matches.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == vbhost::Host::instance().form() || !window->isVisible())
            continue;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            // The ampersand marks the shortcut letter and is no part of the visible caption, so
            // &Print matches print. text() returns a copy, so the button keeps its marker. compare
            // gives 0 for equal texts, so any other result moves on to the next button.
            if (button->text()
                    .remove(QLatin1Char('&'))
                    .compare(QString::fromStdString(text), Qt::CaseInsensitive))
                continue;
            // A click may close the window and delete its buttons, so the function returns at once
            // and touches neither list again.
            button->click();
            return true;
        }
    }
    return Fail("no button \"" + text + "\" in another window");
}

} // namespace vbrun
