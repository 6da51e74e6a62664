// The per-user settings store on QSettings.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "qt/QSettingsStore.h"

using namespace QJ_Language_AddIn;

// Values written by one store are read back by a fresh store over the same folder, keyed by
// application and section.
TEST(AddInSettings, QSettingsStoreKeepsValuesPerApplicationAndSection) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    {
        // The inner scope ends this store before the second one opens, so the reads below come
        // from what it left in the folder.
        QSettingsStore store(folder);
        EXPECT_EQ(store.GetSetting("QJ_Language_AddIn", "Settings", "DisplayOnConnect", "0"), "0");
        store.SaveSetting("QJ_Language_AddIn", "Settings", "DisplayOnConnect", "1");
        store.SaveSetting("Other", "Settings", "DisplayOnConnect", "x");
    }
    QSettingsStore again(folder);
    EXPECT_EQ(again.GetSetting("QJ_Language_AddIn", "Settings", "DisplayOnConnect", "0"), "1");
    // A section that was never written gives back the default passed in.
    EXPECT_EQ(again.GetSetting("QJ_Language_AddIn", "Other", "DisplayOnConnect", "d"), "d");
    EXPECT_EQ(again.GetSetting("Other", "Settings", "DisplayOnConnect"), "x");

    // Each application gets its own ini file named after it, and the section becomes an INI group.
    std::ifstream in(folder + "/QJ_Language_AddIn.ini");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[Settings]"), std::string::npos);
    EXPECT_NE(text.str().find("DisplayOnConnect=1"), std::string::npos);
}
