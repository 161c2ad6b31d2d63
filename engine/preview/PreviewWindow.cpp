#include "engine/preview/PreviewWindow.h"

#include "engine/EngineInstance.h"
#include "engine/PlatformBridge.h"
#include "engine/ViewerFrame.h"
#include "engine/preview/ShowPreview.h"
#include "engine/print/Printing.h"
#include "platform/gdi/Ansi.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogSupport.h"
#include "platform/ui/HandleRegistry.h"
#include "platform/ui/Services.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

namespace {

constexpr gdi::COLORREF kShadowColor = gdi::RGB(128, 128, 128);
constexpr gdi::COLORREF kScrollCornerColor = gdi::RGB(192, 192, 192);

void FillRect(gdi::DeviceContext& dc, const gdi::Rect& rect, gdi::COLORREF color) {
    gdi::SelectedObject brush(dc, gdi::CreateSolidBrush(color));
    dc.PatBlt(rect.left, rect.top, rect.width(), rect.height(), gdi::PATCOPY);
}

// The page's frame: a black one-pixel border, white inside.
void DrawFrame(gdi::DeviceContext& dc, const gdi::Rect& frame) {
    gdi::SelectedObject pen(dc, gdi::CreatePen(gdi::PS_SOLID, 1, gdi::RGB(0, 0, 0)));
    gdi::SelectedObject brush(dc, gdi::GetStockObject(gdi::WHITE_BRUSH), false);
    dc.Rectangle(frame.left, frame.top, frame.right, frame.bottom);
}

std::optional<ScrollAction> ScrollActionOf(int sliderAction) {
    switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepSub:
        return ScrollAction::LineUp;
    case QAbstractSlider::SliderSingleStepAdd:
        return ScrollAction::LineDown;
    case QAbstractSlider::SliderPageStepSub:
        return ScrollAction::PageUp;
    case QAbstractSlider::SliderPageStepAdd:
        return ScrollAction::PageDown;
    case QAbstractSlider::SliderMove:
        return std::nullopt; // tracking: the view waits for the release
    default:
        return ScrollAction::Other;
    }
}

} // namespace

void PreviewWindowCloser::operator()(CPreviewWindow* window) const {
    // The window may be inside one of its own handlers (Close), so it is
    // deleted from the event loop, not here.
    window->Detach();
    window->hide();
    window->deleteLater();
}

