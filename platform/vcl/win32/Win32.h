// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Windows API as the backend uses it: the wide-character functions, without the macros that
// would clash with the standard library.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
