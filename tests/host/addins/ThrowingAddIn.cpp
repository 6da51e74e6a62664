// A test add-in whose handlers throw something that is no std::exception
// (an int, as code built with other habits may): neither registering nor
// connecting it may end the host.
#include "HostAddIn.h"

namespace {

class ThrowingAddIn final : public qjvbhost::AddInInstance {
public:
    qjvbhost::AddInRegistration registration() const override { throw 42; }
    void OnConnection(QJ_Language_AddIn::VBE&, int) override { throw 42; }
    void OnDisconnection(int) override { throw 42; }
};

}  // namespace

QJ_ADDIN_EXPORT qjvbhost::AddInInstance* qjvbhost_CreateAddIn(int interfaceVersion, qjvbhost::HostServices*) {
    if (interfaceVersion != qjvbhost::kAddInInterfaceVersion) return nullptr;
    return new ThrowingAddIn;
}
