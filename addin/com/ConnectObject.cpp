/*
 * Provides the COM object the IDE creates for the add-in: a dispatch object over _Connect that
 * forwards its properties and methods to the engine's Connect, plus an inner Extensibility object
 * that answers _IDTExtensibility2 with the same identity and reference count. The IDE's
 * application IDispatch is held with a reference and wrapped as a VBE environment, and Connect
 * receives it as its VBInstance. A menu event source built from a caller's handler is owned here,
 * while the engine keeps only a raw pointer to it. Calls that can throw run inside guarded.
 * connect_Class ties the CLSID and ProgID to create_Connect for the class factory and for
 * registration.
 */
#include "com/ConnectObject.h"

#include <BstrText.h>
#include <ClassEntry.h>
#include <DispatchObject.h>
#include <qj_dialogs/WinPersonPort.h>
#include <qj_dialogs/WinSettingsStore.h>

#include <memory>

#include "QJ_Language_AddIn_h.h"
#include "engine/Connect.h"
#include "environment/IdeEnvironment.h"
#include "win32/AddInWindowWin32.h"

namespace QJ_Language_AddIn {

namespace {

using QJ_Language::com::DispatchObject;

// A function-local static, so it is created on first use and shared by every ConnectObject in the
// process.
AddInWindowFactory& window_Factory() {
    // The native window, with the config.ini beside this DLL.
    static AddInWindowFactory factory = win32_AddInWindowFactory({});
    return factory;
}

constexpr const wchar_t* kSource = kProgID;

class ConnectObject final : public DispatchObject<_Connect> {
public:
    // Members are initialised in declaration order, so settings_ and messages_ already exist when
    // connect_ receives references to them.
    ConnectObject()
        : DispatchObject(kSource),
          messages_(nullptr, "QJ_Language AddIn"),
          connect_(settings_, window_Factory(), messages_) {}

    // The extensibility interface is the inner object's pointer. AddRef counts on the outer
    // object, because that is where the inner object forwards its own count.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out && IsEqualIID(iid, __uuidof(_IDTExtensibility2))) {
            *out = static_cast<_IDTExtensibility2*>(&extensibility_);
            AddRef();
            return S_OK;
        }
        return DispatchObject::QueryInterface(iid, out);
    }

