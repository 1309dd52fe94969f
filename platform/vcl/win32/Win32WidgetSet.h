// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ApplicationWindow.h"
#include "vcl/backend/WidgetSet.h"

#include <memory>
#include <vector>

namespace vcl::win32 {

// The toolkit's controls and forms as Win32 windows, on USER32 and GDI32 alone.
class TWin32WidgetSet : public backend::IWidgetSet {
public:
    void Open(const char* programPath) override;
    void Close() override;
    void Initialize(const TProgramInfo& info) override;

    // The caller owns the returned object through its unique_ptr, while the form itself is only
    // lent by reference.
    std::unique_ptr<backend::IForm> CreateForm(TForm& form) override;
    std::unique_ptr<backend::IStaticText> CreateStaticText(TStaticText& text) override;
    std::unique_ptr<backend::ITextControl> CreateLabel(TLabel& label) override;
    std::unique_ptr<backend::IEdit> CreateEdit(TEdit& edit) override;
    std::unique_ptr<backend::IButton> CreateButton(TButton& button) override;
    // Reorders the caller's vector in place; its raw pointers carry no ownership.
    void SortByStacking(std::vector<TForm*>& forms) override;

    std::unique_ptr<backend::ITimer> StartTimer(int intervalMs, std::function<void()> tick) override;
    void Post(std::function<void()> task) override;
    int Run() override;
    void Quit(int exitCode) override;
    // Unlike Quit, this must not return: callers are compiled on the promise that nothing after it
    // runs.
    [[noreturn]] void EndProcess(int exitCode) override;
    // A string_view need not end in a null character, so its length must be respected when the
    // text is converted.
    void ShowMessage(std::string_view text) override;

private:
    void MainFormRestored();
    void ActivateMainForm();

    // Declared before title_, so it is destroyed after it; its destructor must not reach back for
    // the title.
    std::unique_ptr<TApplicationWindow> application_;
    std::wstring title_;
};

} // namespace vcl::win32
