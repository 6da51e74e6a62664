// The per-user settings store on QSettings.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include <QJ_Language/Error.h>
#include <qj_dialogs/QSettingsStore.h>

using namespace qj_dialogs;

// Values persist across store instances on the same folder and are kept apart by application and
// section. Each application gets its own INI file named after it, with the section as its group.
TEST(SettingsStore, QSettingsStoreKeepsValuesPerApplicationAndSection) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    {
        // Scoped so the first store is gone before a new one reads the same folder back.
        QSettingsStore store(folder);
        EXPECT_EQ(store.GetSetting("QJ_Language_AddIn", "Settings", "DisplayOnConnect", "0"), "0");
        store.SaveSetting("QJ_Language_AddIn", "Settings", "DisplayOnConnect", "1");
        store.SaveSetting("Other", "Settings", "DisplayOnConnect", "x");
    }
    QSettingsStore again(folder);
    EXPECT_EQ(again.GetSetting("QJ_Language_AddIn", "Settings", "DisplayOnConnect", "0"), "1");
    EXPECT_EQ(again.GetSetting("QJ_Language_AddIn", "Other", "DisplayOnConnect", "d"), "d");
    // With no default given, an existing value is still returned as it is.
    EXPECT_EQ(again.GetSetting("Other", "Settings", "DisplayOnConnect"), "x");

    std::ifstream in(folder + "/QJ_Language_AddIn.ini");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[Settings]"), std::string::npos);
    EXPECT_NE(text.str().find("DisplayOnConnect=1"), std::string::npos);
}

TEST(SettingsStore, ASettingThatCannotBeWrittenRaises) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The store's folder is a file, so no settings file can be made in it.
    const std::string blocker = dir.filePath("blocker").toStdString();
    // The temporary stream writes the file and closes it at once, so the path names a plain file.
    std::ofstream(blocker) << "x";
    QSettingsStore store(blocker);
    // A write that cannot be made raises QJ_Language::Error rather than being lost without a word.
    EXPECT_THROW(store.SaveSetting("App", "Section", "Key", "value"), QJ_Language::Error);
}

// A program's own store: an INI file per application in the user's settings
// of its organisation, apart from the runtime's store.
TEST(SettingsStore, AnOrganizationsStoreIsAnIniFileInTheUserSettingsFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Points user-scope INI files of this process at the temporary folder, so of_Organization
    // writes there and not in the real user settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QSettingsStore store = QSettingsStore::of_Organization("QJ_Language");
    // A missing key with no default gives "".
    EXPECT_EQ(store.GetSetting("Babelbox", "History", "1"), "");
    store.SaveSetting("Babelbox", "History", "1", "/x/a.lan");
    EXPECT_EQ(store.GetSetting("Babelbox", "History", "1"), "/x/a.lan");
    // The file lies at <user folder>/<organisation>/<application>.ini.
    EXPECT_TRUE(QFile::exists(dir.filePath("QJ_Language/Babelbox.ini")));
}
