// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdio>
#include <cstdlib>

namespace ui {

// Each window class has one instance, named by a global (Form1 ... Form4) from the moment it is
// created until it is destroyed; before and after, the global is null. Called by the window's
// destructor.
template <class T> void ForgetInstance(const T* form, T*& global) {
    if (global == form) {
        global = nullptr;
    }
}

// The window a global names. A window that does not exist is a programming error: the program stops
// with a message that names the window's class.
template <class T> T& Existing(T* form) {
    if (!form) {
        std::fprintf(stderr, "no %s window exists\n", T::ClassName);
        std::fflush(stderr);
        std::abort();
    }
    return *form;
}

} // namespace ui
