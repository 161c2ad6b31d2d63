/*
 * Shows help pages in browser windows, keyed by the lower-case name of the folder a page lies in.
 * Show finds or creates the window for that folder, attaches it to an active modal dialog if there
 * is one, and then loads the page. A closed window deletes itself, and its guarded pointer in the
 * shared map turns null, so the next Show makes a new one.
 */
#include "platform/ui/HelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace ui {

namespace {

// Entries are not removed when a window goes: a null pointer under a known book means the same as
// no entry.
QMap<QString, QPointer<HelpWindow>>& Windows() {
    static QMap<QString, QPointer<HelpWindow>> windows;
    return windows;
}

QString BookOf(const QString& directory) {
    return QFileInfo(directory).fileName();
}

} // namespace

HelpWindow::HelpWindow(const QString& bookDirectory) : m_bookDirectory(bookDirectory) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Help left open must not keep a program running once its own windows
    // are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(720, 640);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);
    // Relative names are looked up in the book's folder first, then in the folder that holds it,
    // which lets a page refer to a neighbouring book.
    m_browser->setSearchPaths({bookDirectory, QFileInfo(bookDirectory).path()});
    const QString directory = bookDirectory;
    bar->addAction(tr("Contents"), this, [this, directory] {
        m_browser->setSource(QUrl::fromLocalFile(directory + "/contents.html"));
    });
    bar->addAction(tr("Index"), this, [this, directory] {
        m_browser->setSource(QUrl::fromLocalFile(directory + "/index.html"));
    });
    QAction* back = bar->addAction(tr("Back"), m_browser, &QTextBrowser::backward);
    QAction* forward = bar->addAction(tr("Forward"), m_browser, &QTextBrowser::forward);
    // Both start disabled since there is no history yet; the browser's signals below switch them
    // as the user moves about.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(m_browser->documentTitle()); });
    layout->addWidget(bar);
    layout->addWidget(m_browser);
}

HelpWindow* HelpWindow::Show(const QUrl& page) {
    // toLocalFile leaves the anchor out. A page ".../design/properties.html" gives the directory
    // ".../design" and the key "design", so pages must lie directly in their book's folder to
    // share its window.
    const QString directory = QFileInfo(page.toLocalFile()).absolutePath();
    const QString book = BookOf(directory).toLower();
    // A reference into the map: an unknown book gets a null entry here, which the assignment below
    // fills.
    QPointer<HelpWindow>& window = Windows()[book];
    if (!window)
        window = new HelpWindow(directory);
    // Help asked for from a modal dialog (Code Options) would be blocked
    // behind it, unreadable until the dialog closes and quits the help: the
    // window belongs to the dialog while it is open.
    QWidget* modal = QApplication::activeModalWidget();
    // Qt::Window keeps the help a top-level window although it now has a parent. Changing the
    // parent hides it, so show() has to come after. As a child it is deleted together with the
    // dialog, and its map entry then reads null.
    if (modal != nullptr && window->parentWidget() != modal && !window->isAncestorOf(modal))
        window->setParent(modal, Qt::Window);
    window->open(page);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void HelpWindow::Close(const QString& book) {
    if (HelpWindow* window = Find(book))
        window->close();
}

HelpWindow* HelpWindow::Find(const QString& book) {
    // value() does not insert, so asking for a book that was not opened leaves the map unchanged
    // and gives null.
    return Windows().value(book.toLower());
}

QUrl HelpWindow::currentPage() const {
    return m_browser->source();
}

void HelpWindow::open(const QUrl& page) {
    m_browser->setSource(page);
    if (page.hasFragment())
        m_browser->scrollToAnchor(page.fragment());
}

} // namespace ui
