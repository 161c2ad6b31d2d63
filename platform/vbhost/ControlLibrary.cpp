// Finding and loading control libraries: a form names a library the way the
// original platform did ("PANE.VBX"); here it is a shared library
// ("libpane.so") found in the host's search directories. A loaded library's
// toolbox pictures are read from it here too.
#include "platform/vbhost/Host.h"

#include <QImage>
#include <algorithm>
#include <cctype>
#include <dlfcn.h>
#include <system_error>
#include <unistd.h>

namespace vbhost {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::filesystem::path ProgramDirectory() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

// The folder this library was loaded from, symbolic links resolved.
std::filesystem::path HostLibraryDirectory() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&ProgramDirectory), &info) == 0 || info.dli_fname == nullptr)
        return {};
    std::error_code error;
    const std::filesystem::path library = std::filesystem::canonical(info.dli_fname, error);
    return error ? std::filesystem::path() : library.parent_path();
}

bool SameDirectory(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

} // namespace

std::vector<std::string> LibraryFileNames(const std::string& fileName) {
    // Forms made on the original platform name libraries with its paths.
    const std::size_t backslash = fileName.find_last_of('\\');
    const std::filesystem::path name =
        std::filesystem::path(backslash == std::string::npos ? fileName : fileName.substr(backslash + 1))
            .filename();
    const std::string lowerName = Lower(name.string());
    if (lowerName.ends_with(".so") || lowerName.find(".so.") != std::string::npos) {
        if (lowerName == name.string())
            return {name.string()};
        return {name.string(), lowerName};
    }
    std::string stem = Lower(name.stem().string());
    if (stem.starts_with("lib"))
        return {stem + ".so"};
    return {"lib" + stem + ".so"};
}

void Host::addSearchDirectory(const std::filesystem::path& directory) {
    if (std::find(m_searchDirectories.begin(), m_searchDirectories.end(), directory) ==
        m_searchDirectories.end())
        m_searchDirectories.push_back(directory);
}

std::vector<std::filesystem::path> Host::SearchDirectories() const {
    std::vector<std::filesystem::path> directories = m_searchDirectories;
    const std::filesystem::path programDirectory = ProgramDirectory();
    if (!programDirectory.empty())
        directories.push_back(programDirectory);
    // Installed, the controls sit in a folder beside the host's library; the
    // build tree's plugin folder counts only for the host of that build tree.
    const std::filesystem::path libraryDirectory = HostLibraryDirectory();
    if (!libraryDirectory.empty()) {
        directories.push_back(libraryDirectory / TESSERA_CONTROL_INSTALL_SUBDIR);
        if (SameDirectory(libraryDirectory, TESSERA_VBHOST_BUILD_DIR))
            directories.push_back(TESSERA_CONTROL_BUILD_DIR);
    }
    return directories;
}

std::vector<std::string> Host::LoadControlLibrary(const std::string& fileName, std::string* error) {
    const std::vector<std::string> names = LibraryFileNames(fileName);
    const std::filesystem::path given(fileName);

    // Explicit places first; a bare name is handed to the dynamic loader
    // last, which searches its own path (never the current directory).
    std::vector<std::string> candidates;
    std::vector<std::filesystem::path> directories;
    if (given.has_parent_path())
        directories.push_back(given.parent_path());
    else
        directories = SearchDirectories();
    for (const std::filesystem::path& directory : directories)
        for (const std::string& name : names)
            if (std::error_code ignored; std::filesystem::is_regular_file(directory / name, ignored))
                candidates.push_back((directory / name).string());
    if (!given.has_parent_path())
        candidates.insert(candidates.end(), names.begin(), names.end());

    std::string lastError = fileName + ": no control library of that name";
    for (const std::string& candidate : candidates) {
        const std::string key = Lower(std::filesystem::path(candidate).filename().string());
        for (const auto& [loadedName, handle] : m_libraries) {
            if (loadedName != key)
                continue;
            std::vector<std::string> classes;
            for (const std::unique_ptr<RegisteredModel>& model : m_models)
                if (model->module == handle)
                    classes.emplace_back(model->className());
            return classes;
        }
        void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            if (const char* message = dlerror())
                lastError = fileName + ": " + message;
            continue;
        }
        auto initialise = reinterpret_cast<VB_INITCC>(dlsym(handle, "VBINITCC"));
        std::vector<std::string> classes = RegisterLibrary(initialise, handle, fileName, &lastError);
        if (classes.empty()) {
            dlclose(handle);
            continue;
        }
        m_libraries.emplace_back(key, handle);
        return classes;
    }
    if (error)
        *error = lastError;
    return {};
}

QImage Host::ToolboxBitmap(const RegisteredModel& model, int offset) const {
    // A model registered without a library (a program's own class) has no
    // resources to look in.
    if (!model.module)
        return {};
    auto load = reinterpret_cast<VB_LOADBITMAP>(dlsym(model.module, "VBLOADBITMAP"));
    VBBITMAP bitmap{};
    if (!load || !load(static_cast<uint16_t>(model.model.bitmapId + offset), &bitmap) || !bitmap.pixels ||
        bitmap.width == 0 || bitmap.height == 0)
        return {};
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            image.setPixel(x, y, 0xFF000000u | bitmap.pixels[y * bitmap.width + x]);
    return image;
}

} // namespace vbhost
