#pragma once
// Command bars and their events as every host of this model has them: named
// bars ("Add-Ins" by default) with button entries that a host clicks through
// Execute(). Both the in-memory double and the environment over files use it;
// a window host shows the entries as menu items.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "environment/Model.h"

namespace QJ_Language_AddIn {

inline constexpr std::string_view kAddInsBar = "Add-Ins";

class StandardCommandBars final : public CommandBars, public Events {
public:
    // With the bars of those names, in that order.
    explicit StandardCommandBars(std::vector<std::string> barNames = {std::string(kAddInsBar)});
    ~StandardCommandBars() override;
    StandardCommandBars(const StandardCommandBars&) = delete;
    StandardCommandBars& operator=(const StandardCommandBars&) = delete;

    // Adds a bar (returns the existing one of that name).
    CommandBar& add_Bar(std::string_view name);
    // Takes a bar out of the collection (a host without an Add-Ins menu);
    // its object stays valid. False when there is none.
    bool remove_Bar(std::string_view name);

    // CommandBars
    [[nodiscard]] std::size_t Count() const override;
    CommandBar* Find(std::string_view name) override;
    std::string_view item_Noun() const override { return "command bar"; }

    // Events
    ::QJ_Language_AddIn::CommandBarEvents& CommandBarEvents(CommandBarControl& control) override;

private:
    CommandBar* item(std::size_t index) override;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace QJ_Language_AddIn
