// The engine finds some files by bare name in the current directory (the
// sample's pictures, a template's font list): commands run it inside the
// right directory for a while and go back afterwards.
#pragma once

#include <filesystem>
#include <system_error>

namespace cli {

class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& dir)
        : m_previous(std::filesystem::current_path()) {
        std::filesystem::current_path(dir, m_error);
    }
    ~WorkingDirectory() {
        std::error_code ec;
        std::filesystem::current_path(m_previous, ec);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

    // False when the directory could not be entered.
    bool ok() const { return !m_error; }

private:
    std::filesystem::path m_previous;
    std::error_code m_error;
};

} // namespace cli
