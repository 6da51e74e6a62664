#include "QJ_Language/QtFormModel.h"

#include <QAction>
#include <QCoreApplication>
#include <QMetaProperty>
#include <QVariant>
#include <functional>
#include <limits>
#include <optional>

#include "QJ_Language/Error.h"
#include "QJ_Language/Hooks.h"
#include "qj_dialogs/QtText.h"

namespace QJ_Language {

namespace {

using qj_dialogs::from_QString;
using qj_dialogs::to_QString;

// The writable declared property of that name, if the object has one.
std::optional<QMetaProperty> writable_Property(const QObject& object, const char* name) {
    const QMetaObject* meta = object.metaObject();
    const int i = meta->indexOfProperty(name);
    if (i < 0) return std::nullopt;
    QMetaProperty p = meta->property(i);
    if (!p.isWritable()) return std::nullopt;
    return p;
}

bool is_Control(const QObject* o) {
    if (!qobject_cast<const QWidget*>(o) && !qobject_cast<const QAction*>(o)) return false;
    const QString name = o->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

void collect_Controls(const QObject& parent, std::vector<std::unique_ptr<QtControlModel>>& out) {
    for (QObject* child : parent.children()) {
        if (is_Control(child)) out.push_back(std::make_unique<QtControlModel>(child));
        collect_Controls(*child, out);
    }
}

}  // namespace

QtControlModel::QtControlModel(QObject* object) : object_(object) {}

std::string QtControlModel::Name() const {
    if (!object_) throw Error(kErrObjectRequired, "The control no longer exists");
    return from_QString(object_->objectName());
}

std::optional<long> QtControlModel::Index() const {
    if (!object_) return std::nullopt;
    const QVariant v = object_->property("Index");
    if (!v.isValid()) return std::nullopt;
    bool ok = false;
    const long long index = v.toLongLong(&ok);
    if (!ok || index < 0 || index > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<long>(index);
}

bool QtControlModel::set_Property(std::string_view PropertyName, const std::string& value) {
    if (!object_) return false;
    QObject& o = *object_;
    const QVariant text(to_QString(value));
    auto write_First = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (const auto p = writable_Property(o, name)) return p->write(&o, text);
        return false;
    };
    if (PropertyName == "Caption") return write_First({"text", "title"});
    if (PropertyName == "ToolTipText") return write_First({"toolTip"});
    if (PropertyName == "Text") return write_First({"text", "plainText"});

    const QByteArray name(PropertyName.data(), static_cast<qsizetype>(PropertyName.size()));
    if (const auto p = writable_Property(o, name.constData())) return p->write(&o, text);
    // A dynamic property the application gave the control (Tag, say) may be
    // replaced; setProperty would otherwise invent one for any name.
    if (o.dynamicPropertyNames().contains(name)) {
        o.setProperty(name.constData(), text);
        return true;
    }
    return false;
}

QtFormModel::QtFormModel(QWidget& form) : form_(&form) {}

QWidget& QtFormModel::form() const {
    if (!form_) throw Error(kErrObjectRequired, "The form no longer exists");
    return *form_;
}

std::string QtFormModel::Name() const {
    return from_QString(form().objectName());
}
std::string QtFormModel::Caption() const {
    return from_QString(form().windowTitle());
}
void QtFormModel::set_Caption(const std::string& value) {
    form().setWindowTitle(to_QString(value));
}
std::string QtFormModel::Tag() const {
    return from_QString(form().property("Tag").toString());
}
void QtFormModel::set_Tag(const std::string& value) {
    form().setProperty("Tag", to_QString(value));
}

std::size_t QtFormModel::count_Controls() const {
    controls_.clear();
    collect_Controls(form(), controls_);
    return controls_.size();
}

ControlModel& QtFormModel::get_Control(std::size_t position) {
    if (controls_.empty()) static_cast<void>(count_Controls());
    if (position >= controls_.size()) throw Error(kErrSubscript, "Subscript out of range");
    return *controls_[position];
}

void install_QtYieldHandler() {
    set_YieldHandler([] { QCoreApplication::processEvents(); });
}

}  // namespace QJ_Language
