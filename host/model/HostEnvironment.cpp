/*
 * Implements the environment handed to add-ins over whichever FileEnvironment is open, keeping
 * replaced ones in closed_ until release_Closed. The listener is moved along with the open file,
 * so only its project changes reach this object.
 */
#include "HostEnvironment.h"

namespace qjvbhost {

using namespace QJ_Language_AddIn;

HostEnvironment::HostEnvironment() = default;
HostEnvironment::~HostEnvironment() {
    // Unhooked first, so that a change reported while members are destroyed cannot call into this
    // half-destroyed object.
    if (files_) files_->set_Listener(nullptr);
}

void HostEnvironment::set_Files(std::unique_ptr<FileEnvironment> files) {
    close_Files();
    files_ = std::move(files);
    active_ = files_ ? files_->ActiveVBProject() : nullptr;
    if (files_) files_->set_Listener(this);
}

void HostEnvironment::close_Files() {
    active_ = nullptr;
    if (!files_) return;
    // An add-in may still change a closed project: that is no change of what is open.
    files_->set_Listener(nullptr);
    closed_.push_back(std::move(files_));
}

void HostEnvironment::release_Closed() {
    closed_.clear();
}

void HostEnvironment::set_ActiveVBProject(VBProject& project) {
    if (!files_) return;
    // Projects are compared by address; one not in the open file leaves active_ unchanged.
    for (VBProject& p : files_->VBProjects())
        if (&p == &project) active_ = &project;
}

std::size_t HostEnvironment::Count() const {
    return files_ ? files_->VBProjects().Count() : 0;
}

VBProject* HostEnvironment::Find(std::string_view name) {
    return files_ ? files_->VBProjects().Find(name) : nullptr;
}

VBProject* HostEnvironment::item(std::size_t index) {
    // Any out-of-range index, and every index while nothing is open, gives nullptr.
    return index < Count() ? &files_->VBProjects().at(index) : nullptr;
}

}  // namespace qjvbhost
