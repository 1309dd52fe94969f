// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace vcl::qt {

class TQtForm;

// What a form's listener is told when the program fills the form anew: the texts of the controls it
// has refilled, row by row as they lie, read out once after the refill of a form that is shown, and
// once a refilled form that was hidden has come up. Screen readers speak a notification that shows
// up wherever the focus is, so the form need neither take the focus nor come to the front. The
// controls that a form is built with count as refilled only once the program runs, from the first
// turn of the event loop.
class TFormReading : public QObject {
    Q_OBJECT
public:
    TFormReading(TQtForm& form, QWidget& client);

    // A control of the form has been given a new caption.
    void Refilled(QWidget& control);

    // The text last read out; empty until the form has been read out once.
    const QString& Text() const { return text_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadOutSoon();
    void ReadOut();
    QString Compose() const;

    TQtForm& form_;
    QWidget& client_;
    std::vector<QPointer<QWidget>> refilled_;
    QString text_;
    bool running_ = false;
    bool due_ = false;
    bool queued_ = false;
};

} // namespace vcl::qt
