// Output surfaces write their file whole or not at all: a disk that fills
// while the file is written fails Finish and leaves the previous file.
#include "platform/gdi/OutputSurface.h"
#include "tests/support/TestSupport.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>

namespace {

using Create = std::function<std::unique_ptr<gdi::OutputSurface>(const std::string&)>;

struct Kind {
    const char* name;
    Create create;
};

const Kind kinds[] = {
    {"png", [](const std::string& path) { return gdi::OutputSurface::CreatePng(path, 400, 300, 96); }},
    {"pdf", [](const std::string& path) { return gdi::OutputSurface::CreatePdf(path, 4.0f, 3.0f, 96); }},
    {"svg", [](const std::string& path) { return gdi::OutputSurface::CreateSvg(path, 400, 300, 96); }},
};

void draw(gdi::OutputSurface& surface) {
    for (int i = 0; i < 200; ++i)
        surface.dc().Rectangle(i, i, 400 - i, 300 - i / 2);
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The process's file size limit for a while, with SIGXFSZ ignored so that
// writes past it fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_previous{};
    void (*m_handler)(int) = nullptr;
};

TEST(OutputSurface, AFileThatCannotBeWrittenWholeFailsAndLeavesThePreviousOne) {
    for (const Kind& kind : kinds) {
        testsupport::ScratchDir dir;
        const std::filesystem::path out = dir / (std::string("out.") + kind.name);
        std::ofstream(out) << "previous";
        {
            auto surface = kind.create(out.string());
            ASSERT_TRUE(surface) << kind.name;
            draw(*surface);
            FileSizeLimit full(100); // below the smallest output: a palette PNG of 183 bytes
            EXPECT_FALSE(surface->Finish()) << kind.name;
        }
        EXPECT_EQ(contents(out), "previous") << kind.name;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << kind.name;

        auto missingDirectory = kind.create((dir / "missing" / "out").string());
        ASSERT_TRUE(missingDirectory) << kind.name;
        EXPECT_FALSE(missingDirectory->Finish()) << kind.name;

        auto surface = kind.create(out.string());
        draw(*surface);
        EXPECT_TRUE(surface->Finish()) << kind.name;
        EXPECT_GT(contents(out).size(), 100u) << kind.name;
    }
}

} // namespace
