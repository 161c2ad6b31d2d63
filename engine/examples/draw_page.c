/* draw_page: a C program that uses the print engine as an application would.
 *
 * It builds one page with every kind of shape, saves the page as a Windows
 * metafile with RVSAVEPAGE, then plays it with RVDRAWPAGE into a PNG image
 * and a PDF document.
 *
 *   cc draw_page.c $(pkg-config --cflags --libs rvdll) -o draw_page
 *   ./draw_page [output-directory]
 */
#include <rvdll.h>
#include <stdio.h>

static void join(char* out, size_t size, const char* dir, const char* name) {
    snprintf(out, size, "%s/%s", dir, name);
}

static void draw_every_primitive(void) {
    static const float star[] = {6.0f, 1.0f, 6.4f, 2.2f, 5.4f, 1.5f, 6.6f, 1.5f, 5.6f, 2.2f};

    RVSETLINEWEIGHTR(0.02f);
    RVSETLINECOLOR(RV_RGB(0, 0, 128));
    RVDRAWBOX(0.5f, 0.5f, 8.0f, 10.5f);
    RVDRAWLINE(0.5f, 3.0f, 8.0f, 3.0f);

    RVSETFACECOLOR(RV_RGB(255, 255, 0));
    RVSETEDGECOLOR(RV_RGB(128, 0, 0));
    RVFILLRECTANGLE(1.0f, 1.0f, 2.5f, 2.5f);
    RVSETPATTERN(4);
    RVFILLRECTANGLE(3.0f, 1.0f, 4.5f, 2.5f);
    RVSETPATTERN(-1);
    RVFILLPOLYGON(star, 5);

    RVSETLINEWEIGHT(4);
    RVDRAWCIRCLE(1.75f, 4.0f, 0.75f, 1.0f, 0.0f, 360.0f);
    RVDRAWPIEOUTLINE(4.0f, 4.0f, 0.75f, 0.6f, 30.0f, 300.0f);
    RVFILLCIRCLE(6.25f, 4.0f, 0.75f, 1.0f, 45.0f, 315.0f);

    RVSETFACECOLOR(RV_RGB(0, 160, 255));
    RVSETEDGECOLOR(RV_RGB(0, 60, 120));
    RVSETTHREEDTHICKNESS(0.25f);
    RVDRAWTHREEDBAR(1.0f, 8.0f, 1.0f, 2.0f, 45.0f);
    RVDRAWTHREEDBAR(3.0f, 8.0f, 1.0f, 1.2f, 30.0f);
    RVDRAWTHREEDPIE(6.0f, 6.75f, 1.2f, 0.5f, 20.0f, 250.0f);

    RVSELECTFONT(14.0f, "Arial", 7, 0, 0, 0.0f);
    RVDRAWTEXT(1.0f, 9.5f, "Every primitive of the engine on one page.", 6.5f, 0.0f, 0.3f, 0);
}

int main(int argc, char** argv) {
    const char* dir = argc > 1 ? argv[1] : ".";
    char wmf[1024], png[1024], pdf[1024];
    join(wmf, sizeof wmf, dir, "draw_page.wmf");
    join(png, sizeof png, dir, "draw_page.png");
    join(pdf, sizeof pdf, dir, "draw_page.pdf");

    rvInitInstance(0, "Every primitive");
    if (!rvAddPage("", "Primitives", 8.5f, 11.0f, 300, 0)) {
        fprintf(stderr, "draw_page: no page\n");
        return 1;
    }
    draw_every_primitive();
    RVSAVEPAGE(wmf);

    /* 150 dots per inch: 1275 x 1650 pixels for the letter page. */
    RV_HDC image = RVCREATEPNGDC(png, 1275, 1650, 150);
    RV_RECT imageRect = {0, 0, 1275, 1650};
    int drawn = image && RVDRAWPAGE(image, &imageRect, 1) && RVCLOSEDC(image);

    RV_HDC document = RVCREATEPDFDC(pdf, 8.5f, 11.0f, 300);
    RV_RECT pageRect = {0, 0, 2550, 3300};
    drawn = drawn && document && RVDRAWPAGE(document, &pageRect, 1) && RVCLOSEDC(document);

    rvExitInstance();
    if (!drawn) {
        fprintf(stderr, "draw_page: rendering failed\n");
        return 1;
    }
    printf("%s\n%s\n%s\n", wmf, png, pdf);
    return 0;
}
