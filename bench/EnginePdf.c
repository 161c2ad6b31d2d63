/* The engine from C as an application drives it: pages of 30 text fields
 * over a few lines and a hatched box, recorded and then played into one PDF.
 * Prints pages per second for the recording and for the PDF, and the PDF's
 * size per page.
 *
 *   engine_pdf_bench [PAGES] [OUT.pdf]    (defaults: 10000, a temporary file)
 */
#include <rvdll.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

enum { FIELDS = 30 };

/* Seconds on a clock that changes to the system time don't move; only the difference of two calls
   means anything. */
static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static void draw_page(int page) {
    char text[64];
    RVSETLINEWEIGHT(2);
    RVSETLINECOLOR(RV_RGB(0, 0, 128));
    RVDRAWBOX(0.5f, 0.5f, 8.0f, 10.5f);
    for (int line = 0; line < 5; ++line)
        RVDRAWLINE(0.5f, 1.5f + line * 0.5f, 8.0f, 1.5f + line * 0.5f);
    RVSETFACECOLOR(RV_RGB(255, 255, 255));
    RVSETEDGECOLOR(RV_RGB(128, 0, 0));
    RVSETPATTERN(4);
    RVFILLRECTANGLE(5.0f, 6.0f, 7.5f, 8.0f);
    RVSETPATTERN(-1);
    RVSELECTFONT(10.0f, "Arial", 4, 0, 0, 0.0f);
    for (int field = 0; field < FIELDS; ++field) {
        /* At most 22 characters, as in "Field 30 of page 32767", so the buffer never cuts the
           text. */
        snprintf(text, sizeof text, "Field %02d of page %05d", field + 1, page);
        /* Even indexes go left and odd ones right, two to a row: field 7 lands at x 4.5, y 3.0 + 3
           x 0.25 = 3.75. */
        RVDRAWTEXT(field % 2 ? 4.5f : 1.0f, 3.0f + (float)(field / 2) * 0.25f, text, 3.0f, 0.0f, 0.2f, 0);
    }
}

int main(int argc, char** argv) {
    const int pages = argc > 1 ? atoi(argv[1]) : 10000;
    char path[] = "/tmp/engine-pdf-XXXXXX";
    const char* out = argc > 2 ? argv[2] : NULL;
    if (!out) {
        /* mkstemp writes the chosen name into path, which is why path is an array and not a
           pointer to a literal. */
        const int fd = mkstemp(path);
        if (fd < 0)
            return 1;
        close(fd);
        out = path;
    }
    /* rvDrawPage takes the page as int16_t, hence the upper limit; atoi turns text that is no
       number into 0, which fails the lower one. */
    if (pages < 1 || pages > 32767) {
        fprintf(stderr, "engine_pdf_bench: 1 to 32767 pages\n");
        return 2;
    }
    rvInitInstance(0, "Thirty fields");
    const double start = now();
    for (int page = 1; page <= pages; ++page) {
        if (!rvAddPage("", "Fields", 8.5f, 11.0f, 300, 0)) {
            fprintf(stderr, "engine_pdf_bench: no page %d\n", page);
            return 1;
        }
        draw_page(page);
    }
    const double recorded = now();
    RV_HDC pdf = rvCreatePdfDC(out, 8.5f, 11.0f, 300);
    /* The whole page in dots: 8.5 x 300 by 11 x 300. */
    const RV_RECT rect = {0, 0, 2550, 3300};
    int ok = pdf != 0;
    /* Page 1 uses the page the new DC starts with, later ones ask for their own, and the first
       failure ends the loop. */
    for (int page = 1; ok && page <= pages; ++page)
        ok = (page == 1 || rvNewPdfPage(pdf)) && rvDrawPage(pdf, &rect, (int16_t)page);
    /* The close stands before ok so that it also runs after a failed page. */
    ok = pdf && rvCloseDC(pdf) && ok;
    const double written = now();
    rvExitInstance();
    struct stat info;
    const double kb = stat(out, &info) == 0 ? (double)info.st_size / pages / 1024.0 : 0.0;
    /* Comparing pointers tells the temporary file from a named one; its size has been read by now,
       and it goes even when the run failed. */
    if (out == path)
        unlink(path);
    if (!ok) {
        fprintf(stderr, "engine_pdf_bench: the PDF could not be written\n");
        return 1;
    }
    printf("%d pages x %d fields: recorded at %.0f pages/s, to PDF at %.0f pages/s (%.0f pages/s in all), "
           "%.2f KB per page\n",
           pages, FIELDS, pages / (recorded - start), pages / (written - recorded), pages / (written - start),
           kb);
    return 0;
}
