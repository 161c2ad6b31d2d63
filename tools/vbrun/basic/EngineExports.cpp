/*
 * Lets a BASIC program call the engine's exported functions by name. FindExport looks a name up in
 * a fixed table, and CallExport checks the argument count and runs the row's lambda. The lambda
 * pulls each argument through an ExportArguments accessor, which converts the BASIC value to the C
 * type the engine takes or throws a BasicError with the program's line. The converted texts live
 * in that same object, so it has to outlast the engine call.
 */
#include "tools/vbrun/basic/EngineExports.h"

#include "engine/include/rvdll.h"

#include <cctype>
#include <cmath>
#include <cstring>

namespace basic {

std::int16_t ExportArguments::i(std::size_t index) const {
    // The fraction is cut before the range test, so 32767.9 passes as 32767 while 32768 is
    // refused. Messages count arguments from 1, so index 0 is reported as argument 1.
    const double value = std::trunc(m_values[index].number(m_line));
    if (value < -32768 || value > 32767)
        throw BasicError(m_line, "argument " + std::to_string(index + 1) +
                                     " is no 16-bit integer: " + NumberText(value));
    return static_cast<std::int16_t>(value);
}

std::uint16_t ExportArguments::h(std::size_t index) const {
    // Handles are unsigned 16-bit values: 40000 is accepted here, though the accessor for integers
    // would refuse it.
    const double value = std::trunc(m_values[index].number(m_line));
    if (value < 0 || value > 65535)
        throw BasicError(m_line, "argument " + std::to_string(index + 1) +
                                     " is no window handle: " + NumberText(value));
    return static_cast<std::uint16_t>(value);
}

std::uint32_t ExportArguments::c(std::size_t index) const {
    // Tested before the fraction is dropped, unlike the two accessors above: -0.5 is refused here,
    // while 255.7 passes and becomes 255.
    const double value = m_values[index].number(m_line);
    if (value < 0 || value > 0xFFFFFFFF)
        throw BasicError(m_line,
                         "argument " + std::to_string(index + 1) + " is no colour: " + NumberText(value));
    return static_cast<std::uint32_t>(value);
}

const char* ExportArguments::s(std::size_t index) {
    // The engine wants a plain C string, so the text needs an owner until the call returns. One
    // call may ask for several texts, so m_texts must be a container that leaves its earlier
    // elements in place when it grows; otherwise the pointers already handed out would dangle.
    m_texts.push_back(m_values[index].text());
    return m_texts.back().c_str();
}

namespace {

using A = ExportArguments;

const std::vector<ExportInfo>& Exports() {
    // Each row holds the name in capitals, one letter per argument and the call itself. For
    // RVADDPAGE, ssffii means six arguments, read as s(0), s(1), f(2), f(3), i(4) and i(5). The
    // letters and the lambda must be changed together: CallExport checks only the number of
    // letters, and the accessors index the values without a check. C++ does not fix the order in
    // which the arguments of a call are evaluated, so with two bad arguments either one may be
    // reported.
    static const std::vector<ExportInfo> exports = {
        {"RVINITINSTANCE", "hs", [](A& a) { return RVINITINSTANCE(a.h(0), a.s(1)); }},
        {"RVEXITINSTANCE", "", [](A&) { return RVEXITINSTANCE(); }},
        {"RVADDPAGE", "ssffii",
         [](A& a) { return RVADDPAGE(a.s(0), a.s(1), a.f(2), a.f(3), a.i(4), a.i(5)); }},
        {"RVSAVEPAGE", "s", [](A& a) { return RVSAVEPAGE(a.s(0)); }},
        {"RVMERGETSWFORM", "s", [](A& a) { return RVMERGETSWFORM(a.s(0)); }},
        {"RVMERGEMETAFILE", "sffff",
         [](A& a) { return RVMERGEMETAFILE(a.s(0), a.f(1), a.f(2), a.f(3), a.f(4)); }},
        {"RVSETLINECOLOR", "c", [](A& a) { return RVSETLINECOLOR(a.c(0)); }},
        {"RVSETFACECOLOR", "c", [](A& a) { return RVSETFACECOLOR(a.c(0)); }},
        {"RVSETEDGECOLOR", "c", [](A& a) { return RVSETEDGECOLOR(a.c(0)); }},
        {"RVSETBACKCOLOR", "c", [](A& a) { return RVSETBACKCOLOR(a.c(0)); }},
        {"RVSETBKMODE", "i", [](A& a) { return RVSETBKMODE(a.i(0)); }},
        {"RVSETPATTERN", "i", [](A& a) { return RVSETPATTERN(a.i(0)); }},
        {"RVSETLINEWEIGHT", "i", [](A& a) { return RVSETLINEWEIGHT(a.i(0)); }},
        {"RVSETLINEWEIGHTR", "f", [](A& a) { return RVSETLINEWEIGHTR(a.f(0)); }},
        {"RVSETTHREEDTHICKNESS", "f", [](A& a) { return RVSETTHREEDTHICKNESS(a.f(0)); }},
        {"RVDRAWLINE", "ffff", [](A& a) { return RVDRAWLINE(a.f(0), a.f(1), a.f(2), a.f(3)); }},
        {"RVDRAWBOX", "ffff", [](A& a) { return RVDRAWBOX(a.f(0), a.f(1), a.f(2), a.f(3)); }},
        {"RVFILLRECTANGLE", "ffff", [](A& a) { return RVFILLRECTANGLE(a.f(0), a.f(1), a.f(2), a.f(3)); }},
        {"RVDRAWCIRCLE", "ffffff",
         [](A& a) { return RVDRAWCIRCLE(a.f(0), a.f(1), a.f(2), a.f(3), a.f(4), a.f(5)); }},
        {"RVDRAWPIEOUTLINE", "ffffff",
         [](A& a) { return RVDRAWPIEOUTLINE(a.f(0), a.f(1), a.f(2), a.f(3), a.f(4), a.f(5)); }},
        {"RVFILLCIRCLE", "ffffff",
         [](A& a) { return RVFILLCIRCLE(a.f(0), a.f(1), a.f(2), a.f(3), a.f(4), a.f(5)); }},
        {"RVDRAWTHREEDPIE", "ffffff",
         [](A& a) { return RVDRAWTHREEDPIE(a.f(0), a.f(1), a.f(2), a.f(3), a.f(4), a.f(5)); }},
        {"RVDRAWTHREEDBAR", "fffff",
         [](A& a) { return RVDRAWTHREEDBAR(a.f(0), a.f(1), a.f(2), a.f(3), a.f(4)); }},
        {"RVDRAWBITMAP", "ffffsi",
         [](A& a) { return RVDRAWBITMAP(a.f(0), a.f(1), a.f(2), a.f(3), a.s(4), a.i(5)); }},
        {"RVDRAWBARCODE", "ffffisi",
         [](A& a) { return RVDRAWBARCODE(a.f(0), a.f(1), a.f(2), a.f(3), a.i(4), a.s(5), a.i(6)); }},
        {"RVSELECTFONT", "fsiiif",
         [](A& a) { return RVSELECTFONT(a.f(0), a.s(1), a.i(2), a.i(3), a.i(4), a.f(5)); }},
        {"RVDRAWTEXT", "ffsfffi",
         [](A& a) { return RVDRAWTEXT(a.f(0), a.f(1), a.s(2), a.f(3), a.f(4), a.f(5), a.i(6)); }},
        {"RVSETMULTILINE", "i", [](A& a) { return RVSETMULTILINE(a.i(0)); }},
        {"RVGETXCURSOR", "", [](A&) { return RVGETXCURSOR(); }},
        {"RVGETYCURSOR", "", [](A&) { return RVGETYCURSOR(); }},
        {"RVFILLFIELDID", "ss", [](A& a) { return RVFILLFIELDID(a.s(0), a.s(1)); }},
        {"RVFILLFIELDNUMBER", "is", [](A& a) { return RVFILLFIELDNUMBER(a.i(0), a.s(1)); }},
        {"RVCLEARDATAFIELDS", "", [](A&) { return RVCLEARDATAFIELDS(); }},
        {"RVPREVIEWWINDOW", "", [](A&) { return RVPREVIEWWINDOW(); }},
        {"RVSETTITLE", "s", [](A& a) { return RVSETTITLE(a.s(0)); }},
        {"RVSETDESKCOLOR", "c", [](A& a) { return RVSETDESKCOLOR(a.c(0)); }},
        {"RVPERCENTSCREEN", "i", [](A& a) { return RVPERCENTSCREEN(a.i(0)); }},
        {"RVSETZOOMEDIN", "i", [](A& a) { return RVSETZOOMEDIN(a.i(0)); }},
        {"RVSETSHADOW", "i", [](A& a) { return RVSETSHADOW(a.i(0)); }},
        {"RVPRINTONLY", "", [](A&) { return RVPRINTONLY(); }},
        {"RVSETPRINTDIALOG", "i", [](A& a) { return RVSETPRINTDIALOG(a.i(0)); }},
        {"RVSETPRINTALL", "i", [](A& a) { return RVSETPRINTALL(a.i(0)); }},
        {"RVSETFIRSTPRINTPAGE", "i", [](A& a) { return RVSETFIRSTPRINTPAGE(a.i(0)); }},
        {"RVSETLASTPRINTPAGE", "i", [](A& a) { return RVSETLASTPRINTPAGE(a.i(0)); }},
        {"RVSETXOFFSET", "f", [](A& a) { return RVSETXOFFSET(a.f(0)); }},
        {"RVSETYOFFSET", "f", [](A& a) { return RVSETYOFFSET(a.f(0)); }},
        {"RVFIREPRINTEVENT", "i", [](A& a) { return RVFIREPRINTEVENT(a.i(0)); }},
        {"RVSETPRINTEVENTONLY", "i", [](A& a) { return RVSETPRINTEVENTONLY(a.i(0)); }},
        {"RVTEST", "h", [](A& a) { return RVTEST(a.h(0)); }},
    };
    return exports;
}

} // namespace

const ExportInfo* FindExport(const std::string& name) {
    // BASIC names ignore case, so the name is raised to capitals to match the table: rvDrawLine
    // finds RVDRAWLINE. The cast to unsigned char keeps toupper defined for characters above 127.
    const std::string upper = [&] {
        std::string text = name;
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }();
    // The pointer returned leads into the static table, so it stays valid and the caller must not
    // free it. An unknown name gives null.
    for (const ExportInfo& info : Exports())
        if (upper == info.name)
            return &info;
    return nullptr;
}

Value CallExport(const ExportInfo& info, const std::vector<Value>& arguments, int line) {
    // The count is settled before the lambda runs, because its fixed indexes are valid only when
    // there is one value per letter. Two arguments for RVSETTITLE stop with "RVSETTITLE takes 1
    // arguments, not 2"; an empty string of letters means that no arguments are allowed.
    const std::size_t expected = std::strlen(info.parameters);
    if (arguments.size() != expected)
        throw BasicError(line, std::string(info.name) + " takes " + std::to_string(expected) +
                                   " arguments, not " + std::to_string(arguments.size()));
    // A named local, so the texts it owns last until the engine function has returned and its
    // result has been turned into a Value.
    ExportArguments converted(arguments, line);
    return info.call(converted);
}

} // namespace basic
