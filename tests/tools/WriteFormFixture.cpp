// Writes the command tests' form fixture (invoice.tsw, its font list,
// settings and code options) into a directory, for scripts that drive the
// command line on real designer files.
#include "tests/tools/FormFixtures.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: write-form-fixture DIR\n", stderr);
        return 2;
    }
    try {
        clitest::writeFormFixture(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "write-form-fixture: %s\n", error.what());
        return 1;
    }
    return 0;
}