CPreviewWindow::CPreviewWindow(CViewerFrame& frame, QWidget* owner)
    : QWidget(nullptr,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_frame(&frame) {
    setObjectName(QStringLiteral("DocumentViewer"));
    setWindowTitle(frame.DisplayText(frame.m_preview.m_title));
    // The whole client area is painted from the back buffer.
    setAttribute(Qt::WA_OpaquePaintEvent);
    CoverAvailableArea();
    // Owned, not parented: a Qt child window would be disabled with the
    // caller's window, which stays disabled while the viewer shows.
    if (owner != nullptr) {
        winId();
        if (windowHandle() != nullptr && owner->window()->windowHandle() != nullptr)
            windowHandle()->setTransientParent(owner->window()->windowHandle());
    }

    m_buttonBar = CreateButtonBar();
    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(false);
    // The page is painted across the whole client area: an enlarged page
    // would otherwise show through the status bar.
    m_statusBar->setAutoFillBackground(true);
    m_statusBar->setAttribute(Qt::WA_NoMousePropagation);
    m_statusPane = new QLabel(m_statusBar);
    m_statusPane->setFixedWidth(kStatusPaneWidth);
    m_statusBar->addWidget(m_statusPane);

    for (ScrollOrientation orientation : {ScrollOrientation::Horizontal, ScrollOrientation::Vertical}) {
        auto* bar = new QScrollBar(
            orientation == ScrollOrientation::Horizontal ? Qt::Horizontal : Qt::Vertical, this);
        bar->setRange(PreviewLayout::kScrollMin, PreviewLayout::kScrollMax);
        bar->setTracking(false);
        bar->hide();
        connect(bar, &QScrollBar::actionTriggered, this,
                [this, orientation](int action) { OnScrollAction(orientation, action); });
        connect(bar, &QScrollBar::sliderReleased, this, [this, orientation, bar] {
            ScrollView(orientation, ScrollAction::ThumbReleased, bar->sliderPosition());
        });
        (orientation == ScrollOrientation::Horizontal ? m_hScroll : m_vScroll) = bar;
    }
    m_layout.SetPercentScreen(frame.m_preview.m_percentScreen);
}

CPreviewWindow::~CPreviewWindow() = default;

QWidget* CPreviewWindow::CreateButtonBar() {
    auto* bar = new QWidget(this);
    bar->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    bar->setAttribute(Qt::WA_NoMousePropagation);
    bar->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(AddBarButton(bar, "Close", IDC_CLOSE));
    row->addWidget(AddBarButton(bar, "Print", IDC_PRINT));
    row->addWidget(AddBarButton(bar, "Zoom In", IDC_ZOOMIN));
    row->addWidget(new QLabel(QStringLiteral("Zoom:"), bar));
    m_zoomField = new QLineEdit(bar);
    ui::setControlId(m_zoomField, IDC_ZOOM);
    m_zoomField->setFixedWidth(48);
    m_zoomField->installEventFilter(this);
    connect(m_zoomField, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_layout.SetZoomText(text.toStdString()); });
    row->addWidget(m_zoomField);
    row->addWidget(new QLabel(QStringLiteral("percent"), bar));
    row->addWidget(AddBarButton(bar, "Full Page", IDC_FULLPAGE));
    row->addWidget(AddBarButton(bar, "Page Up", IDC_PAGEUP));
    row->addWidget(AddBarButton(bar, "Page Down", IDC_PAGEDOWN));
    row->addStretch();
    return bar;
}

QPushButton* CPreviewWindow::AddBarButton(QWidget* bar, const char* text, int id) {
    auto* button = new QPushButton(QString::fromLatin1(text), bar);
    ui::setControlId(button, id);
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, [this, id] { PressButton(id); });
    return button;
}

void CPreviewWindow::Open() {
    ShowPage(pageCount() > 0 ? 1 : 0);
    PlaceChildren();
    ApplyButtons({true, false});
    UpdateControls();
    if (m_frame->m_preview.m_zoomedIn) {
        m_layout.Toggle();
        ApplyButtons({false, true});
        PlaceChildren();
    }
    ResetScrollPositions();
    show();
    // The window manager adds the frame once the window is shown, and may
    // tell its size a moment later.
    CoverAvailableArea();
    QTimer::singleShot(0, this, [this] { CoverAvailableArea(); });
}

void CPreviewWindow::CoverAvailableArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame, caption and close box included, covers the desktop's
    // available area; the client area is what is left inside it.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QRect client = screen->availableGeometry().marginsRemoved(frame);
    if (client != geometry())
        setGeometry(client);
}

void CPreviewWindow::Refresh() {
    UpdateControls();
    update();
}

void CPreviewWindow::Detach() {
    if (!m_frame)
        return;
    m_frame = nullptr;
    emit closed();
}

int CPreviewWindow::pageCount() const {
    return m_frame ? static_cast<int>(m_frame->m_pageStore.m_pages.size()) : 0;
}

QScrollBar* CPreviewWindow::scrollBar(ScrollOrientation orientation) const {
    return orientation == ScrollOrientation::Horizontal ? m_hScroll : m_vScroll;
}

void CPreviewWindow::PlaceChildren() {
    const int barHeight = m_buttonBar->sizeHint().height();
    const int statusHeight = m_statusBar->sizeHint().height();
    m_buttonBar->setGeometry(0, 0, width(), barHeight);
    m_statusBar->setGeometry(0, height() - statusHeight, width(), statusHeight);
    m_layout.SetClientSize(width(), height());
    m_layout.SetBarHeights(barHeight, statusHeight);
    for (ScrollOrientation orientation : {ScrollOrientation::Horizontal, ScrollOrientation::Vertical}) {
        QScrollBar* bar = scrollBar(orientation);
        if (!m_layout.hasScrollBar(orientation)) {
            bar->hide();
            continue;
        }
        const gdi::Rect r = m_layout.ScrollBarRect(orientation);
        bar->setGeometry(r.left, r.top, r.width(), r.height());
        bar->show();
    }
}

