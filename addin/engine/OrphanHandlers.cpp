// The window's orphan buttons: each hands its search to the orphan search,
// whose findings the log window words.
#include "engine/frmAddIn.h"

namespace QJ_Language_AddIn {

std::vector<RunComponent> frmAddIn::component_Rows() const {
    std::vector<RunComponent> rows;
    rows.reserve(ListBox_Components.ListCount());
    for (const ListItem& row : ListBox_Components.items) rows.push_back({row.Key, row.Selected});
    return rows;
}

void frmAddIn::ButtonPlus_Cancel() {
    orphans_.request_Stop();
}

void frmAddIn::ButtonPlus_OrphansLan() {
    if (!port_.ask_YesNo("This process takes a while: do you wish to continue?",
                         "Confirmation request for .lan orphans", MessageIcon::Question))
        return;
    orphans_.find_UnusedEntries(Text_ProjectName, component_Rows());
}

void frmAddIn::ButtonPlus_OrphansSourceCode() {
    orphans_.find_InvalidReferences(component_Rows());
}

void frmAddIn::AddLocalLog(std::string_view log) {
    findings_.add(log);
}

}  // namespace QJ_Language_AddIn
