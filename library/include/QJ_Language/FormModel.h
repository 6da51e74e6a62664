#pragma once
// What the runtime translator needs of an application's form and its controls.
// A host toolkit (or a test) supplies an implementation; the translator never
// sees the toolkit itself.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include "QJ_Language/Export.h"

namespace QJ_Language {

class QJ_LANGUAGE_EXPORT ControlModel {
public:
    virtual ~ControlModel() = default;

    [[nodiscard]] virtual std::string Name() const = 0;

    // The control's place in its control array; nullopt (or a value below 0)
    // for a control that is not a member of one. May also throw.
    [[nodiscard]] virtual std::optional<long> Index() const = 0;

    // Sets the property given by its name. Answers false (or throws
    // QJ_Language::Error) for a name the control lacks or cannot set.
    virtual bool set_Property(std::string_view PropertyName, const std::string& value) = 0;
};

class QJ_LANGUAGE_EXPORT FormModel {
public:
    virtual ~FormModel() = default;

    [[nodiscard]] virtual std::string Name() const = 0;
    [[nodiscard]] virtual std::string Caption() const = 0;
    virtual void set_Caption(const std::string& value) = 0;
    [[nodiscard]] virtual std::string Tag() const = 0;
    virtual void set_Tag(const std::string& value) = 0;

    // The form's Controls collection, in its order.
    [[nodiscard]] virtual std::size_t count_Controls() const = 0;
    [[nodiscard]] virtual ControlModel& get_Control(std::size_t position) = 0;
};

}  // namespace QJ_Language
