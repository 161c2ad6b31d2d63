#include "fuzz/FuzzSupport.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fuzzsupport {

namespace {

class ScratchFile {
public:
    ScratchFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessera-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        m_directory = pattern;
        m_path = (std::filesystem::path(m_directory) / "input").string();
    }
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove_all(m_directory, ignored);
    }
    const std::string& write(const std::uint8_t* data, std::size_t size) {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return m_path;
    }

private:
    std::string m_directory;
    std::string m_path;
};

} // namespace

void StartOffscreenApplication(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt keeps a reference to argc and the argv pointers, so both must
    // outlive the application; the application itself is never destroyed,
    // because the fuzzer exits from inside its own driver while Qt objects
    // made by the inputs may still be alive.
    static int applicationArgc = 1;
    static char* applicationArgv[] = {*argc > 0 ? (*argv)[0] : nullptr, nullptr};
    static QGuiApplication* application = new QGuiApplication(applicationArgc, applicationArgv);
    (void)application;
}

const std::string& WriteInputFile(const std::uint8_t* data, std::size_t size) {
    static ScratchFile scratch;
    return scratch.write(data, size);
}

} // namespace fuzzsupport
