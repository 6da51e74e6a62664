#pragma once
// The code module of a component over its file's code lines (ModuleText):
// the model speaks UTF-8, the file keeps the project's code page.
#include <string>
#include <string_view>
#include <vector>

#include "environment/Model.h"

namespace QJ_Language_AddIn::vb6 {

class ModuleOwner;

class Vb6CodeModule final : public CodeModule {
public:
    explicit Vb6CodeModule(ModuleOwner& parent) : parent_(parent) {}
    long CountOfLines() const override;
    std::string Lines(long start, long count) const override;
    void ReplaceLine(long line, std::string_view text) override;
    void InsertLines(long line, std::string_view text) override;
    void DeleteLines(long start, long count) override;
    void AddFromString(std::string_view text) override;
    ::QJ_Language_AddIn::VBE& VBE() override;
    VBComponent& Parent() override;

private:
    [[nodiscard]] std::vector<std::string> encode(const std::vector<std::string>& lines) const;
    ModuleOwner& parent_;
};

}  // namespace QJ_Language_AddIn::vb6
