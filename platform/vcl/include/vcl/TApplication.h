#pragma once

#include <QApplication>
#include <QPointer>
#include <QTranslator>

#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace vcl {

class TForm;

// A window icon as X11 window managers take it: the values of a window's _NET_WM_ICON property, for
// each size its width, its height and its pixels (32-bit ARGB, alpha in the top byte, not
// premultiplied), each value 32 bits in the machine's own byte order, wherever it lies (not
// necessarily on a 4-byte boundary); the small sizes first, SmallBytes long.
struct TX11Icon {
    std::span<const std::byte> Values;
    std::size_t SmallBytes = 0;
    // The values lie in read-only data mapped from the program's file (a resource compiled into it):
    // once sent, their pages are let go and read from the file again when next wanted, so that the
    // icon's pixels stay no longer in memory than it takes to send them.
    bool MappedFromFile = false;
};

// The program's application object: owns the forms, the first created being the main form. It
// chooses the window system itself, and a display that cannot be opened ends the process with a
// one-line message and exit code 1.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Makes Qt's own texts (an edit box's context menu, standard buttons and dialogs) Russian, as
    // the program's are, where Qt's Russian catalogue is installed, and sets them in the layouts'
    // default font ("MS Sans Serif", 11 px, through its stand-in).
    void Initialize();

    // Creates a hidden form of type T and stores it in ref. An exception from T's constructor
    // propagates to the caller.
    template <class T> void CreateForm(T*& ref) {
        ref = new T();
        Adopt(ref);
    }

    // Shows the main form and handles events until the main form is closed; then destroys every
    // form. Returns the process exit code, 0. Once the main form is on the screen, every other form
    // still hidden is prepared for its first showing (TForm::PrepareInBackground).
    int Run();

    // Runs a task from the event loop once the main form's first frame is on the screen, one task to
    // a turn of the loop and in the order given: what the first frame does not need waits until the
    // user has the window, and input between two tasks is not held up.
    void AfterFirstFrame(std::function<void()> task);
    // Said by the main form once it has drawn itself on the screen for the first time.
    void MainFormDrawn();

    // Shows the message of an exception that stopped start-up, in a message box.
    void ShowException(const std::exception& error);

    // Ends the program at once: no further event is handled, no form is asked whether it may close
    // and no close event reaches any form; every form is destroyed and the process exits with 0.
    void EndAtOnce();

    // Replaces what EndAtOnce does, for tests. An empty function restores the real behaviour.
    using TEndAtOnce = std::function<void()>;
    void SetEndAtOnce(TEndAtOnce replacement);

    TForm* MainForm() const;
    const std::vector<TForm*>& Forms() const;

    // Whether the windows are X11 windows.
    static bool OnX11();
    // On X11 every form gives its window this icon as it is, with no image decoded or converted: the
    // small sizes as the window is made, the rest once it is on the screen. Without it, or
    // elsewhere, windows take the application's QIcon as Qt gives it to them (as they do again after
    // SetX11Icon(std::nullopt)).
    void SetX11Icon(std::optional<TX11Icon> icon);
    const std::optional<TX11Icon>& X11Icon() const;

protected:
    // Minimising the main form takes every visible form off the screen with it; restoring it brings
    // them back.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static int& BeforeConnecting(int& argc, char** argv);
    void Adopt(TForm* form);
    void FollowMainFormState();
    // Sorts forms from the bottom of the window manager's stack to its top.
    static void InStackingOrder(std::vector<TForm*>& forms);
    void DestroyForms();
    void RunNextDeferred();

    std::vector<TForm*> forms_;
    std::vector<TForm*> hiddenWithMain_;
    TEndAtOnce endAtOnce_;
    std::deque<std::function<void()>> deferred_;
    QPointer<TForm> drawnMainForm_;
    bool deferredScheduled_ = false;
    std::optional<TX11Icon> x11Icon_;
    QTranslator qtTexts_;
};

// The one application object, set while it exists.
extern TApplication* Application;

} // namespace vcl
