#pragma once
// The runtime translator's view of a caller's form (QJ_Language::FormModel)
// over IDispatch: the form's Name, Caption, Tag and Controls, each control's
// Name and Index, and properties set by name. Made for one TranslateComponent
// call and dropped after it.
#include <windows.h>

#include <oaidl.h>

#include <memory>
#include <optional>
#include <vector>

#include "LateBound.h"
#include "QJ_Language/FormModel.h"

namespace QJ_Language::com {

class DispatchControl final : public ControlModel {
public:
    explicit DispatchControl(IDispatch* control) : control_(control) {}
    [[nodiscard]] std::string Name() const override;
    [[nodiscard]] std::optional<long> Index() const override;
    bool set_Property(std::string_view PropertyName, const std::string& value) override;

private:
    mutable LateBound control_;
};

class DispatchForm final : public FormModel {
public:
    explicit DispatchForm(IDispatch* form) : form_(form) {}
    [[nodiscard]] std::string Name() const override;
    [[nodiscard]] std::string Caption() const override;
    void set_Caption(const std::string& value) override;
    [[nodiscard]] std::string Tag() const override;
    void set_Tag(const std::string& value) override;
    [[nodiscard]] std::size_t count_Controls() const override;
    [[nodiscard]] ControlModel& get_Control(std::size_t position) override;

private:
    // The Controls collection read once: through its enumerator when it has
    // one, else Count and Item(0 .. Count-1), as a form's collection counts.
    void read_Controls() const;

    mutable LateBound form_;
    mutable bool controls_read_ = false;
    mutable std::vector<std::unique_ptr<DispatchControl>> controls_;
};

}  // namespace QJ_Language::com
