// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtRadioGroup.h"

#include "QtCheckBox.h"
#include "TextDrawing.h"
#include "Utf8Text.h"

#include <QPainter>

namespace lmd::qt {
namespace {

// Paints a captioned, etched frame in place of QGroupBox's own drawing and works out which check
// boxes belong to it. No list of members is stored: they are derived from sibling order and
// geometry on every call, so moving or restacking a check box changes the answer. QGroupBox keeps
// the title, which painting reads back.
constexpr int CaptionIndent = 8;

} // namespace

TQtRadioGroup::TQtRadioGroup(QWidget* parent, const TLMDRadioGroup& facade) : QGroupBox(parent) {
    setObjectName(vcl::qt::FromUtf8(facade.Name()));
    vcl::qt::InstallGroupAccessibility();
    setFocusPolicy(Qt::NoFocus);
    setCheckable(false);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

void TQtRadioGroup::SetCaption(std::string_view caption) {
    setTitle(vcl::qt::FromUtf8(caption));
}

QList<QWidget*> TQtRadioGroup::AccessibleMembers() const {
    QList<QWidget*> members;
    const QWidget* parent = parentWidget();
    if (!parent) {
        return members;
    }
    const QObjectList& siblings = parent->children();
    // Qt lists siblings from bottom to top, so starting just past this frame leaves out those
    // beneath it. A failed search gives -1 + 1 = 0, which the i > 0 test turns into an empty
    // result.
    for (qsizetype i = siblings.indexOf(const_cast<TQtRadioGroup*>(this)) + 1; i > 0 && i < siblings.size(); ++i) {
        auto* box = qobject_cast<TQtCheckBox*>(siblings[i]);
        if (box && geometry().contains(box->geometry())) {
            members.push_back(box);
        }
    }
    return members;
}

void TQtRadioGroup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int lineHeight = fontMetrics().height();
    const int top = lineHeight / 2;

    // Etched: a shadow rectangle with a highlight one a pixel below and to the right of it.
    const QRect frame(0, top, width() - 1, height() - top - 1);
    // drawRect covers one pixel more than the rectangle's size, hence the -1 adjustments: in a
    // control 100 wide the highlight spans columns 1 to 99 and the shadow 0 to 98.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1).adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));

    if (!title().isEmpty()) {
        const QSize extent = layout_.Extent(font(), title(), vcl::qt::TTextFlow{.SingleLine = true}, this);
        const QRect caption(CaptionIndent, 0, extent.width(), lineHeight);
        // Blanks out the frame's top line behind the caption, so it must come after the frame and
        // before the text.
        painter.fillRect(caption, palette().brush(backgroundRole()));
        painter.setPen(palette().color(QPalette::WindowText));
        layout_.Draw(painter, caption.intersected(rect()), title(), vcl::qt::TTextFlow{.SingleLine = true});
    }
}

} // namespace lmd::qt
