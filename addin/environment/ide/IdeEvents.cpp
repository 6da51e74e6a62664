/*
 * Connects Click handlers for one command-bar entry to the IDE's event source through a COM
 * connection point. ClickSource advises a ClickSink when the first handler connects and unadvises
 * when the last one disconnects. On each Click, the sink reads the IDE's by-reference handled and
 * cancel-default flags, runs every handler through ClickSource::clicked with them, and writes the
 * results back. The sink's raw back-pointer is cleared by detach during unadvise, so a sink the
 * IDE still holds afterwards does nothing. Connections keep only a weak pointer to the source's
 * self_, so disconnecting after the source is destroyed does nothing.
 */
#include "environment/ide/IdeEvents.h"

#include <RefCounted.h>

#include <exception>

#include "environment/Errors.h"

namespace QJ_Language_AddIn::ide {

// The object the IDE calls: IDispatch whose member 1 is Click. No type
// library and no error info: the IDE reaches the events by DISPID alone.
class ClickSink final : public QJ_Language::com::RefCounted<IDispatch> {
public:
    explicit ClickSink(ClickSource* source) : source_(source) {}
    // Called from unadvise so that later Invoke calls from an IDE still holding the sink skip the
    // handlers instead of reaching a destroyed ClickSource.
    void detach() { source_ = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        // The events IID must be answered too, because the connection point queries the sink for
        // its outgoing interface during Advise.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
            IsEqualIID(iid, kCommandBarControlEvents))
            return hand_Interface(static_cast<IDispatch*>(this), out);
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** out) override {
        if (out) *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (!names || !ids) return E_POINTER;
        HRESULT hr = S_OK;
        for (UINT i = 0; i < count; ++i) {
            // Only a lone "Click" in slot 0 maps to kClickId. Every other slot is still filled,
            // with DISPID_UNKNOWN, and the whole call then returns DISP_E_UNKNOWNNAME.
            ids[i] = i == 0 && names[0] && lstrcmpiW(names[0], L"Click") == 0 ? kClickId : DISPID_UNKNOWN;
            if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                     EXCEPINFO*, UINT*) override {
        if (member != kClickId) return DISP_E_MEMBERNOTFOUND;
        if (!params) return E_INVALIDARG;
        // Arguments come last first: cancel default, handled, the entry.
        bool handled = false, cancel = false;
        // For example, with cArgs 3, rgvarg[2] is the entry, rgvarg[1] is handled and rgvarg[0] is
        // cancel default. With fewer arguments the missing flags stay false and are never written.
        VARIANT* handled_arg = params->cArgs >= 2 ? &params->rgvarg[params->cArgs - 2] : nullptr;
        VARIANT* cancel_arg = params->cArgs >= 3 ? &params->rgvarg[params->cArgs - 3] : nullptr;
        // Only a non-null VT_BOOL by-reference argument is read; any other argument leaves the
        // flag at false.
        const auto read = [](VARIANT* v, bool& flag) {
            if (v && V_VT(v) == (VT_BOOL | VT_BYREF) && V_BOOLREF(v)) flag = *V_BOOLREF(v) != VARIANT_FALSE;
        };
        read(handled_arg, handled);
        read(cancel_arg, cancel);
        // source_ is null after detach. Exceptions are swallowed so that the flags are still
        // written back and S_OK returned.
        if (source_) {
            try {
                source_->clicked(handled, cancel);
            } catch (...) {
                // Nothing of ours crosses into the IDE.
            }
        }
        const auto write = [](VARIANT* v, bool flag) {
            if (v && V_VT(v) == (VT_BOOL | VT_BYREF) && V_BOOLREF(v))
                *V_BOOLREF(v) = flag ? VARIANT_TRUE : VARIANT_FALSE;
        };
        // The write-back carries the values left by the last handler, which is how a handler tells
        // the IDE the click was handled or its default action cancelled.
        write(handled_arg, handled);
        write(cancel_arg, cancel);
        return S_OK;
    }

private:
    // The destructor is private, so only the reference count can delete the sink.
    ~ClickSink() override = default;
    ClickSource* source_;
};

ClickSource::ClickSource(IDispatch* source, CommandBarControl& control) : source_(source), control_(control) {
    // Keeps the event source alive until the destructor, which unadvises before releasing it.
    source_->AddRef();
}

ClickSource::~ClickSource() {
    unadvise();
    source_->Release();
}

void ClickSource::advise() {
    IConnectionPointContainer* container = nullptr;
    HRESULT hr = source_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
    if (FAILED(hr) || !container)
        raise_Error(kErrObjectNotSet, "The IDE's event source for the menu entry has no events");
    // The container is released straight after this call, because point_ holds its own reference.
    hr = container->FindConnectionPoint(kCommandBarControlEvents, &point_);
    container->Release();
    if (FAILED(hr) || !point_) {
        // Clearing point_ keeps unadvise from releasing a pointer the failed call did not return.
        point_ = nullptr;
        raise_Error(kErrObjectNotSet, "The IDE's event source for the menu entry has no Click events");
    }
    // sink_ holds the reference that unadvise releases; the connection point takes its own
    // reference during Advise.
    sink_ = new ClickSink(this);
    hr = point_->Advise(sink_, &cookie_);
    if (FAILED(hr)) {
        // On a failed Advise, unadvise drops the point and the sink, leaving the source unadvised
        // so a later first connect can try again.
        unadvise();
        raise_Error(kErrObjectNotSet, "The IDE refused the menu entry's Click handler");
    }
}

// Can be called repeatedly and from the destructor. Unadvise comes before the point is released,
// and the sink is detached before its reference is dropped.
void ClickSource::unadvise() {
    if (point_) {
        if (cookie_) point_->Unadvise(cookie_);
        point_->Release();
        point_ = nullptr;
    }
    cookie_ = 0;
    if (sink_) {
        sink_->detach();
        sink_->Release();
        sink_ = nullptr;
    }
}

EventConnection ClickSource::connect_Click(ClickHandler handler) {
    // Only the first handler advises. If advise raises, the handler is not stored.
    if (handlers_.empty()) advise();
    auto it = handlers_.insert(handlers_.end(), std::move(handler));
    // The std::list iterator stays valid while other handlers are added or erased, so the
    // connection can erase exactly its own handler. Erasing the last handler unadvises.
    return EventConnection([self = std::weak_ptr<ClickSource*>(self_), it] {
        const auto alive = self.lock();
        if (!alive) return;
        ClickSource& source = **alive;
        source.handlers_.erase(it);
        if (source.handlers_.empty()) source.unadvise();
    });
}

void ClickSource::clicked(bool& handled, bool& cancel_default) {
    // A handler may disconnect itself: walk a copy.
    const std::list<ClickHandler> handlers = handlers_;
    // All handlers share handled and cancel_default, so each sees the values set by the handlers
    // before it.
    for (const ClickHandler& h : handlers) h(control_, handled, cancel_default);
}

}  // namespace QJ_Language_AddIn::ide
