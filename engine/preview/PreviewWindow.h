// The "Document Viewer": a top-level window over the whole screen that shows
// one page of the engine's document at a time, whole on the desk or enlarged
// with scroll bars, under the button bar of dialog 119 and above a status bar
// with the page title. It belongs to the engine instance; closing it ends the
// instance. The geometry comes from PreviewLayout.
#pragma once

#include "engine/preview/PreviewLayout.h"

#include <QImage>
#include <QWidget>

class CViewerFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QStatusBar;

class CPreviewWindow : public QWidget {
    Q_OBJECT
public:
    // Ids of dialog 119.
    enum ControlId : int {
        IDC_CLOSE = 1066,
        IDC_PRINT = 1067,
        IDC_ZOOMIN = 1068,
        IDC_PAGEUP = 1069,
        IDC_PAGEDOWN = 1070,
        IDC_ZOOM = 1071,
        IDC_FULLPAGE = 1072,
    };
    static constexpr int kStatusPaneWidth = 500;

    CPreviewWindow(CViewerFrame& frame, QWidget* owner);
    ~CPreviewWindow() override;

    // Opens on page 1 in the full-page view, or enlarged when the instance
    // asks for it.
    void Open();
    // Repaints after the document changed under the window.
    void Refresh();
    // Forgets the instance (it is being destroyed); the window then only
    // waits for its deletion.
    void Detach();

    // What the buttons, the click and the scroll bars do.
    void PressButton(int id);
    void ToggleView();
    void ScrollView(ScrollOrientation orientation, ScrollAction action, int position = 0);
    void CloseViewer();

    // The client area as painted (without the child bars).
    QImage RenderClient();
    const PreviewLayout& layout() const { return m_layout; }
    int shownPage() const { return m_shownPage; }
    QScrollBar* scrollBar(ScrollOrientation orientation) const;

signals:
    // The viewer is going away (closed, or its instance ended).
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateButtonBar();
    QPushButton* AddBarButton(QWidget* bar, const char* text, int id);
    void PlaceChildren();
    void CoverAvailableArea();
    void ApplyButtons(const ViewButtons& buttons);
    void ResetScrollPositions();
    void UpdateControls();
    void ShowPage(int page);
    // The Print button: true when the pages reached the printer (or the
    // print callback alone was asked for).
    bool Print();
    void OnScrollAction(ScrollOrientation orientation, int action);
    int pageCount() const;

    CViewerFrame* m_frame;
    PreviewLayout m_layout;
    int m_shownPage = 0;
    QWidget* m_buttonBar = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_statusPane = nullptr;
    QLineEdit* m_zoomField = nullptr;
    QScrollBar* m_hScroll = nullptr;
    QScrollBar* m_vScroll = nullptr;
};
