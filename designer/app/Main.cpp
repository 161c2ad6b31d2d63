// The designer program.
#include "designer/app/DesignApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CDesignApp designer(application);
    if (!designer.InitInstance())
        return 1;
    return designer.Run();
}
