#pragma once
// The Qt side of the editor's ports: modal questions in message and input
// boxes, and the last-used list in QSettings.
#include <QString>

#include "LastUsed.h"
#include "UserPort.h"

class QWidget;

namespace Babelbox {

// Message boxes, input boxes; the status text and busy sign belong to the
// window, so they do nothing here.
class QtModalPort : public UserPort {
public:
    explicit QtModalPort(QWidget* parent) : parent_(parent) {}
    bool ask_YesNo(const std::string& text, const std::string& title) override;
    std::string input_Box(const std::string& prompt, const std::string& title,
                          const std::string& default_text) override;
    void message_Box(const std::string& text, const std::string& title, Icon icon) override;
    void status_Text(const std::string&) override {}
    void set_Busy(bool) override {}

private:
    QWidget* parent_;
};

// Application "Babelbox" of organisation "QJ_Language", user scope, INI form
// (so it does not clash with the preferences file "Babelbox.ini").
class QSettingsStore : public SettingsStore {
public:
    std::string get_Setting(const std::string& section, const std::string& key) override;
    void save_Setting(const std::string& section, const std::string& key, const std::string& value) override;
};

QString to_Q(const std::string& s);
std::string from_Q(const QString& s);

}  // namespace Babelbox
