#pragma once

#include "vcl/Graphics.h"

#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;

namespace vcl {

struct TX11Icon;

enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

// Where a form goes when it is first shown, by the names the layouts know.
// NOLINTBEGIN(readability-identifier-naming)
enum class TPosition {
    poDesigned,     // Left, Top as designed
    poScreenCenter, // centred on the primary screen
    poDesktopCenter // centred on the whole virtual desktop, by its width and height
};
// NOLINTEND(readability-identifier-naming)

// What assistive technology announces a form as.
enum class TFormRole { Window, Dialog };

// The order in which assistive technology reads a form's controls: as they are stacked (the order of
// the layout table), or row by row, top to bottom and left to right in each row.
enum class TReadingOrder { Stacking, Rows };

struct TFormDesign {
    const char* Name; // objectName
    QString Caption;
    int Left, Top;     // the frame's top-left corner on the screen
    int Width, Height; // the outer size, frame included
    unsigned BorderIcons = biSystemMenu;
    TPosition Position = TPosition::poDesigned;
    TFont Font{};
    const char* ActiveControl = nullptr; // objectName of the control that has the focus at the first show
    TFormRole Role = TFormRole::Window;
    const char* DescribedBy = nullptr; // objectNames, space-separated, of the controls whose texts describe it
    TReadingOrder ReadingOrder = TReadingOrder::Stacking;
};

// A top-level window. Controls are children of Client() and keep their places when the window
// is resized; scroll bars appear when the client area is smaller than the controls.
//
// The first showing places the window: its frame's top-left corner at the designed or centred
// position, its outer size as designed, except that the client area never starts smaller than the
// controls: where the window manager's frame would leave too little room, the outer size grows.
// On X11 a form that takes the application's icon is first made with the icon's small sizes and has
// the larger ones from its first exposure on.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(const TFormDesign& design);
    ~TForm() override;

    QWidget* Client() const;
    const TFormDesign& Design() const { return design_; }

    // A hidden form comes up in front as the active window; a visible one is left as it is.
    void Show();
    void Hide();
    // Shows a hidden form where it was, without raising or activating it.
    void ShowInBackground();
    // Readies a form never shown for its first showing without showing it: paints its controls once
    // off the screen, one after another into a picture the size of the largest, so that the fonts
    // they use are loaded, their glyphs cached and their captions laid out before anyone waits for
    // them; on X11 it also makes the form's native window, unmapped, and asks the window manager
    // what frame it will draw round it. Assistive technology meets the form only once it is shown
    // (see ShownBefore). A form shown before is left alone.
    void PrepareInBackground();
    // Brings the next (step +1) or previous (-1) visible form of the program to the front, in the
    // order they were created, as F6 and Shift+F6 do.
    void BringUpNextForm(int step);

    // A form without a task-bar entry of its own is kept out of task bars and pagers; like every
    // form, it stacks freely with the others.
    void SetTaskBarEntry(bool own);

    // Whether the form has been shown at least once. One never shown is no window of the program's
    // yet to assistive technology, even where its native window has been made ahead of time: its
    // texts are not yet the ones it will show.
    bool ShownBefore() const;

    // The area that the controls cover, measured from the client area's top-left corner.
    QSize ControlsExtent() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    Qt::WindowFlags Flags() const;
    QMargins ExpectedFrame(bool asked);
    QSize ClientSize(QMargins frame) const;
    QPoint FirstOrigin(QSize outer) const;
    void Place(QMargins frame);
    void Map();
    void PaintControlsOffScreen();
    void PrepareNativeWindow();
    const TX11Icon* X11IconToSend() const;
    void PrepareFirstShow();
    void FirstExposed();
    void FitFrame();
    void TakeApplicationIcon();
    void RememberPlace();
    void UpdateClientExtent();

    TFormDesign design_;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* client_ = nullptr;
    bool ownTaskBarEntry_ = true;
    bool shownBefore_ = false;
    bool nativeWindowPrepared_ = false;
    bool frameAsked_ = false;        // the window manager was asked for its frame as the native window was made
    bool largeIconSizesDue_ = false; // the window has only the application's X11 icon's small sizes
    bool focusGiven_ = false;
    bool awaitingFirstExposure_ = false;
    bool awaitingFrameExtents_ = false;   // shown, and fitted once the window manager says its frame
    bool firstPictureUp_ = false;         // drawn, and the picture kept until the frame is round it
    std::optional<qint64> interimIcon_;   // the application icon's small sizes, until the first exposure
    bool followsApplicationIcon_ = false; // takes the application's icon, and each new one
    QMargins placedInFrame_;              // the frame the first placement reckoned with
    QRect placeWhenHidden_;
    std::optional<QRect> serverPlace_; // in the X server's pixels, for showing again
};

// Top-left corner that centres an outer size within an area; integer division, negatives become 0.
QPoint CentredOrigin(QSize area, QSize outer);

} // namespace vcl
