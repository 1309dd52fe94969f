// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Drives the program's windows as a user would and reads what a user sees, through the toolkit's
// interface and whatever backend the build has: the same test source runs on every backend. Each
// backend implements it once (support/qt/, support/win32/).

#include "vcl/Geometry.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {
class TControl;
class TEdit;
class TForm;
} // namespace vcl

namespace driver {

enum class TKey { Tab, Space, Enter, Escape, Delete, Home, End, F6 };
// Modifier keys held while a key is pressed, combined with |.
constexpr unsigned NoModifier = 0;
constexpr unsigned Shift = 1;
constexpr unsigned Control = 2;
constexpr unsigned Alt = 4;

// A click where a person clicks: a check box on its caption, anything else in its middle.
void Click(const vcl::TControl& control);
// A key pressed and released where the keyboard focus is.
void PressKey(TKey key, unsigned modifiers = NoModifier);
// Typed where the keyboard focus is, character by character.
void TypeText(std::string_view text);
// Pasted where the keyboard focus is, as from the clipboard: for texts too long to type.
void Paste(std::string_view text);

// The control given the keyboard focus, to start from a known place; false when it did not take it.
bool FocusControl(const vcl::TControl& control);
// The form brought to the front and made active, as by a click on its title bar.
void Activate(const vcl::TForm& form);
// The form closed by its close box.
void Close(const vcl::TForm& form);
// The form moved by its title bar, by this many pixels.
void Move(const vcl::TForm& form, int dx, int dy);
// The form moved and resized by the user so that its outer rectangle on the screen is this.
void SetScreenBounds(const vcl::TForm& form, const vcl::TRect& outer);

// Waits until the condition holds, handling events meanwhile; false when it still does not at the end.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Lets the events that are due be handled.
void Settle();
// Waits until the form's window is on the screen.
bool WaitUntilOnScreen(const vcl::TForm& form);
// Waits until the form is the active window.
bool WaitUntilActive(const vcl::TForm& form);

// Runs the task once the application object exists, before the program does anything with it: for a
// test linked with the program's own start-up, called before main (from a static initialiser).
void WhenApplicationStarts(std::function<void()> task);
// From now on, every few milliseconds: each message box shown is reported by its text and answered
// with its OK button, as a person would; each other window shown is reported by its form's name.
void AnswerMessageBoxes(std::function<void(const std::string& text)> onMessage,
                        std::function<void(const std::string& formName)> onWindowShown);

// The program's form that is the active window, if any.
vcl::TForm* ActiveForm();
// The control with the keyboard focus, if any of the program's forms has it.
vcl::TControl* FocusedControl();
// The text the control shows: a label's or button's caption with its accelerator marks, an edit
// box's whole text, a frame's caption.
std::string ShownText(const vcl::TControl& control);
std::string SelectedText(const vcl::TEdit& edit);
// Outer, on the screen.
vcl::TRect ScreenBounds(const vcl::TForm& form);
// The whole desktop, every screen of it.
vcl::TSize DesktopSize();
// The part of the client area that shows controls, and whether scroll bars are shown.
vcl::TSize ClientViewSize(const vcl::TForm& form);
bool ScrollBarsShown(const vcl::TForm& form);
// Whether two forms' client areas look the same, pixel for pixel.
bool ClientsLookAlike(const vcl::TForm& first, const vcl::TForm& second);

// Everything a user could see or change in every window of the program, one line per window and
// control: focus, active window, each form's place, title and visibility, each control's place,
// visibility, text (a label's caption) and state.
std::vector<std::string> Snapshot();

} // namespace driver
