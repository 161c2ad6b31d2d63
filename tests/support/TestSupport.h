// Helpers shared by the tests: fixture paths and scratch directories.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A file under tests/data.
std::filesystem::path dataFile(const std::string& name);

// A file of the repository's own, such as the examples under data/.
std::filesystem::path sourceFile(const std::string& relativePath);

// A fresh empty directory for one test, removed when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Changes the working directory for the lifetime of the object (the designer
// and the engine find their files in the current directory).
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::filesystem::path& dir);
    ~CurrentDirectory();

private:
    std::filesystem::path m_previous;
};

} // namespace testsupport
