#pragma once
// What Connect asks of the add-in window; the Qt window implements it, tests
// use a recording fake.
#include <functional>
#include <memory>
#include <string>

namespace QJ_Language_AddIn {

class VBE;

class AddInWindow {
public:
    virtual ~AddInWindow() = default;
    // The public property the window reads when it loads.
    virtual void set_VBInstance(VBE* instance) = 0;
    // Called after the window unloaded itself at the user's Close, so that
    // its owner (Connect) counts it hidden; the window knows no owner.
    virtual void set_UnloadHandler(std::function<void()> handler) = 0;
    // Shows the window modeless and without owner. A window not loaded is
    // loaded first; one already loaded (shown or hidden) is not loaded again,
    // and a shown one comes to the front.
    virtual void Show() = 0;
    // Hides the window; a window not loaded is loaded by this, not shown.
    virtual void Hide() = 0;
    // Unloads the window (nothing when it is not loaded).
    virtual void Unload() = 0;
    [[nodiscard]] virtual bool Loaded() const = 0;
    [[nodiscard]] virtual bool Visible() const = 0;
};

// Creates the window object (not loaded yet).
using AddInWindowFactory = std::function<std::unique_ptr<AddInWindow>()>;

}  // namespace QJ_Language_AddIn
