/*
 * Runs scanner programs and a PDF rasteriser through the shell and hands back what they report.
 * Decode picks the command line for a decoder and returns its standard output as CommandOutput
 * collects it. Error text and exit status are dropped on that path, so a scanner that fails
 * without printing looks the same as a picture with no symbol; MissingProgram lets a test find out
 * beforehand that a program is absent. RasterisePdf makes the picture to scan and does check how
 * its command ended.
 */
#include "tests/support/Scanners.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <unistd.h>

namespace testsupport {

namespace {

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

std::string CommandOutput(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        pclose(pipe);
    }
    // Only line ends at the very end go: "A\nB\n" comes back as "A\nB", still one symbol a line.
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    return false;
}

} // namespace

std::string Decode(Decoder decoder, const std::filesystem::path& image) {
    switch (decoder) {
    case Decoder::Zbar:
        return CommandOutput("zbarimg --quiet --raw " + Quoted(image));
    case Decoder::Dmtx:
        return CommandOutput("dmtxread --stop-after=1 " + Quoted(image));
    case Decoder::Zxing:
        return CommandOutput("ZXingReader -bytes " + Quoted(image));
    case Decoder::ZxingPure:
        return CommandOutput("ZXingReader -ispure -bytes " + Quoted(image));
    }
    return {};
}

std::string MissingProgram(std::initializer_list<const char*> programs) {
    // Only the variable's presence counts, so CI set to an empty string also turns the check off.
    if (std::getenv("CI"))
        return {};
    for (const char* program : programs)
        if (!OnPath(program))
            return program;
    return {};
}

bool RasterisePdf(const std::filesystem::path& pdf, int dpi, const std::filesystem::path& png, int page) {
    // pdftoppm names the file itself: the stem it is given plus ".png".
    std::filesystem::path stem = png;
    stem.replace_extension();
    const std::string number = std::to_string(page);
    const std::string command = "pdftoppm -r " + std::to_string(dpi) + " -f " + number + " -l " + number +
                                " -png -singlefile " + Quoted(pdf) + " " + Quoted(stem) + " 2>/dev/null";
    return std::system(command.c_str()) == 0 && std::filesystem::exists(png);
}

} // namespace testsupport
