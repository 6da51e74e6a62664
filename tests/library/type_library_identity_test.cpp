// The identity a processed project's reference names is the one the type
// library is compiled with: the attributes of `library QJ_Language` in the IDL.
#include <QJ_Language/TypeLibrary.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

// The text inside `attribute(...)` of the block that introduces the library.
std::string library_Attribute(const std::string& idl, const std::string& attribute) {
    const std::size_t library = idl.find("\nlibrary QJ_Language");
    const std::size_t open = idl.rfind('[', library);
    if (library == std::string::npos || open == std::string::npos) return "(no library block)";
    const std::string block = idl.substr(open, library - open);
    std::smatch m;
    if (!std::regex_search(block, m, std::regex("\\b" + attribute + "\\(\\s*\"?([^\")]*)\"?\\s*\\)")))
        return "(no " + attribute + ")";
    return m[1];
}

}  // namespace

TEST(TypeLibraryIdentity, AgreesWithTheIdl) {
    const auto idl_path =
        std::filesystem::path(QJ_TEST_DATA_DIR).parent_path().parent_path() / "library/com/QJ_Language.idl";
    std::ifstream in(idl_path, std::ios::binary);
    ASSERT_TRUE(in) << idl_path;
    std::stringstream text;
    text << in.rdbuf();
    const std::string idl = text.str();
    const QJ_Language::TypeLibraryIdentity& id = QJ_Language::kTypeLibrary;
    EXPECT_EQ("{" + library_Attribute(idl, "uuid") + "}", id.guid);
    EXPECT_EQ(library_Attribute(idl, "version"), std::to_string(id.major) + "." + std::to_string(id.minor));
    EXPECT_EQ(library_Attribute(idl, "lcid"), std::to_string(id.locale));
    EXPECT_EQ(library_Attribute(idl, "helpstring"), id.name);
}
