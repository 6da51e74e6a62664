#pragma once
// The environment object the host hands its add-ins. It lives as long as the
// host, so an add-in may keep it across File > Open: its command bars (the
// Add-Ins menu) stay, and its projects are those of the file now open (none
// before the first). The active project is the one the user last chose.
// Changes of the open projects reach this environment's listener.
#include <memory>
#include <vector>

#include "environment/FileEnvironment.h"
#include "environment/StandardCommandBars.h"

namespace qjvbhost {

class HostEnvironment final : public QJ_Language_AddIn::VBE,
                              private QJ_Language_AddIn::VBProjects,
                              private QJ_Language_AddIn::EnvironmentListener {
public:
    HostEnvironment();
    ~HostEnvironment() override;
    HostEnvironment(const HostEnvironment&) = delete;
    HostEnvironment& operator=(const HostEnvironment&) = delete;

    // The projects of this file replace those open. The ones replaced stay in
    // memory until release_Closed(): a connected add-in may still hold them.
    void set_Files(std::unique_ptr<QJ_Language_AddIn::FileEnvironment> files);
    void close_Files();
    // Frees closed projects; call only when no add-in can hold them.
    void release_Closed();
    [[nodiscard]] QJ_Language_AddIn::FileEnvironment* files() const { return files_.get(); }
    // One of the open projects (ignored otherwise).
    void set_ActiveVBProject(QJ_Language_AddIn::VBProject& project);
    [[nodiscard]] QJ_Language_AddIn::StandardCommandBars& command_Bars() { return bars_; }

    // VBE
    QJ_Language_AddIn::VBProject* ActiveVBProject() override { return active_; }
    QJ_Language_AddIn::VBProjects& VBProjects() override { return *this; }
    QJ_Language_AddIn::CommandBars& CommandBars() override { return bars_; }
    QJ_Language_AddIn::Events& Events() override { return bars_; }

private:
    // VBProjects
    [[nodiscard]] std::size_t Count() const override;
    QJ_Language_AddIn::VBProject* Find(std::string_view name) override;
    [[nodiscard]] std::string_view item_Noun() const override { return "project"; }
    QJ_Language_AddIn::VBProject* item(std::size_t index) override;
    // EnvironmentListener: the open file's projects are this environment's.
    void project_Changed(QJ_Language_AddIn::VBProject& project) override { tell_Changed(project); }

    QJ_Language_AddIn::StandardCommandBars bars_;
    std::unique_ptr<QJ_Language_AddIn::FileEnvironment> files_;
    std::vector<std::unique_ptr<QJ_Language_AddIn::FileEnvironment>> closed_;
    QJ_Language_AddIn::VBProject* active_ = nullptr;
};

}  // namespace qjvbhost
