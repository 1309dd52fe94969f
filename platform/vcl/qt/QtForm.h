// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FirstPicture.h"
#include "FormIcon.h"
#include "FramePlacement.h"
#include "vcl/TForm.h"
#include "vcl/backend/WidgetSet.h"

#include <QMargins>
#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;

namespace vcl::qt {

// A form's window. Controls' widgets are children of Client() and keep their places when the window
// is resized; scroll bars appear when the client area is smaller than the controls.
//
// The first showing places the window: its frame's top-left corner at the designed or centred
// position, its outer size as designed, except that the client area never starts smaller than the
// controls: where the window manager's frame would leave too little room, the outer size grows.
// On X11 a form that takes the application's icon is first made with the icon's small sizes and has
// the larger ones from its first exposure on.
class TQtForm : public QWidget, public backend::IForm {
    Q_OBJECT
public:
    explicit TQtForm(TForm& facade);
    ~TQtForm() override;

    QWidget* Client() const;
    const TFormDesign& Design() const { return facade_.Design(); }

    void SetCaption(std::string_view caption) override;
    // Activated: comes up in front as the active window. Otherwise: shows a hidden form where it was,
    // without raising or activating it.
    void Show(bool activate) override;
    void Hide() override;
    bool Visible() const override { return isVisible(); }
    bool Minimized() const override { return isMinimized(); }
    void BringToFront() override;
    TRect OuterBounds() const override;
    void LinkTabOrder(const std::vector<TControl*>& order) override;
    // Readies a form never shown for its first showing without showing it: paints its controls once
    // off the screen, one after another into a picture the size of the largest, so that the fonts
    // they use are loaded, their glyphs cached and their captions laid out before anyone waits for
    // them; on X11 it also makes the form's native window, unmapped, and asks the window manager
    // what frame it will draw round it. Assistive technology meets the form only once it is shown
    // (see ShownBefore). A form shown before is left alone.
    void PrepareInBackground() override;
    // A form without a task-bar entry of its own is kept out of task bars and pagers; like every
    // form, it stacks freely with the others.
    void SetTaskBarEntry(bool own) override;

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
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    Qt::WindowFlags Flags() const;
    void ShowActivated();
    void ShowInBackground();
    void Map();
    void PolishControls();
    void PaintControlsOffScreen();
    void PrepareNativeWindow();
    void PrepareFirstShow();
    void FirstExposed();
    void RememberPlace();
    void UpdateClientExtent();

    TForm& facade_;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* client_ = nullptr;
    bool ownTaskBarEntry_ = true;
    bool shownBefore_ = false;
    bool nativeWindowPrepared_ = false;
    bool frameAsked_ = false; // the window manager was asked for its frame as the native window was made
    bool focusGiven_ = false;
    bool awaitingFirstExposure_ = false;
    TFramePlacement placement_;
    TFirstPicture firstPicture_;
    TFormIcon icon_;
    QRect placeWhenHidden_;
    std::optional<QRect> serverPlace_; // in the X server's pixels, for showing again
};

} // namespace vcl::qt
