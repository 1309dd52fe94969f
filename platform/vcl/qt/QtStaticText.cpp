// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtStaticText.h"

#include "Utf8Text.h"
#include "vcl/backend/Accelerator.h"

#include <QEvent>
#include <QKeySequence>
#include <QShortcutEvent>

namespace vcl::qt {
namespace {

constexpr Qt::Alignment Horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter};

// Alt and the caption's accelerator key, as Qt names a mnemonic: by the character's capital.
QKeySequence AcceleratorSequence(const QString& caption) {
    const char32_t key = backend::AcceleratorKey(Utf16Units(caption));
    if (key == 0 || !QChar::isPrint(key)) {
        return {};
    }
    return QKeySequence(QKeyCombination(Qt::ALT, Qt::Key(QChar::toUpper(key))));
}

} // namespace

TQtStaticText::TQtStaticText(QWidget* parent, TStaticText& facade)
    : TQtTextControl(facade, TTextFlow{.WordWrap = true}, TBackground::Opaque) {
    setParent(parent);
}

void TQtStaticText::SetFocusControl(backend::IControl* control) {
    setBuddy(control ? &WidgetOf(*control) : nullptr);
    UpdateAcceleratorKey();
}

void TQtStaticText::UpdateAcceleratorKey() {
    if (acceleratorShortcut_ != 0) {
        releaseShortcut(acceleratorShortcut_);
        acceleratorShortcut_ = 0;
    }
    if (!buddy()) {
        return;
    }
    const QKeySequence key = AcceleratorSequence(text());
    if (!key.isEmpty() && key != QKeySequence::mnemonic(text())) {
        acceleratorShortcut_ = grabShortcut(key);
    }
}

bool TQtStaticText::event(QEvent* event) {
    if (event->type() == QEvent::Polish) {
        const bool handled = TQtTextControl::event(event);
        if (sizePending_) {
            AdjustSize();
        }
        return handled;
    }
    if (event->type() != QEvent::Shortcut || acceleratorShortcut_ == 0) {
        return TQtTextControl::event(event);
    }
    if (static_cast<QShortcutEvent*>(event)->shortcutId() == acceleratorShortcut_ && buddy()) {
        buddy()->setFocus(Qt::ShortcutFocusReason);
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
    }
    // QLabel's own shortcut, for a character that is not the one underlined, does nothing.
    return true;
}

void TQtStaticText::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    SetWordWrap(!autoSize);
    AdjustSize();
}

void TQtStaticText::SetAlignment(TAlignment alignment) {
    setAlignment(Horizontal[int(alignment)] | Qt::AlignTop);
}

QSize TQtStaticText::sizeHint() const {
    return UnwrappedExtent();
}

void TQtStaticText::AfterCaptionChange() {
    AdjustSize();
    UpdateAcceleratorKey();
}

TRect TQtStaticText::Bounds() const {
    ensurePolished();
    return TWidgetHandle::Bounds();
}

void TQtStaticText::AdjustSize() {
    if (!autoSize_) {
        return;
    }
    // Qt polishes a window's widgets as it first shows it, and the forms have theirs polished before
    // they are readied in the background or placed for their first showing.
    if (!testAttribute(Qt::WA_WState_Polished)) {
        sizePending_ = true;
        return;
    }
    sizePending_ = false;
    resize(sizeHint());
}

void TQtStaticText::changeEvent(QEvent* event) {
    TQtTextControl::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        AdjustSize();
    }
}

} // namespace vcl::qt
