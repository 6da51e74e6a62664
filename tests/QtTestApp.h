#pragma once
// The one QApplication of a Qt test program, offscreen. It is deleted after
// the last test, before the static objects of Qt's test library go (deleting
// it at exit crashes there); `at_End` runs then too.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <string>

namespace qt_test {

inline QApplication& test_App(const char* program, std::function<void()> at_End = {}) {
    static QApplication* instance = [&] {
        static int argc = 1;
        static std::string name = program;
        static char* argv[] = {name.data(), nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QApplication(argc, argv);
        struct End : ::testing::Environment {
            QApplication* a;
            std::function<void()> then;
            End(QApplication* application, std::function<void()> f) : a(application), then(std::move(f)) {}
            void TearDown() override {
                delete a;
                if (then) then();
            }
        };
        ::testing::AddGlobalTestEnvironment(new End(a, std::move(at_End)));
        return a;
    }();
    return *instance;
}

}  // namespace qt_test
