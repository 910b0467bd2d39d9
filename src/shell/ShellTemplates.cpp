/*
 * Fills the dialog template registry for the shell: six child panes that differ only in their id,
 * then the main and help windows, each with its own kind, style and caption. A dialog made from
 * one of these ids needs this to have run first.
 */
#include "shell/ShellTemplates.h"

#include "platform/base/control_codes.h"
#include "platform/base/winapi.h"
#include "platform/controls/dialog.h"
#include "shell/ShellWindowKinds.h"

#include <mutex>

void RegisterShellTemplates()
{
    static std::once_flag once;
    // Threads that call at the same time wait here until the first has registered everything.
    std::call_once(once, [] {
        auto child = [](int id) {
            plat::DialogTemplate t(plat::WindowKind::child());
            t.style = plat::WS_CHILD | plat::WS_CLIPCHILDREN | plat::DS_CONTROL;
            plat::register_dialog_template(id, t);
        };
        for (int id : { IDD_EXERPLAY_DIALOG, IDD_EXER_DIALOG, IDD_HTML_DIALOG, IDD_STAT_DIALOG, IDD_PLAN_DIALOG,
                 IDD_INDEX_DIALOG })
            child(id);

        plat::DialogTemplate main(shell_window_kind::kMainWindow);
        main.style = plat::WS_POPUP | plat::WS_CLIPCHILDREN | plat::WS_SYSMENU;
        main.caption = "Varnok";
        main.role = plat::WindowRole::Main;
        plat::register_dialog_template(IDD_STUDIO_DIALOG, main);

        plat::DialogTemplate help(shell_window_kind::kHelpWindow);
        help.style = plat::WS_POPUP | plat::WS_CAPTION | plat::WS_SYSMENU;
        help.caption = "帮助";
        plat::register_dialog_template(IDD_HELP_POPUP, help);
    });
}