    // _Connect
    HRESULT STDMETHODCALLTYPE get_FormDisplayed(VARIANT_BOOL* value) override {
        if (!value) return E_POINTER;
        *value = connect_.FormDisplayed() ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_FormDisplayed(VARIANT_BOOL value) override {
        connect_.set_FormDisplayed(value != VARIANT_FALSE);
        return S_OK;
    }
    // Hands out the stored application with one added reference, or null before any connection.
    HRESULT STDMETHODCALLTYPE get_VBInstance(IDispatch** value) override {
        if (!value) return E_POINTER;
        *value = application_;
        if (application_) application_->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE putref_VBInstance(IDispatch* value) override {
        return guarded([&] {
            set_Application(value);
            return S_OK;
        });
    }
    // The event object is looked up only from the engine's current handler. With no handler, or no
    // object found, *value stays null and the call still succeeds.
    HRESULT STDMETHODCALLTYPE get_MenuHandler(IDispatch** value) override {
        if (!value) return E_POINTER;
        *value = nullptr;
        if (CommandBarEvents* events = connect_.MenuHandler()) {
            *value = ide_EventObject(*events);
            if (*value) (*value)->AddRef();
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE putref_MenuHandler(IDispatch* value) override {
        return guarded([&] {
            // The engine drops its pointer before the owned source is destroyed, so the engine
            // never holds a dangling source.
            if (!value) {
                connect_.set_MenuHandler(nullptr);
                own_source_.reset();
                return S_OK;
            }
            CommandBarControl* entry = connect_.MenuCommandBarControl();
            if (!entry)
                return fail(E_INVALIDARG,
                            "There is no menu entry whose clicks the event source could deliver");
            // The new source is bound to the engine's menu entry. The engine switches to it
            // (set_MenuHandler disconnects the old one first) before the previous source is
            // destroyed by the move.
            auto source = ide_CommandBarEvents(value, *entry);
            connect_.set_MenuHandler(source.get());
            own_source_ = std::move(source);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE Hide() override {
        return guarded([&] {
            connect_.Hide();
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE Show() override {
        return guarded([&] {
            connect_.Show();
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE AddToAddInCommandBar(BSTR* sCaption, IDispatch** entry) override {
        if (!sCaption || !entry) return E_POINTER;
        *entry = nullptr;
        return guarded([&] {
            std::string caption = QJ_Language::com::utf8_Of(*sCaption);
            CommandBarControl* added = connect_.AddToAddInCommandBar(caption);
            // *entry stays null when the engine added nothing, that is, when there is no
            // environment, no Add-Ins bar, or the add failed.
            if (added) *entry = object_Of(*added);
            return S_OK;
        });
    }

    // IDTExtensibility2, answered by the inner object below.
    HRESULT on_Connection(IDispatch* application, ext_ConnectMode mode) {
        // When wrapping the application throws, one message box is shown and S_OK is returned
        // without the engine's connection step running.
        return guarded([&] {
            try {
                set_Application(application);
            } catch (const std::exception& e) {
                // As the engine reports its own failures at connection: one box.
                messages_.show_Message(e.what(), "", qj_dialogs::Icon::Critical);
                return S_OK;
            }
            connect_.AddinInstance_OnConnection(*environment_, static_cast<int>(mode));
            return S_OK;
        });
    }
    HRESULT on_Disconnection(ext_DisconnectMode mode) {
        return guarded([&] {
            // The engine deletes its menu entry and drops its handler before the owned source and
            // the application are released.
            connect_.AddinInstance_OnDisconnection(static_cast<int>(mode));
            own_source_.reset();
            set_Application(nullptr);
            return S_OK;
        });
    }

private:
    // The engine lets go of the handler and the environment first, then the owned objects go, and
    // the application's reference is released last.
    ~ConnectObject() override {
        // The engine lets go of the environment before it goes.
        connect_.set_MenuHandler(nullptr);
        connect_.set_VBInstance(nullptr);
        own_source_.reset();
        environment_.reset();
        if (application_) application_->Release();
    }

    // The new environment is built before anything changes, so a throw from ide_Environment leaves
    // the old state whole. The engine is switched before the old environment and source are
    // destroyed, and AddRef comes before Release, so passing the same application again keeps it
    // alive.
    void set_Application(IDispatch* application) {
        std::unique_ptr<VBE> environment = application ? ide_Environment(application) : nullptr;
        connect_.set_VBInstance(environment.get());
        own_source_.reset();
        environment_ = std::move(environment);
        if (application) application->AddRef();
        if (application_) application_->Release();
        application_ = application;
    }

    // The IDE's object behind an entry of the model.
    static IDispatch* object_Of(CommandBarControl& entry);

    // The connection interface on the same object (IUnknown and the count
    // are the outer object's).
    class Extensibility final : public _IDTExtensibility2 {
    public:
        explicit Extensibility(ConnectObject& outer) : outer_(outer) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
            return outer_.QueryInterface(iid, out);
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return outer_.AddRef(); }
        ULONG STDMETHODCALLTYPE Release() override { return outer_.Release(); }
        // Reports one type info, the dispatch description of _IDTExtensibility2.
        HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
            if (!count) return E_POINTER;
            *count = 1;
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** out) override {
            if (!out) return E_POINTER;
            *out = nullptr;
            if (index != 0) return DISP_E_BADINDEX;
            return QJ_Language::com::dispatch_TypeInfo(__uuidof(_IDTExtensibility2), out);
        }
        HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                                DISPID* ids) override {
            ITypeInfo* info = nullptr;
            // Names are resolved against the vtable description, the form that DispGetIDsOfNames
            // and DispInvoke work from.
            HRESULT hr = QJ_Language::com::vtable_TypeInfo(__uuidof(_IDTExtensibility2), &info);
            if (FAILED(hr)) return hr;
            hr = DispGetIDsOfNames(info, names, count, ids);
            info->Release();
            return hr;
        }
        HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                         VARIANT* result, EXCEPINFO* exception, UINT* arg_error) override {
            ITypeInfo* info = nullptr;
            HRESULT hr = QJ_Language::com::vtable_TypeInfo(__uuidof(_IDTExtensibility2), &info);
            if (FAILED(hr)) return hr;
            // DispInvoke calls through this object's vtable, so a late-bound OnConnection reaches
            // the same override as an early-bound call.
            hr = DispInvoke(static_cast<_IDTExtensibility2*>(this), info, member, flags, params, result,
                            exception, arg_error);
            info->Release();
            return hr;
        }
        HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* Application, ext_ConnectMode ConnectMode,
                                               IDispatch*, SAFEARRAY**) override {
            return outer_.on_Connection(Application, ConnectMode);
        }
        HRESULT STDMETHODCALLTYPE OnDisconnection(ext_DisconnectMode RemoveMode, SAFEARRAY**) override {
            return outer_.on_Disconnection(RemoveMode);
        }
        // These three notifications need no action and always succeed.
        HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY**) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY**) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY**) override { return S_OK; }

    private:
        ConnectObject& outer_;
    };

    qj_dialogs::WinSettingsStore settings_;
    qj_dialogs::WinPersonPort messages_;
    // Holds one reference, released when the application is replaced and in the destructor.
    IDispatch* application_ = nullptr;
    std::unique_ptr<VBE> environment_;
    std::unique_ptr<CommandBarEvents> own_source_;
    // Declared after settings_ and messages_, which it references, and before extensibility_.
    Connect connect_;
    // Declared last and bound to *this; it forwards every call to the outer object.
    Extensibility extensibility_{*this};
};

}  // namespace

// ide_Object's result gets one added reference, which the caller owns.
IDispatch* ConnectObject::object_Of(CommandBarControl& entry) {
    IDispatch* object = ide_Object(entry);
    if (object) object->AddRef();
    return object;
}

// Built once on first use; it names the CLSID, the ProgID, the display name and the creation
// function.
const QJ_Language::com::ClassEntry& connect_Class() {
    static const QJ_Language::com::ClassEntry entry{&CLSID_Connect, kProgID, L"QJ_Language AddIn",
                                                    create_Connect};
    return entry;
}

HRESULT create_Connect(REFIID iid, void** out) {
    return QJ_Language::com::make_Object<ConnectObject>(iid, out);
}

}  // namespace QJ_Language_AddIn
