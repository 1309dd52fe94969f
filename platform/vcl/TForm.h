#pragma once

#include "Graphics.h"

#include <QString>
#include <QWidget>

class QScrollArea;

namespace vcl {

enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

// Where a form goes when it is first shown.
enum class TPosition {
    poDesigned,     // Left, Top as designed
    poScreenCenter, // centred on the primary screen
    poDesktopCenter // centred on the whole virtual desktop, by its width and height
};

struct TFormDesign {
    const char* Name; // objectName
    QString Caption;
    int Left, Top;     // the frame's top-left corner on the screen
    int Width, Height; // the outer size, frame included
    unsigned BorderIcons = biSystemMenu;
    TPosition Position = TPosition::poDesigned;
    TFont Font{};
    const char* ActiveControl = nullptr; // objectName of the control that has the focus at the first show
};

// A top-level window. Controls are children of Client() and keep their places when the window
// is resized; scroll bars appear when the client area is smaller than the controls.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(const TFormDesign& design);
    ~TForm() override;

    QWidget* Client() const;

    // A hidden form comes up in front as the active window; a visible one is left as it is.
    void Show();
    void Hide();

    // Secondary forms are transient for the main form and share its task-bar entry.
    void SetOwnerForm(TForm* mainForm);

    // Whether the form has been shown at least once (and so has been placed).
    bool ShownBefore() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::WindowFlags Flags(Qt::WindowType kind) const;
    QPoint FirstOrigin() const;
    void PlaceOuter(QPoint origin);
    void UpdateClientExtent();

    TFormDesign design_;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* client_ = nullptr;
    bool shownBefore_ = false;
    bool fittingFrame_ = false; // until the window manager's frame is known after the first show
    QPoint origin_;
};

// Top-left corner that centres an outer size within an area; integer division, negatives become 0.
QPoint CentredOrigin(QSize area, QSize outer);

} // namespace vcl
