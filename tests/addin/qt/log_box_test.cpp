// The Logs tab's text boxes: the newest lines of a newest-first log, taken
// in piece by piece or afresh, and a note of the lines left out.
#include <QPlainTextEdit>

#include "WindowTestSupport.h"
#include "engine/logs/NewestFirstLog.h"
#include "qt/LogBox.h"

using namespace window_test;

namespace {
// What the box should read for a log of `total` entries "entry N".
std::string expected_Box(long total) {
    std::string out;
    const long shown = std::min<long>(total, static_cast<long>(LogBox::kShownLines));
    for (long i = 0; i < shown; ++i) {
        if (i) out += "\n";
        out += "entry " + std::to_string(total - i);
    }
    if (total > shown)
        out += "\n... and " + std::to_string(total - shown) +
               " older lines (the copy button copies the whole log)";
    return out;
}
}  // namespace

TEST(LogBox, ShowsTheNewestLinesWhateverTheSizeOfTheSteps) {
    app();
    const long total = static_cast<long>(LogBox::kShownLines) + 205;
    for (const long step : {1L, 7L, 600L, total}) {
        SCOPED_TRACE("step " + std::to_string(step));
        QPlainTextEdit edit;
        LogBox box(&edit);
        NewestFirstLog log;
        long count = 0;
        while (count < total) {
            for (long i = 0; i < step && count < total; ++i) log.prepend("entry " + std::to_string(++count));
            box.show(log.text(), count, false);
            ASSERT_EQ(edit.toPlainText().toStdString(), expected_Box(count)) << "after " << count;
        }
        EXPECT_EQ(box.totalLines(), static_cast<std::size_t>(total));

        // A log begun afresh (a new run) replaces what the box showed.
        log.clear();
        log.prepend("entry 1");
        box.show(log.text(), 1, false);
        EXPECT_EQ(edit.toPlainText().toStdString(), "entry 1");
        // ... also when the box missed the moment it began again and the new log is longer.
        log.clear();
        for (int i = 0; i < 3; ++i) log.prepend("other " + std::to_string(i));
        box.show(log.text(), 3, false);
        EXPECT_EQ(edit.toPlainText().toStdString(), "other 2\nother 1\nother 0");
        // ... and when the new log begins with the same entries as the old one.
        log.clear();
        for (int i = 0; i < 40; ++i) log.prepend("the same entry " + std::to_string(i));
        box.show(log.text(), 40, false);
        log.clear();
        for (int i = 0; i < 39; ++i) log.prepend("the same entry " + std::to_string(i));
        log.prepend("a new entry");
        log.prepend("another new entry");
        box.show(log.text(), 41, false);
        EXPECT_EQ(edit.toPlainText().toStdString(),
                  QString::fromStdString(std::string(log.text())).replace("\r\n", "\n").toStdString());
    }
}
