// The add-in registry: what registering the add-in library writes, what is
// refused, and the program's --register-addin.
#include <QJ_Language/Error.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>

#include "HostTestSupport.h"

using namespace host_test;

TEST_F(HostTest, RegisteringTheLibraryWritesItsRegistration) {
    AddInRegistry registry(registry_file);
    NoServices services;
    // register_AddIn loads the library and writes its registration. The returned entry carries the
    // ProgID the library reports.
    const RegisteredAddIn e = register_AddIn(registry, library, services);
    EXPECT_EQ(e.ProgID, "TKLanguagesSupport.Connect");

    const std::optional<RegisteredAddIn> stored = AddInRegistry(registry_file).find(kProgID);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->DisplayName, "QJ_Language AddIn");
    EXPECT_EQ(stored->Description,
              "Use this add in for letting you application run in multilanguage mode.\r\n\r\n"
              "https://qj-language.example");
    EXPECT_EQ(stored->LoadBehavior, kLoadAtStartup);
    // The library path is stored in canonical form, so the stored path is absolute with links
    // resolved.
    EXPECT_EQ(stored->Library, fs::canonical(library).string());
    // A new registration is not marked loaded, and registering asked the services to show nothing.
    EXPECT_FALSE(stored->Loaded);
    EXPECT_TRUE(services.shown.empty());

    // Registering again refreshes the entry and keeps the user's choice of load behaviour.
    registry.set_LoadBehavior(kProgID, kLoadOnDemand);
    // A second registration of the same ProgID replaces the entry in place and keeps the on-demand
    // choice set just before, so there is still exactly one entry.
    register_AddIn(registry, library, services);
    EXPECT_EQ(registry.find(kProgID)->LoadBehavior, kLoadOnDemand);
    EXPECT_EQ(registry.entries().size(), 1u);
}

TEST_F(HostTest, RegisteringSomethingElseIsRefusedWithTheReason) {
    write_Text(tmp.file("text.so"), "not a library");
    // mkfifo makes a named pipe with a .so name; the assertion stops the test if the pipe cannot
    // be made.
    ASSERT_EQ(::mkfifo(tmp.file("pipe.so").c_str(), 0600), 0);
    // Each case holds a path that must be refused, the error number expected and a phrase the
    // message must contain.
    struct Case {
        std::string path;
        long number;
        std::string says;
    };
    // Missing files, files that are not libraries, and pipes all give the file-not-found number. A
    // loadable library without the entry point, or one whose registration throws a non-standard
    // value, gives the invalid-call number.
    const std::vector<Case> cases = {
        {tmp.file("missing.so"), QJ_Language::kErrFileNotFound, "No such file"},
        {tmp.file("text.so"), QJ_Language::kErrFileNotFound, "Cannot load the add-in library"},
        // Opening a pipe would wait for a writer.
        {tmp.file("pipe.so"), QJ_Language::kErrFileNotFound, "a pipe"},
        // A real library without the entry point.
        {QJ_LANGUAGE_LIBRARY, QJ_Language::kErrInvalidCall, "is not an add-in library"},
        {THROWING_ADDIN_LIBRARY, QJ_Language::kErrInvalidCall, "failed with an error of unknown type"},
    };
    AddInRegistry registry(registry_file);
    NoServices services;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A path that registers instead of throwing fails the case. An exception other than
        // QJ_Language::Error escapes the try and fails the test.
        try {
            register_AddIn(registry, c.path, services);
            ADD_FAILURE() << "registered";
        } catch (const QJ_Language::Error& e) {
            const std::string what = e.what();
            EXPECT_EQ(e.number(), c.number);
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            // The message names the file given, not a name the loader tried instead.
            EXPECT_NE(what.find(c.path), std::string::npos) << what;
            // The message must not contain the file name with "/lib" put in front of it, the form
            // a loader searching by library name would try.
            EXPECT_EQ(what.find("/lib" + fs::path(c.path).filename().string()), std::string::npos) << what;
        }
    }
    // None of the refusals left an entry behind.
    EXPECT_TRUE(registry.entries().empty());
}

