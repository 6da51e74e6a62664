// A test add-in that breaks the rule that connection handlers never throw:
// it adds its menu entry, then fails. The host must take it back out.
#include <stdexcept>

#include "HostAddIn.h"

namespace {

class FailingAddIn final : public qjvbhost::AddInInstance {
public:
    qjvbhost::AddInRegistration registration() const override {
        return {"Tests.FailingAddIn", "Failing add-in", "Throws from OnConnection", qjvbhost::kLoadOnDemand};
    }
    void OnConnection(QJ_Language_AddIn::VBE& Application, int) override {
        QJ_Language_AddIn::CommandBar& bar = Application.CommandBars().Item("Add-Ins");
        entry_ = &bar.Controls().Add(1);
        entry_->set_Caption("Failing");
        throw std::runtime_error("cannot connect");
    }
    void OnDisconnection(int) override {
        if (entry_) entry_->Delete();
        entry_ = nullptr;
    }

private:
    QJ_Language_AddIn::CommandBarControl* entry_ = nullptr;
};

}  // namespace

QJ_ADDIN_EXPORT qjvbhost::AddInInstance* qjvbhost_CreateAddIn(int interfaceVersion, qjvbhost::HostServices*) {
    if (interfaceVersion != qjvbhost::kAddInInterfaceVersion) return nullptr;
    return new FailingAddIn;
}
