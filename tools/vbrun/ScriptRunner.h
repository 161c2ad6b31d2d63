// The vbrun script: one command a line, run against the controls of one
// form. Commands:
//
//   create [CLASS] [NAME]     place a control (the library's first class)
//   select NAME               make another placed control the current one
//   set PROPERTY VALUE        set a property; VALUE is the rest of the line
//   get PROPERTY              print "PROPERTY = value"
//   props                     list the properties: index, name, type, flags
//   save                      print the values saved with the form
//   click                     press and release the mouse in the middle
//   press X Y, move X Y, release X Y   mouse messages (move holds the button)
//   size WIDTH HEIGHT         resize the control (pixels)
//   scroll h|v REQUEST [POS]  lineup linedown pageup pagedown thumb top bottom
//   help control | help property INDEX|NAME | help event INDEX
//   paint FILE                write the control's picture (PNG)
//   button TEXT               press a push button of another window (the
//                             engine's viewer: "Print", "Close")
//   destroy                   remove the current control
//   echo TEXT                 print TEXT
//
// Blank lines and lines starting with # or ' are skipped. Fired events are
// printed as they happen: "event Zenta1.ClickIn".
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct VBControl;

namespace vbrun {

class ScriptRunner {
public:
    // classes: what the loaded library registered (create's default).
    ScriptRunner(std::vector<std::string> classes, int width, int height, std::ostream& out,
                 std::ostream& errors);
    // Runs every line; returns the number of lines that failed.
    int Run(std::istream& script);
    // One command; false (with a message) when it failed.
    bool RunLine(const std::string& line);

private:
    bool Create(const std::vector<std::string>& words);
    bool Set(const std::string& name, const std::string& value);
    bool Get(const std::string& name);
    bool ListProperties();
    bool Mouse(const std::vector<std::string>& words);
    bool Scroll(const std::vector<std::string>& words);
    bool Help(const std::vector<std::string>& words);
    bool PressButton(const std::string& text);
    bool Fail(const std::string& message);
    VBControl* current();

    std::vector<std::string> m_classes;
    int m_width;
    int m_height;
    std::ostream& m_out;
    std::ostream& m_errors;
    std::string m_currentName;
    int m_lineNumber = 0;
};

} // namespace vbrun
