#pragma once
// What a component of a project on disk asks of the project that holds it:
// the project's code page, its paths, its warnings and its bookkeeping of
// names and changes. Components see the project through this alone, so the
// project's loading and saving stay its own.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace QJ_Language {
class Codepage;
}

namespace QJ_Language_AddIn {
class VBProject;
}

namespace QJ_Language_AddIn::vb6 {

class Vb6Component;

class ComponentOwner {
public:
    // The project as the development environment's model shows it.
    virtual ::QJ_Language_AddIn::VBProject& owner_Project() = 0;
    [[nodiscard]] virtual const QJ_Language::Codepage& codepage() const = 0;
    // A component's text changed: the project is no longer saved.
    virtual void changed() = 0;
    // A file or folder named in the project (Windows spelling, UTF-8), relative to `base`.
    virtual std::optional<std::filesystem::path> resolve(const std::filesystem::path& base,
                                                         std::string_view written) = 0;
    virtual void warn(std::string message) = 0;
    // After a component took the name `c.Name()` (code-page bytes `bytes`) instead of `old`.
    virtual void renamed(Vb6Component& c, const std::string& old, const std::string& bytes) = 0;

protected:
    ~ComponentOwner() = default;
};

}  // namespace QJ_Language_AddIn::vb6
