// A Visual Basic program for vbrun --basic, tokenized and parsed: any text
// gives a program or an error with its line, never a crash.
#include "tools/vbrun/basic/Lexer.h"
#include "tools/vbrun/basic/Program.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        basic::Parse(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const basic::BasicError& error) {
        if (error.line() < 1)
            __builtin_trap(); // every error names a line of the program
    }
    return 0;
}