void CPreviewWindow::ResetScrollPositions() {
    // A view change starts the enlarged page at its top left corner; the
    // thumbs must not keep the positions of the view before.
    for (ScrollOrientation orientation : {ScrollOrientation::Horizontal, ScrollOrientation::Vertical})
        scrollBar(orientation)->setSliderPosition(PreviewLayout::kScrollMin);
}

void CPreviewWindow::ApplyButtons(const ViewButtons& buttons) {
    ui::findControl(m_buttonBar, IDC_ZOOMIN)->setEnabled(buttons.zoomIn);
    ui::findControl(m_buttonBar, IDC_FULLPAGE)->setEnabled(buttons.fullPage);
}

void CPreviewWindow::UpdateControls() {
    const CDocPage* page = m_shownPage > 0 && m_shownPage <= pageCount()
                               ? &m_frame->m_pageStore.m_pages[static_cast<std::size_t>(m_shownPage) - 1]
                               : nullptr;
    m_statusPane->setText(page ? m_frame->DisplayText(page->m_title) : QString());
    const bool paging = pageCount() >= 2;
    ui::findControl(m_buttonBar, IDC_PAGEUP)->setEnabled(paging);
    ui::findControl(m_buttonBar, IDC_PAGEDOWN)->setEnabled(paging);
    const QString zoom = QString::number(m_layout.ZoomPercent());
    if (m_zoomField->text() != zoom) {
        const QSignalBlocker quiet(m_zoomField);
        m_zoomField->setText(zoom);
    }
    // The full-page geometry (and with it the fit scale the zoom decisions
    // use) follows the page shown; the enlarged view keeps the size it was
    // enlarged at.
    if (page && !m_layout.isEnlarged())
        m_layout.SetPageSize(page->m_width, page->m_height);
    if (!m_layout.isEnlarged())
        m_layout.FullPageRect();
}

void CPreviewWindow::ShowPage(int page) {
    m_shownPage = page;
    // While the caller records a page (added after the viewer opened) the
    // current page number is that page's, so the viewer leaves it alone.
    if (m_frame && !m_frame->isPageOpen())
        m_frame->m_pageStore.m_curPage = static_cast<std::int16_t>(page);
}

void CPreviewWindow::PressButton(int id) {
    if (!m_frame)
        return;
    switch (id) {
    case IDC_CLOSE:
        CloseViewer();
        return;
    case IDC_PRINT:
        Print();
        return;
    case IDC_ZOOMIN:
        ApplyButtons(m_layout.PressZoomIn());
        ResetScrollPositions();
        break;
    case IDC_FULLPAGE:
        ApplyButtons(m_layout.PressFullPage());
        ResetScrollPositions();
        break;
    case IDC_PAGEUP:
        ShowPage(PreviewLayout::PreviousPage(m_shownPage, pageCount()));
        break;
    case IDC_PAGEDOWN:
        ShowPage(PreviewLayout::NextPage(m_shownPage, pageCount()));
        break;
    default:
        return;
    }
    PlaceChildren();
    Refresh();
}

void CPreviewWindow::ToggleView() {
    if (!m_frame)
        return;
    UpdateControls();
    ApplyButtons(m_layout.Toggle());
    ResetScrollPositions();
    PlaceChildren();
    Refresh();
}

void CPreviewWindow::ScrollView(ScrollOrientation orientation, ScrollAction action, int position) {
    QScrollBar* bar = scrollBar(orientation);
    const std::optional<int> barPosition = m_layout.Scroll(orientation, action, position);
    bar->setSliderPosition(barPosition.value_or(bar->value()));
    if (barPosition)
        update();
}

