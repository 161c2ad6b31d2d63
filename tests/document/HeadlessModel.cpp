// A program that links the form model alone: it must start and work without
// Qt Widgets, which the test around it checks in the program's libraries.
#include "designer/document/DesignDoc.h"

int main() {
    CDesignDoc document;
    document.addDefaultFont();
    document.addObject(KIND_TEXT, {0, 0, 300, 60}, "headless", IDG_TEXT);
    return document.objectCount() == 1 ? 0 : 1;
}