TEST_F(HostTest, AnUnusableRegistryIsReportedAndLeftAsItIs) {
    // These bytes cannot be read as an INI file. They are kept so the file can be compared byte
    // for byte afterwards.
    const std::string garbage =
        "\x7f"
        "ELF\x01\x01\x01\n[unclosed\nno equals sign here\n";
    struct Case {
        std::string name;
        std::function<void(const std::string&)> make;
        std::string says;
    };
    // Each case turns the registry path into something that is not a usable INI file, and names
    // the phrase the report must contain.
    const std::vector<Case> cases = {
        {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a pipe"},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, "a folder"},
        {"garbage", [&](const std::string& p) { write_Text(p, garbage); }, "is not an INI file"},
        {"note", [](const std::string& p) { write_Text(p, "add-ins: see the wiki\n"); },
         "is not an INI file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = tmp.file("registry-" + c.name);
        // make builds the unusable file at this path before the window reads it.
        c.make(file);
        // Messages are cleared for each case, so the count below covers only this window.
        port.messages.clear();
        {
            HostWindow w({file, &port});
            w.model().connect_StartupAddIns();
            w.model().connect_RememberedAddIns();
            // Both connection passes read the registry, but the problem is reported once, as a
            // warning that names the file.
            ASSERT_EQ(port.messages.size(), 1u);
            EXPECT_EQ(port.messages[0].first, Icon::Exclamation);
            EXPECT_NE(port.messages[0].second.find(file), std::string::npos) << port.messages[0].second;
            EXPECT_NE(port.messages[0].second.find(c.says), std::string::npos) << port.messages[0].second;

            // A registry opened on the same file lists nothing. Registering into it fails with a
            // path-access error saying nothing was written.
            AddInRegistry registry(file);
            NoServices services;
            EXPECT_TRUE(registry.entries().empty());
            try {
                register_AddIn(registry, library, services);
                ADD_FAILURE() << "registered into it";
            } catch (const QJ_Language::Error& e) {
                EXPECT_EQ(e.number(), QJ_Language::kErrPathAccess);
                EXPECT_NE(std::string(e.what()).find("nothing was written"), std::string::npos) << e.what();
            }
        }
        // Once the window and the registry have gone out of scope, the garbage file must still
        // hold exactly its original bytes.
        if (c.name == "garbage") {
            EXPECT_EQ(read_Text(file), garbage);
        }
    }
}

TEST_F(HostTest, ProgramRegistersTheLibraryWithoutADisplay) {
    const std::string out = tmp.file("out.txt");
    // With every display variable unset, registering must still work. The program takes the
    // registry file and the library from its options and prints what it registered.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                std::string(QJVBHOST_EXE) + "' --registry '" + registry_file +
                                "' --register-addin '" + library + "' >'" + out + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << read_Text(out);
    EXPECT_NE(read_Text(out).find("Registered TKLanguagesSupport.Connect (QJ_Language AddIn)"),
              std::string::npos);
    EXPECT_TRUE(AddInRegistry(registry_file).find(kProgID));

    const std::string bad = "'" + std::string(QJVBHOST_EXE) + "' --registry '" + registry_file +
                            "' --register-addin '" + tmp.file("missing.so") + "' >'" + out + "' 2>&1";
    // A missing library must make the program exit normally with status 1 and print the error
    // after the program's name.
    const int status = std::system(bad.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_NE(read_Text(out).find("qjvbhost: Cannot load the add-in library"), std::string::npos);

    // An add-in that throws something that is no std::exception is refused, not fatal.
    const std::string throwing = "'" + std::string(QJVBHOST_EXE) + "' --registry '" + registry_file +
                                 "' --register-addin '" + THROWING_ADDIN_LIBRARY + "' >'" + out + "' 2>&1";
    // The throwing add-in must also end with exit status 1 rather than being killed by a signal,
    // and its unknown-type error must be printed.
    const int thrown = std::system(throwing.c_str());
    EXPECT_TRUE(WIFEXITED(thrown) && WEXITSTATUS(thrown) == 1) << read_Text(out);
    EXPECT_NE(read_Text(out).find("failed with an error of unknown type"), std::string::npos)
        << read_Text(out);
}
