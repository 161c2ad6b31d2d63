/* engine_to_pdf: the engine used from C as a billing run would use it: PAGES
 * pages of 30 text fields each (names, addresses, amounts), then the whole
 * document saved as one PDF. Prints pages per second of the whole run
 * (building and saving), the PDF's bytes per page and the peak resident
 * memory.
 *
 *   engine_to_pdf OUT.pdf [PAGES]
 */
#include "engine/include/rvdll.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static void draw_fields(int page) {
    char text[64];
    for (int field = 0; field < 30; ++field) {
        const float x = field % 2 ? 4.5f : 0.75f;
        const float y = 1.0f + 0.3f * (float)(field / 2);
        snprintf(text, sizeof text, "Field %d of row %d: %07d", field + 1, page + 1, page * 31 + field);
        RVDRAWTEXT(x, y, text, 3.5f, 0.0f, 0.2f, field % 3 == 2 ? 2 : 0);
    }
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: engine_to_pdf OUT.pdf [PAGES]\n");
        return 2;
    }
    const int pages = argc > 2 ? atoi(argv[2]) : 10000;
    const double start = now();
    RVINITINSTANCE(0, "Billing run");
    for (int page = 0; page < pages; ++page) {
        if (!RVADDPAGE("", "Invoice", 8.5f, 11.0f, 300, 0)) {
            fprintf(stderr, "engine_to_pdf: page %d could not be started\n", page + 1);
            return 1;
        }
        RVSELECTFONT(10.0f, "Arial", 4, 0, 0, 0.0f);
        draw_fields(page);
    }
    const int saved = RVSAVEPDF(argv[1], 300);
    const double seconds = now() - start;
    RVEXITINSTANCE();
    if (!saved) {
        fprintf(stderr, "engine_to_pdf: %s was not written\n", argv[1]);
        return 1;
    }
    struct stat file;
    struct rusage usage;
    stat(argv[1], &file);
    getrusage(RUSAGE_SELF, &usage);
    printf("pages: %d, %.0f pages/s, %.2f KB/page, peak %ld MB\n", pages, pages / seconds,
           (double)file.st_size / 1024.0 / pages, usage.ru_maxrss / 1024);
    return 0;
}
