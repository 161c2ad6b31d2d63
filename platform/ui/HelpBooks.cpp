/*
 * Turns a help file name and a help command into the URL of a local HTML page. HelpBookName
 * reduces the name to a folder name, HelpPage looks for that folder under the directory given,
 * usually the one HelpDirectory finds, and context numbers go through the book's contexts.txt.
 * Failure at any stage gives an empty string or an invalid URL, not an error.
 */
#include "platform/ui/HelpBooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace ui {

QString HelpBookName(const std::string& helpFile) {
    QString name = QString::fromStdString(helpFile);
    // Both separators count, whichever comes last; -1 means a bare file name, which is kept whole.
    const qsizetype cut = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
    if (cut >= 0)
        name = name.mid(cut + 1);
    if (name.endsWith(".hlp", Qt::CaseInsensitive))
        name.chop(4);
    return name.toLower();
}

namespace {

QString ContextPage(const QDir& book, unsigned long context) {
    QFile map(book.filePath("contexts.txt"));
    if (!map.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream lines(&map);
    while (!lines.atEnd()) {
        const QString line = lines.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype space = line.indexOf(' ');
        bool ok = false;
        // The ok flag matters for context 0: a first word that is not a number also converts to 0
        // and would match. For "12 properties.html#CreateDocument" the space is at 2, so "12" is
        // compared and the rest returned. The first matching line wins.
        if (space > 0 && line.left(space).toULong(&ok) == context && ok)
            return line.mid(space + 1).trimmed();
    }
    return {};
}

} // namespace

QString HelpDirectory() {
    QStringList candidates;
    const QString fromEnvironment = qEnvironmentVariable("TESSERA_HELP_DIR");
    if (!fromEnvironment.isEmpty())
        candidates << fromEnvironment;
    // The program's directory is known only once an application object exists.
    if (QCoreApplication::instance()) {
        const QString programs = QCoreApplication::applicationDirPath();
        candidates << programs + "/../share/tessera/help" << programs + "/../../share/tessera/help";
    }
#ifdef TESSERA_SOURCE_HELP_DIR
    candidates << QStringLiteral(TESSERA_SOURCE_HELP_DIR);
#endif
    // The order of the list is the order of preference, the environment first. A candidate counts
    // only if it holds the design book's contents page, so a wrong setting falls through to the
    // next one.
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate + "/design/contents.html").isFile())
            return QDir(candidate).absolutePath();
    return {};
}

QUrl HelpPage(const QString& helpDirectory, const std::string& helpFile, HelpCommand command,
              unsigned long context) {
    if (command == HelpCommand::Quit || helpDirectory.isEmpty())
        return {};
    const QDir book(helpDirectory + "/" + HelpBookName(helpFile));
    if (!book.exists("contents.html"))
        return {};
    QString page = "contents.html";
    if (command == HelpCommand::Index)
        page = "index.html";
    else if (command == HelpCommand::Context) {
        const QString mapped = ContextPage(book, context);
        if (!mapped.isEmpty())
            page = mapped;
    }
    // The anchor is split off first, because fromLocalFile would take '#' as part of the file
    // name. "properties.html#CreateDocument" has it at 15: the path gets "properties.html" and the
    // fragment "CreateDocument".
    const qsizetype hash = page.indexOf('#');
    QUrl url = QUrl::fromLocalFile(book.filePath(hash < 0 ? page : page.left(hash)));
    if (hash >= 0)
        url.setFragment(page.mid(hash + 1));
    return url;
}

} // namespace ui
