/*
 * Carries out the program's Windows-style requests for dialogs, printing, clipboard, help and
 * cursor with Qt, translating flags, filters and colours on the way in and the user's choice on
 * the way out. Requests that wait for a user first ask CanShowDialogs and return a fixed answer
 * when it refuses. Clipboard and cursor calls check instead for a running QGuiApplication, since
 * they need no dialog. Printing is routed by the PrinterSettings passed in, with the PDF printer
 * kept apart from CUPS ones. The one state held between calls is whether the wait cursor is up.
 */
#include "platform/ui/QtServices.h"

#include "platform/ui/Application.h"
#include "platform/ui/CupsModule.h"
#include "platform/ui/HandleRegistry.h"
#include "platform/ui/HelpBooks.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/QtPrintJob.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace ui {

namespace {

QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

// Falls back to the active window when the owner handle has no window; that may be null, which
// leaves the box without a parent.
QWidget* ownerWidget(std::uint16_t owner) {
    if (QWidget* window = HandleRegistry::instance().Window(owner))
        return window;
    return QApplication::activeWindow();
}

// MessageBox uses this mapping both to add the buttons and to find which was clicked, so two
// answers of one box must not map to the same button. IDOK takes the default branch.
QMessageBox::StandardButton standardButton(int answer) {
    switch (answer) {
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconOf(unsigned flags) {
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Turns "*.BMP; *.*" into "*.BMP *". Empty parts are skipped, so a trailing ';' adds no pattern.
QString normalisedPatterns(const QString& windowsPattern) {
    QStringList patterns;
    for (const QString& part : windowsPattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        // On Windows "*.*" also matches names without a dot.
        patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    return patterns.join(QLatin1Char(' '));
}

} // namespace

// Gives one Qt filter for each pair from ParseFilter, in the same order. A description is kept as
// it stands only if its trailing parentheses already hold the real patterns in a form Qt can use.
QStringList QtNameFilters(const std::string& windowsFilter) {
    QStringList filters;
    for (const auto& [descriptionText, patternText] : ParseFilter(windowsFilter)) {
        const QString description = toQString(descriptionText).trimmed();
        const QString patterns = normalisedPatterns(toQString(patternText));
        // Qt takes a filter's patterns from its trailing parentheses.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (description.endsWith(QLatin1Char(')')) && open >= 0) {
            // For "All Files (*.*)" the size is 15 and open is 10, so this takes 3 characters from
            // index 11: "*.*".
            const QString shown = description.mid(open + 1, description.size() - open - 2);
            // Case is ignored, so "(*.tsw)" matches "*.TSW" and the description stays. "(*.*)"
            // also equals "*.*" once both are normalised, but Qt would read it literally and hide
            // names without a dot, so it is rebuilt as "(*)".
            if (normalisedPatterns(shown).compare(patterns, Qt::CaseInsensitive) == 0 &&
                !shown.contains(QLatin1String("*.*"))) {
                filters << description;
                continue;
            }
            // Drops the old parentheses, whatever they held, because Qt would read them as the
            // patterns if they stayed last.
            filters << description.left(open).trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')');
            continue;
        }
        filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

std::string WithDefaultExtension(const std::string& fileName, const std::string& extension) {
    // The suffix is whatever follows the last dot, so "plan.v2" counts as having one and stays
    // unchanged. The extension comes without its dot: "plan" and "tsw" give "plan.tsw".
    if (extension.empty() || fileName.empty() || !QFileInfo(toQString(fileName)).suffix().isEmpty())
        return fileName;
    return fileName + "." + extension;
}

int QtServices::MessageBox(const std::string& text, const std::string& caption, unsigned flags,
                           std::uint16_t owner) {
    // Noted before the display check, so LastMessage returns the text whether or not a box is
    // shown.
    NoteMessage(text);
    if (!CanShowDialogs()) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return DefaultMessageBoxAnswer(flags);
    }
    QMessageBox box(iconOf(flags), caption.empty() ? QStringLiteral("Error") : toQString(caption),
                    toQString(text), QMessageBox::NoButton, ownerWidget(owner));
    const std::vector<int> answers = MessageBoxButtons(flags);
    for (int answer : answers)
        box.addButton(standardButton(answer));
    box.setDefaultButton(standardButton(DefaultMessageBoxAnswer(flags)));
    // Escape gives the sole button, or Cancel where there is one. For other sets, such as Yes/No,
    // the choice is left to QMessageBox.
    if (answers.size() == 1)
        box.setEscapeButton(standardButton(answers.front()));
    else if (std::find(answers.begin(), answers.end(), IDCANCEL) != answers.end())
        box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    for (int answer : answers) {
        if (box.clickedButton() == box.button(standardButton(answer)))
            return answer;
    }
    // Reached when the box closed without one of its own buttons being clicked; the caller still
    // gets an answer that belongs to the set.
    return DefaultMessageBoxAnswer(flags);
}

std::optional<std::string> QtServices::FileDialog(const FileDialogRequest& request) {
    if (!CanShowDialogs())
        return std::nullopt;
    const QString title = request.title.empty()
                              ? (request.save ? QStringLiteral("Save As") : QStringLiteral("Open"))
                              : toQString(request.title);
    QFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Only an open request with fileMustExist insists on an existing file; AnyFile also accepts a
    // name typed in that does not exist yet.
    dialog.setFileMode(!request.save && request.fileMustExist ? QFileDialog::ExistingFile
                                                              : QFileDialog::AnyFile);
    // Qt's option is the negative of the request's flag, hence the inversion.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    const QStringList filters = QtNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.initialName.empty())
        dialog.selectFile(toQString(request.initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return WithDefaultExtension(dialog.selectedFiles().front().toStdString(), request.defaultExtension);
}

std::optional<gdi::COLORREF> QtServices::ChooseColor(gdi::COLORREF initial) {
    if (!CanShowDialogs())
        return std::nullopt;
    const QColor chosen = QColorDialog::getColor(
        QColor(gdi::GetRValue(initial), gdi::GetGValue(initial), gdi::GetBValue(initial)),
        QApplication::activeWindow());
    // Cancel comes back as an invalid colour, which keeps it distinct from choosing black.
    if (!chosen.isValid())
        return std::nullopt;
    return gdi::RGB(chosen.red(), chosen.green(), chosen.blue());
}

std::optional<PrinterSettings> QtServices::GetDefaultPrinter() {
    // Asked first, so the environment variable wins over an installed default printer.
    if (auto pdf = PdfPrinterFromEnvironment())
        return pdf;
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return std::nullopt;
    return PrinterSettings{"CUPS", printer.printerName().toStdString(), {}, false};
}

std::unique_ptr<PrintJob> QtServices::CreatePrinterDC(const PrinterSettings& settings) {
    return QtPrintJob::Create(settings);
}

// If no CUPS run can be started, the base class run takes over and makes each job through
// CreatePrinterDC.
std::unique_ptr<PrintRun> QtServices::StartPrintRun(const PrinterSettings& settings) {
    if (!IsPdfPrinter(settings)) {
        if (std::unique_ptr<PrintRun> run = StartCupsPrintRun(settings))
            return run;
    }
    return Services::StartPrintRun(settings);
}

bool QtServices::PrintSetup(PrinterSettings& settings) {
    // Returning true with the settings untouched lets the caller carry on as if the user had
    // pressed OK.
    if (!CanShowDialogs() || settings.device == kPdfDevice)
        return true;
    const QPrinterInfo info = QPrinterInfo::printerInfo(toQString(settings.device));
    // A name Qt does not know starts the dialog from a default-constructed QPrinter instead of
    // failing.
    QPrinter printer = info.isNull() ? QPrinter() : QPrinter(info);
    printer.setPageOrientation(settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written back only after OK, so a cancelled dialog leaves the caller's settings as they were.
    // Just the device and orientation change.
    settings.device = printer.printerName().toStdString();
    settings.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    return true;
}

bool QtServices::SetClipboardText(const std::string& text) {
    // The cast yields null both without an application and with a plain QCoreApplication, neither
    // of which has a clipboard.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    clipboard->setText(toQString(text));
    return true;
}

bool QtServices::SetClipboardData(const std::string& mimeType, const std::vector<std::uint8_t>& bytes,
                                  const std::string& text) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    auto* data = new QMimeData;
    // This QByteArray constructor copies the bytes, so the caller's vector need not outlive the
    // call.
    data->setData(QString::fromStdString(mimeType), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                               static_cast<qsizetype>(bytes.size())));
    // Offers the text beside the typed data, for programs that do not know the MIME type.
    data->setText(toQString(text));
    clipboard->setMimeData(data); // the clipboard owns it
    return true;
}

std::optional<std::vector<std::uint8_t>> QtServices::ClipboardData(const std::string& mimeType) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return std::nullopt;
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    const QString type = QString::fromStdString(mimeType);
    // An absent format gives nullopt, while a format present without content gives an empty
    // vector.
    if (data == nullptr || !data->hasFormat(type))
        return std::nullopt;
    const QByteArray bytes = data->data(type);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void QtServices::Help(const std::string& helpFile, HelpCommand command, unsigned long context) {
    // Handled before the page lookup, so closing help never reports a missing book.
    if (command == HelpCommand::Quit) {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
            HelpWindow::Close(HelpBookName(helpFile));
        return;
    }
    const QUrl page = HelpPage(HelpDirectory(), helpFile, command, context);
    if (!page.isValid()) {
        // Goes through this class's own MessageBox, so without a display the report lands on
        // stderr and nothing waits.
        MessageBox("Cannot find the help file " + helpFile + ".", ApplicationTitle(),
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Without a window system the page is named, for a browser. The window
    // is made all the same where widgets can be: it waits for nobody, and it
    // is what a test of the program reads.
    if (!HasDisplay())
        std::fprintf(stderr, "%s: help: %s\n", ApplicationTitle().c_str(),
                     page.toString().toStdString().c_str());
    // Tests for QApplication, not QGuiApplication, because the help window is a widget.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
        HelpWindow::Show(page);
}

void QtServices::SetCursor(CursorShape shape) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    // Qt stacks override cursors, so each one set needs one restore. The flag keeps them paired:
    // Wait, Wait, Arrow pushes once and pops once, and an Arrow with no Wait before it does
    // nothing.
    if (shape == CursorShape::Wait && !m_waitCursorShown) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_waitCursorShown = true;
    } else if (shape == CursorShape::Arrow && m_waitCursorShown) {
        QGuiApplication::restoreOverrideCursor();
        m_waitCursorShown = false;
    }
}

} // namespace ui
