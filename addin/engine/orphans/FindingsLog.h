#pragma once
// The log window of the orphan searches (Form_Log): each finding stamped
// with the time, newest first, shown as it is found.
#include <string_view>

#include "engine/AddInPort.h"
#include "engine/logs/NewestFirstLog.h"
#include "engine/orphans/OrphanFindings.h"

namespace QJ_Language_AddIn {

class FindingsLog final : public FindingListener {
public:
    explicit FindingsLog(AddInPort& port) : port_(port) {}

    void search_Started() override { open(); }
    void unused_Entry(const UnusedEntry& finding) override { add(describe(finding)); }
    void invalid_Reference(const InvalidReference& finding) override { add(describe(finding)); }

    // Empties the log and opens its window.
    void open();
    // One time-stamped entry in front of the text; a blank one is dropped.
    void add(std::string_view finding);
    [[nodiscard]] std::string_view text() const { return log_.text(); }

private:
    AddInPort& port_;
    NewestFirstLog log_;
};

}  // namespace QJ_Language_AddIn
