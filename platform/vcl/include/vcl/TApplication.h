// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace vcl {

class TForm;

// What the window system is told about the program.
struct TProgramInfo {
    std::string Version;
    std::string ApplicationId; // as desktop entries and icon themes name the program
};

// The program's application object: owns the forms, the first created being the main form. It
// connects to the window system as it is made; a display that cannot be opened ends the process with
// a one-line message and exit code 1. Of the command line only the program's path reaches the toolkit.
class TApplication {
public:
    TApplication(int argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Tells the window system the program's facts and gives every window the program's icon; makes
    // the toolkit's own texts (an edit box's context menu, standard buttons) Russian where the
    // translation is installed, in the layouts' default font.
    void Initialize(const TProgramInfo& info);

    // Creates a hidden form of type T and stores it in ref. An exception from T's constructor
    // propagates to the caller.
    template <class T> void CreateForm(T*& ref) {
        ref = new T();
        Adopt(ref);
    }

    // Shows the main form and handles events until the main form is closed; then destroys every
    // form. Returns the process exit code, 0. Once the main form is on the screen, every other form
    // still hidden is prepared for its first showing.
    int Run();

    // Runs a task from the event loop once the main form's first frame is on the screen, one task to
    // a turn of the loop and in the order given.
    void AfterFirstFrame(std::function<void()> task);

    // Shows the message of an exception that stopped start-up, in a message box.
    void ShowException(const std::exception& error);

    // Ends the program at once: no further event is handled, no form is asked whether it may close;
    // every form is destroyed and the process exits with 0.
    void EndAtOnce();
    // Replaces what EndAtOnce does, for tests. An empty function restores the real behaviour.
    void SetEndAtOnce(std::function<void()> replacement);

    TForm* MainForm() const;
    // In creation order.
    const std::vector<TForm*>& Forms() const { return forms_; }

    // What the forms report.
    void MainFormClosed();
    void MainFormMinimizedChanged();
    void MainFormDrawn();
    void Forget(TForm* form); // a form being destroyed

private:
    void Adopt(TForm* form);
    void DestroyForms();
    void RunNextDeferred();

    std::vector<TForm*> forms_;
    std::vector<TForm*> hiddenWithMain_;
    std::function<void()> endAtOnce_;
    std::deque<std::function<void()>> deferred_;
    TForm* drawnMainForm_ = nullptr;
    bool deferredScheduled_ = false;
};

// The one application object, set while it exists.
extern TApplication* Application;

} // namespace vcl
