// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtTextControl.h"

#include "FormAccessibility.h"
#include "Utf8Text.h"

#include <QAccessible>
#include <QPainter>
#include <QShowEvent>

namespace vcl::qt {

TQtTextControl::TQtTextControl(TTextControl& facade, TTextFlow flow, TBackground background)
    : facade_(facade), flow_(flow) {
    InstallShownTextAccessibility();
    setObjectName(FromUtf8(facade.Name()));
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setTextFormat(Qt::PlainText);
    setAlignment(flow.Horizontal | Qt::AlignTop);
    if (background == TBackground::Opaque) {
        setBackgroundRole(QPalette::Button);
        setAutoFillBackground(true);
    } else {
        setAutoFillBackground(false);
    }
}

QString TQtTextControl::ShownText() const {
    return Composed() ? FromUtf8(facade_.DisplayText()) : text();
}

QString TQtTextControl::SpokenText() const {
    return Composed() ? FromUtf8(facade_.SpokenText()) : text();
}

void TQtTextControl::TakeCaption() {
    const QString caption = FromUtf8(facade_.Caption());
    if (caption == text()) {
        return;
    }
    setText(caption);
    AfterCaptionChange();
    update();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    CaptionReplaced(*this);
}

void TQtTextControl::ShowChangedText() {
    update();
    TellRenamed();
}

// A screen reader that hears of a change looks at the label and keeps the states it finds. Of a
// hidden label it would keep "not visible", and showing the window tells it only that the label is
// showing again, so it would pass the label over for good. A change while hidden is therefore told
// once the label is shown.
void TQtTextControl::TellRenamed() {
    if (!isVisible()) {
        renamedUnseen_ = true;
        return;
    }
    renamedUnseen_ = false;
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void TQtTextControl::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    if (renamedUnseen_) {
        TellRenamed();
    }
}

void TQtTextControl::SetWordWrap(bool wrap) {
    flow_.WordWrap = wrap;
    update();
}

TTextFlow TQtTextControl::Flow() const {
    TTextFlow flow = flow_;
    flow.Horizontal = alignment() & Qt::AlignHorizontal_Mask;
    return flow;
}

QSize TQtTextControl::UnwrappedExtent() const {
    TTextFlow flow = Flow();
    flow.WordWrap = false;
    return layout_.Extent(font(), text(), flow, const_cast<TQtTextControl*>(this));
}

void TQtTextControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    layout_.Draw(painter, rect(), ShownText(), Flow());
}

} // namespace vcl::qt
