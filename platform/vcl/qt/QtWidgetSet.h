// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "QtApplication.h"
#include "vcl/backend/WidgetSet.h"

#include <memory>
#include <string>

namespace vcl::qt {

// The toolkit's controls and forms as Qt 6 widgets.
class TQtWidgetSet : public backend::IWidgetSet {
public:
    void Open(const char* programPath) override;
    void Close() override;
    void Initialize(const TProgramInfo& info) override;

    std::unique_ptr<backend::IForm> CreateForm(TForm& form) override;
    std::unique_ptr<backend::IStaticText> CreateStaticText(TStaticText& text) override;
    std::unique_ptr<backend::ITextControl> CreateLabel(TLabel& label) override;
    std::unique_ptr<backend::IEdit> CreateEdit(TEdit& edit) override;
    std::unique_ptr<backend::IButton> CreateButton(TButton& button) override;

    void SortByStacking(std::vector<TForm*>& forms) override;
    std::unique_ptr<backend::ITimer> StartTimer(int intervalMs, std::function<void()> tick) override;
    void Post(std::function<void()> task) override;
    int Run() override;
    void Quit(int exitCode) override;
    [[noreturn]] void EndProcess(int exitCode) override;
    void ShowMessage(std::string_view text) override;

private:
    // Qt keeps argc and argv for the application's life: the program's path alone.
    std::string programPath_;
    int argc_ = 0;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<TQtApplication> application_;
};

// The client area of a form's window, on which its controls' widgets lie.
QWidget* ClientOf(const TControl& control);

} // namespace vcl::qt
