#include "questions/common/ScriptMenuAccess.h"

#if __has_include("menus/CMenu_DvMain.h")
#error "adapt ScriptMenuAccess to CMenu_DvMain"
#else
// Built without the picture menu: menu frames lay nothing over their pictures.
namespace ScriptMenuAccess {

CMenu_DvMain* Create(CFrame*, int, int) { return nullptr; }
bool BuildPane(CMenu_DvMain*, std::string_view) { return false; }
CButtonST* Button(CMenu_DvMain*, std::string_view) { return nullptr; }
void Close(CMenu_DvMain*) { }
void SetProvider(Provider) { }
bool IsOpen(CMenu_DvMain*) { return false; }
bool Available() { return false; }

} // namespace ScriptMenuAccess
#endif
