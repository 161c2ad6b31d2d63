// The help window: a book's pages in a browser with Contents, Index, Back and
// Forward, one window per book, reused when the book is asked for again.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace ui {

class HelpWindow : public QWidget {
public:
    // The window of the book page belongs to, created on first use, showing
    // page and raised.
    static HelpWindow* Show(const QUrl& page);
    // Closes the window of the named book ("zenta"), if open.
    static void Close(const QString& book);
    // The open window of a book, or null (for tests).
    static HelpWindow* Find(const QString& book);

    QUrl currentPage() const;
    QTextBrowser* browser() const { return m_browser; }

private:
    explicit HelpWindow(const QString& bookDirectory);
    void open(const QUrl& page);

    QString m_bookDirectory;
    QTextBrowser* m_browser = nullptr;
};

} // namespace ui
