// The add-in registry: what registering the add-in library writes, what is
// refused, and the program's --register-addin.
#include <QJ_Language/Error.h>

#include <cstdlib>

#include "HostTestSupport.h"

using namespace host_test;

TEST_F(HostTest, RegisteringTheLibraryWritesItsRegistration) {
    AddInRegistry registry(registry_file);
    NoServices services;
    const RegisteredAddIn e = register_AddIn(registry, library, services);
    EXPECT_EQ(e.ProgID, "TKLanguagesSupport.Connect");

    const std::optional<RegisteredAddIn> stored = AddInRegistry(registry_file).find(kProgID);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->DisplayName, "QJ_Language AddIn");
    EXPECT_EQ(stored->Description,
              "Use this add in for letting you application run in multilanguage mode.\r\n\r\n"
              "https://qj-language.example");
    EXPECT_EQ(stored->LoadBehavior, kLoadAtStartup);
    EXPECT_EQ(stored->Library, fs::canonical(library).string());
    EXPECT_FALSE(stored->Loaded);
    EXPECT_TRUE(services.shown.empty());

    // Registering again refreshes the entry and keeps the user's choice of load behaviour.
    registry.set_LoadBehavior(kProgID, kLoadOnDemand);
    register_AddIn(registry, library, services);
    EXPECT_EQ(registry.find(kProgID)->LoadBehavior, kLoadOnDemand);
    EXPECT_EQ(registry.entries().size(), 1u);
}

TEST_F(HostTest, RegisteringSomethingElseIsRefusedWithTheReason) {
    write_Text(tmp.file("text.so"), "not a library");
    struct Case {
        std::string path;
        long number;
        std::string says;
    };
    const std::vector<Case> cases = {
        {tmp.file("missing.so"), QJ_Language::kErrFileNotFound, "Cannot load the add-in library"},
        {tmp.file("text.so"), QJ_Language::kErrFileNotFound, "Cannot load the add-in library"},
        // A real library without the entry point.
        {QJ_LANGUAGE_LIBRARY, QJ_Language::kErrInvalidCall, "is not an add-in library"},
    };
    AddInRegistry registry(registry_file);
    NoServices services;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            register_AddIn(registry, c.path, services);
            ADD_FAILURE() << "registered";
        } catch (const QJ_Language::Error& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(registry.entries().empty());
}

TEST_F(HostTest, ProgramRegistersTheLibraryWithoutADisplay) {
    const std::string out = tmp.file("out.txt");
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                std::string(QJVBHOST_EXE) + "' --registry '" + registry_file +
                                "' --register-addin '" + library + "' >'" + out + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << read_Text(out);
    EXPECT_NE(read_Text(out).find("Registered TKLanguagesSupport.Connect (QJ_Language AddIn)"),
              std::string::npos);
    EXPECT_TRUE(AddInRegistry(registry_file).find(kProgID));

    const std::string bad = "'" + std::string(QJVBHOST_EXE) + "' --registry '" + registry_file +
                            "' --register-addin '" + tmp.file("missing.so") + "' >'" + out + "' 2>&1";
    const int status = std::system(bad.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_NE(read_Text(out).find("qjvbhost: Cannot load the add-in library"), std::string::npos);
}
