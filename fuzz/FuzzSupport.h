// What the fuzz targets share: the offscreen Qt application some readers
// need, and one scratch file per process for readers that take a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsupport {

// Creates the QGuiApplication on the offscreen platform, once per process.
void StartOffscreenApplication(int* argc, char*** argv);

// The path of this process's scratch file after writing the input over it.
// The file lives in a directory of its own, removed when the process exits.
const std::string& WriteInputFile(const std::uint8_t* data, std::size_t size);

} // namespace fuzzsupport
