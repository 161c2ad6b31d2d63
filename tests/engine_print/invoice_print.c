/* A plain C caller of the engine: one templated page with a merged form
 * metafile and fields filled by number and by I.D., printed without a
 * preview. Usage: invoice_print TEMPLATE FORM.WMF */
#include "rvdll.h"

#include <stdio.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s template form.wmf\n", argv[0]);
        return 2;
    }
    RVINITINSTANCE(0, "Invoice");
    if (!RVADDPAGE(argv[1], "Invoice 1", 8.5f, 11.0f, 300, 0))
        return 1;
    if (!RVMERGETSWFORM(argv[2]))
        return 1;
    RVFILLFIELDNUMBER(1, "ACME Tools Ltd");
    RVFILLFIELDID("Total", "1234.50");
    RVSETPRINTDIALOG(0);
    RVPRINTONLY();
    RVEXITINSTANCE();
    return 0;
}