void CPreviewWindow::OnScrollAction(ScrollOrientation orientation, int action) {
    if (const std::optional<ScrollAction> request = ScrollActionOf(action))
        ScrollView(orientation, *request);
}

bool CPreviewWindow::Print() {
    CViewerFrame* frame = m_frame;
    frame->m_callbacks.FirePrint();
    // The callback may have ended the instance, or asked for the callback
    // only: printing is then the caller's.
    if (!m_frame || frame->m_callbacks.m_printEventOnly)
        return true;
    return PrintDocument(*frame, m_shownPage, this);
}

void CPreviewWindow::CloseViewer() {
    if (!m_frame)
        return;
    m_frame->m_callbacks.FireClosing();
    // The callback may have ended the instance itself; otherwise ending it
    // now re-enables and focuses the caller's window and takes this one down.
    if (m_frame)
        ExitInstance();
}

QImage CPreviewWindow::RenderClient() {
    QImage image(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    if (!m_frame) {
        image.fill(Qt::white);
        return image;
    }
    UpdateControls();
    {
        gdi::PainterDevice dc(&image);
        FillRect(dc, {0, 0, width(), height()}, m_frame->m_preview.m_deskColor);
        gdi::Rect pageRect;
        if (m_layout.isEnlarged()) {
            pageRect = m_layout.EnlargedPageRect();
        } else {
            pageRect = m_layout.FullPageRect();
            const PageFrame frame = PreviewLayout::FrameAround(pageRect, m_frame->m_preview.m_shadowWidth);
            DrawFrame(dc, frame.frame);
            for (const std::optional<gdi::Rect>& shadow : {frame.rightShadow, frame.bottomShadow})
                if (shadow)
                    FillRect(dc, *shadow, kShadowColor);
        }
        if (m_shownPage > 0 && m_shownPage <= pageCount()) {
            const int saved = dc.SaveDC();
            m_frame->PlayPage(static_cast<std::size_t>(m_shownPage) - 1, dc, pageRect);
            dc.RestoreDC(saved);
        }
        if (const std::optional<gdi::Rect> corner = m_layout.ScrollCorner())
            FillRect(dc, *corner, kScrollCornerColor);
    }
    return image;
}

void CPreviewWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, RenderClient());
}

void CPreviewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceChildren();
}

void CPreviewWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        ToggleView();
}

void CPreviewWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    CloseViewer();
}

bool CPreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_zoomField && event->type() == QEvent::FocusIn)
        ui::findControl(m_buttonBar, IDC_ZOOMIN)->setEnabled(true);
    return QWidget::eventFilter(watched, event);
}

int ShowPreview(CViewerFrame& frame) {
    if (CPreviewWindow* shown = frame.m_previewWindow.get()) {
        // One window per instance: show it again with what was added since.
        frame.ClosePage();
        shown->Refresh();
        shown->raise();
        shown->activateWindow();
        return ui::HasDisplay() ? 1 : 0;
    }
    if (!ui::HasDisplay()) {
        // The window is still made, so that a host driving it offscreen can
        // press its buttons, but nobody sees it: the caller hears so.
        ui::services().MessageBox(kNoDisplayMessage, ui::ApplicationTitle(),
                                  ui::MB_OK | ui::MB_ICONEXCLAMATION, frame.m_parentWnd);
    }
    bridge::EnableWindow(frame.m_parentWnd, false);
    frame.ClosePage();
    QWidget* owner = ui::HandleRegistry::instance().Window(frame.m_parentWnd);
    frame.m_previewWindow.reset(new CPreviewWindow(frame, owner));
    CPreviewWindow* window = frame.m_previewWindow.get();
    window->Open();

    // A plain C program has no event loop of its own: run one until the
    // viewer closes. Without a screen nobody could close it, so a headless
    // run returns at once like a host with its own loop.
    if (ui::EnsureApplication() && ui::HasDisplay()) {
        QEventLoop loop;
        QObject::connect(window, &CPreviewWindow::closed, &loop, &QEventLoop::quit);
        loop.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return ui::HasDisplay() ? 1 : 0;
}
