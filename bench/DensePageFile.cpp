// Writes the dense benchmark page as a placeable metafile, for comparing
// whole-process rendering with other programs that read WMF files.
#include "bench/DensePage.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: dense_page_wmf OUT.wmf\n", stderr);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv); // text records measure with the fonts
    gdi::MetafileRecorder recorder;
    gdi::recordDensePage(recorder);
    gdi::PlaceableHeader header;
    header.right = gdi::PageWidth;
    header.bottom = gdi::PageHeight;
    header.inch = 300;
    if (!recorder.Close().SavePlaceable(argv[1], header)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
