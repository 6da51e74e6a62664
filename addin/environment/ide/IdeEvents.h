#pragma once
// The Click of one command-bar entry, from the IDE's event source for it
// (Events.CommandBarEvents(entry)): our sink is connected to the source's
// connection point for the command-bar control events while at least one
// handler is connected, and disconnected (Unadvise) when the last goes.
#include <oaidl.h>
#include <ocidl.h>

#include <list>
#include <memory>

#include "environment/Model.h"

namespace QJ_Language_AddIn::ide {

// The command-bar control events dispinterface: Click(control, handled,
// cancel default) is its member 1.
inline constexpr IID kCommandBarControlEvents = {
    0x0002E131, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr DISPID kClickId = 1;

class ClickSink;

class ClickSource final : public CommandBarEvents {
public:
    // source: the IDE's event source; control: the entry the clicks are for.
    ClickSource(IDispatch* source, CommandBarControl& control);
    ~ClickSource() override;
    ClickSource(const ClickSource&) = delete;
    ClickSource& operator=(const ClickSource&) = delete;

    EventConnection connect_Click(ClickHandler handler) override;

    // The IDE's event source (not AddRef'd).
    [[nodiscard]] IDispatch* source() const { return source_; }
    // From the sink: runs the handlers in the order they connected.
    void clicked(bool& handled, bool& cancel_default);

private:
    void advise();
    void unadvise();

    IDispatch* source_;
    CommandBarControl& control_;
    ClickSink* sink_ = nullptr;
    IConnectionPoint* point_ = nullptr;
    DWORD cookie_ = 0;
    std::list<ClickHandler> handlers_;
    // Connections outliving this source find it gone.
    std::shared_ptr<ClickSource*> self_ = std::make_shared<ClickSource*>(this);
};

}  // namespace QJ_Language_AddIn::ide
