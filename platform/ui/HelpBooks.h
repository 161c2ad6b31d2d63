// Where help opens: the programs name help files as their Windows builds did
// ("design.hlp", "zenta.hlp" ...); each name is a book of HTML pages here, a
// folder of the help directory (help/ in the source tree, share/tessera/help
// when installed, or $TESSERA_HELP_DIR). A book has contents.html, index.html
// and contexts.txt, whose lines map a context number to a page and anchor
// ("12 properties.html#CreateDocument").
#pragma once

#include "platform/ui/Services.h"

#include <QString>
#include <QUrl>

namespace ui {

// The book a help file names: "C:\\HELP\\ZENTA.HLP" and "zenta.hlp" are "zenta".
QString HelpBookName(const std::string& helpFile);

// The folder holding the books, or empty when none is found.
QString HelpDirectory();

// The page a help command opens in the book of helpFile: Index opens the
// book's index, Contents its contents, Context the page the context number
// maps to (the contents when it maps to none). Invalid when the book does not
// exist; Quit opens nothing.
QUrl HelpPage(const QString& helpDirectory, const std::string& helpFile, HelpCommand command,
              unsigned long context);

} // namespace ui
