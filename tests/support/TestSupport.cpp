/*
 * Resolves test paths against directories fixed at compile time, and ties a temporary directory
 * and the working directory to object lifetimes. Leaving a scope undoes both, last constructed
 * first.
 */
#include "TestSupport.h"

#include <atomic>
#include <unistd.h>

namespace testsupport {

std::filesystem::path dataFile(const std::string& name) {
    return std::filesystem::path(TESSERA_TEST_DATA_DIR) / name;
}

std::filesystem::path sourceFile(const std::string& relativePath) {
    return std::filesystem::path(TESSERA_SOURCE_DIR) / relativePath;
}

ScratchDir::ScratchDir() {
    // The process id separates test programs running at once, and the counter separates the
    // directories of one program.
    static std::atomic<int> counter{0};
    m_path = std::filesystem::temp_directory_path() /
             ("tessera-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

CurrentDirectory::CurrentDirectory(const std::filesystem::path& dir)
    : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

CurrentDirectory::~CurrentDirectory() {
    std::error_code ec;
    std::filesystem::current_path(m_previous, ec);
}

} // namespace testsupport
