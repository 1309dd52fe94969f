#pragma once

#include <QObject>
#include <QtGlobal>

namespace ui {

// Each window class has one instance, named by a global (Form1 ... Form4) from the moment it is
// created until it is destroyed; before and after, the global is null.
template <class T> void ClearWhenDestroyed(T* form, T*& global) {
    QObject::connect(form, &QObject::destroyed, [form, &global] {
        if (global == form) {
            global = nullptr;
        }
    });
}

// The window a global names. A window that does not exist is a programming error: the program stops
// with a message that names the window's class.
template <class T> T& Existing(T* form) {
    if (!form) {
        qFatal("no %s window exists", T::staticMetaObject.className());
    }
    return *form;
}

} // namespace ui
