/*
 * Keeps named command bars, their button entries and the click handlers connected to each entry,
 * all in memory. StandardCommandBars owns every bar it ever made and lists the visible ones in
 * order and by name_Key; removing a bar only unlists it. Each bar likewise owns every button it
 * added and lists those not deleted, and a deleted button raises on any further use. Execute on a
 * button runs its handlers through StandardEvents. Its handler list sits in shared state that
 * connections reach only through weak pointers.
 */
#include "environment/StandardCommandBars.h"

#include <map>
#include <unordered_map>

#include "environment/Errors.h"
#include "environment/Names.h"

namespace QJ_Language_AddIn {
namespace {

// Handlers live in shared state so that a connection may outlive the bars.
struct ClickState {
    // The id lets a connection remove exactly its own slot, even when the same handler was
    // connected twice.
    struct Slot {
        std::uint64_t id;
        CommandBarEvents::ClickHandler handler;
    };
    std::vector<Slot> slots;
    // Starts at 1 and only grows, so no two connections of one entry share an id.
    std::uint64_t next_id = 1;
};

class StandardEvents final : public CommandBarEvents {
public:
    EventConnection connect_Click(ClickHandler handler) override {
        const auto id = state_->next_id++;
        state_->slots.push_back({id, std::move(handler)});
        // The disconnect step holds only a weak pointer: once the entry's events are destroyed,
        // disconnecting finds no state and does nothing.
        std::weak_ptr<ClickState> weak = state_;
        return EventConnection([weak, id] {
            if (auto s = weak.lock())
                std::erase_if(s->slots, [id](const ClickState::Slot& x) { return x.id == id; });
        });
    }

    void fire(CommandBarControl& control) {
        // A handler may connect or disconnect others; run the ones present now.
        std::vector<ClickHandler> handlers;
        handlers.reserve(state_->slots.size());
        for (const auto& s : state_->slots) handlers.push_back(s.handler);
        // One pair of flags passes through every handler in turn, so a handler sees what earlier
        // handlers set.
        bool handled = false;
        bool cancelDefault = false;
        for (auto& h : handlers) h(control, handled, cancelDefault);
    }

private:
    std::shared_ptr<ClickState> state_ = std::make_shared<ClickState>();
};

class StandardBar;

class StandardControl final : public CommandBarControl {
public:
    StandardControl(StandardBar& bar, int type) : bar_(&bar), type_(type) {}
    int Type() const override {
        check();
        return type_;
    }
    std::string Caption() const override {
        check();
        return caption_;
    }
    void set_Caption(std::string_view caption) override {
        check();
        caption_ = std::string(caption);
    }
    void Delete() override;
    void Execute() override {
        check();
        events_.fire(*this);
    }
    StandardEvents& events() { return events_; }

private:
    // Every member runs this first, Delete included, so any use of a deleted entry raises
    // kErrObjectNotSet naming its last caption.
    void check() const {
        if (deleted_) raise_Error(kErrObjectNotSet, "The command bar entry '" + caption_ + "' was deleted");
    }
    StandardBar* bar_;
    int type_;
    std::string caption_;
    bool deleted_ = false;
    StandardEvents events_;
};

class StandardBar final : public CommandBar, public CommandBarControls {
public:
    explicit StandardBar(std::string name) : name_(std::move(name)) {}
    std::string Name() const override { return name_; }
    CommandBarControls& Controls() override { return *this; }

    std::size_t Count() const override { return visible_.size(); }
    std::string_view item_Noun() const override { return "control"; }
    std::string owner_Name() const override { return "command bar '" + name_ + "'"; }
    // Only kControlButton is accepted; any other type raises kErrInvalidCall before anything is
    // made.
    CommandBarControl& Add(int type) override {
        if (type != kControlButton)
            raise_Error(QJ_Language::kErrInvalidCall, "Controls.Add: control type " + std::to_string(type) +
                                                          " is not supported (1 = button)");
        owned_.push_back(std::make_unique<StandardControl>(*this, type));
        visible_.push_back(owned_.back().get());
        return *owned_.back();
    }
    // Unlists only: owned_ still holds the control, so a reference kept elsewhere stays valid and
    // raises through check.
    void remove(StandardControl* control) { std::erase(visible_, control); }

private:
    CommandBarControl* item(std::size_t index) override {
        return index < visible_.size() ? visible_[index] : nullptr;
    }
    std::string name_;
    std::vector<std::unique_ptr<StandardControl>> owned_;  // deleted entries stay alive
    std::vector<StandardControl*> visible_;
};

// A second Delete raises, since check runs before the flag is set.
void StandardControl::Delete() {
    check();
    deleted_ = true;
    bar_->remove(this);
}

}  // namespace

struct StandardCommandBars::Impl {
    std::vector<std::unique_ptr<StandardBar>> owned;
    std::vector<StandardBar*> visible;
    std::unordered_map<std::string, StandardBar*> by_name;  // visible bars
};

StandardCommandBars::StandardCommandBars(std::vector<std::string> barNames)
    : impl_(std::make_unique<Impl>()) {
    for (const auto& name : barNames) add_Bar(name);
}

StandardCommandBars::~StandardCommandBars() = default;

// A name Find already knows returns that bar. Duplicate names in the constructor's list therefore
// make one bar, listed at the first name's place.
CommandBar& StandardCommandBars::add_Bar(std::string_view name) {
    if (auto* bar = Find(name)) return *bar;
    impl_->owned.push_back(std::make_unique<StandardBar>(std::string(name)));
    auto* bar = impl_->owned.back().get();
    impl_->visible.push_back(bar);
    impl_->by_name.emplace(name_Key(name), bar);
    return *bar;
}

// The bar stays in owned, so references to it stay valid. Adding the same name later makes a new
// bar, because the old one is no longer found.
bool StandardCommandBars::remove_Bar(std::string_view name) {
    auto it = impl_->by_name.find(name_Key(name));
    if (it == impl_->by_name.end()) return false;
    std::erase(impl_->visible, it->second);
    impl_->by_name.erase(it);
    return true;
}

std::size_t StandardCommandBars::Count() const {
    return impl_->visible.size();
}

CommandBar* StandardCommandBars::item(std::size_t index) {
    return index < impl_->visible.size() ? impl_->visible[index] : nullptr;
}

CommandBar* StandardCommandBars::Find(std::string_view name) {
    auto it = impl_->by_name.find(name_Key(name));
    return it == impl_->by_name.end() ? nullptr : it->second;
}

// Only entries made by these bars have events; the dynamic_cast turns any other CommandBarControl
// into kErrInvalidCall.
CommandBarEvents& StandardCommandBars::CommandBarEvents(CommandBarControl& control) {
    auto* ours = dynamic_cast<StandardControl*>(&control);
    if (!ours)
        raise_Error(QJ_Language::kErrInvalidCall,
                    "CommandBarEvents: the entry does not belong to these command bars");
    return ours->events();
}

}  // namespace QJ_Language_AddIn
