#include "IdeStandIn.h"

#include <ocidl.h>
#include <olectl.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "qj/WideText.h"

namespace standin {

using namespace QJ_Language_AddIn;

namespace {

// The interface a sink must answer to and the only one FindConnectionPoint accepts; Click reaches
// sinks as DISPID 1 of it.
const IID kClickEvents = {0x0002E131, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Set by fail_Member: the member name whose calls fail, and the call count from which they fail;
// an empty name fails nothing.
std::wstring g_fail_member;
int g_fail_from = 0;
// Set by skew_CountOfLines and added to every CountOfLines answer; zero leaves counts true.
long g_count_skew = 0;
// Calls per member name across all objects, so two objects' same-named members share one count,
// and so does their failure.
std::map<std::wstring, int> g_calls;

// A view over one call's arguments; it holds only the DISPPARAMS pointer, so it lives no longer
// than the Invoke that made it.
struct Args {
    DISPPARAMS* p;
    // Argument i in natural order (DISPPARAMS holds them last first).
    VARIANT& at(UINT i) const { return p->rgvarg[p->cArgs - 1 - i]; }
    UINT count() const { return p->cArgs - p->cNamedArgs * 0; }
    std::string text(UINT i) const {
        VARIANT v;
        VariantInit(&v);
        // Converts into a copy, so the caller's VARIANT is unchanged; the UTF-16 result is then
        // turned into UTF-8.
        VariantChangeType(&v, &at(i), 0, VT_BSTR);
        std::string s = qj::utf8_Of(std::wstring_view(V_BSTR(&v), SysStringLen(V_BSTR(&v))));
        VariantClear(&v);
        return s;
    }
    long number(UINT i) const {
        VARIANT v;
        VariantInit(&v);
        // Numbers and numeric text both come out as a long: a VT_BSTR holding "3" gives 3.
        VariantChangeType(&v, &at(i), 0, VT_I4);
        return V_I4(&v);
    }
};

// Each put_ helper writes into a VARIANT that Invoke has already initialised, and does nothing on
// a null out, which callers pass when they want no result.
void put_Text(VARIANT* out, std::string_view text) {
    if (!out) return;
    const std::wstring w = qj::wide_Of(text);
    V_VT(out) = VT_BSTR;
    // The new BSTR belongs to the caller's VARIANT; the length is passed so embedded nulls are
    // kept.
    V_BSTR(out) = SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
}
void put_Number(VARIANT* out, long n) {
    if (!out) return;
    V_VT(out) = VT_I4;
    V_I4(out) = n;
}
void put_Flag(VARIANT* out, bool b) {
    if (!out) return;
    V_VT(out) = VT_BOOL;
    V_BOOL(out) = b ? VARIANT_TRUE : VARIANT_FALSE;
}
void put_Object(VARIANT* out, IDispatch* object) {  // takes the reference
    if (!out) {
        // With nowhere to store it, the reference once handed out is dropped so the count stays
        // balanced.
        if (object) object->Release();
        return;
    }
    V_VT(out) = VT_DISPATCH;
    V_DISPATCH(out) = object;
}
void put_Value(VARIANT* out, const PropertyValue& value) {
    if (!out) return;
    switch (value.kind()) {
        case PropertyValue::Kind::Empty:
            V_VT(out) = VT_EMPTY;
            break;
        case PropertyValue::Kind::Text:
        // Tokens go out as text, the same as plain text.
        case PropertyValue::Kind::Token:
            put_Text(out, value.as_Text());
            break;
        case PropertyValue::Kind::Number:
            // Numbers always go out as doubles.
            V_VT(out) = VT_R8;
            V_R8(out) = value.as_Number();
            break;
        case PropertyValue::Kind::Boolean:
            // Any nonzero number is True.
            put_Flag(out, value.as_Number() != 0);
            break;
        case PropertyValue::Kind::Object:
            // Object-valued properties are not wrapped: the caller gets a VT_DISPATCH holding
            // Nothing.
            V_VT(out) = VT_DISPATCH;
            V_DISPATCH(out) = nullptr;
            break;
    }
}

using Member = std::function<void(const Args&, VARIANT* out, WORD flags)>;

class Object;
class EventSource;
// Every EventSource made since the last make_Ide, searched by advised_Sinks and click.
std::vector<EventSource*> g_sources;

// An IDE object: members by name.
class Object : public IDispatch {
public:
    Object() = default;
    virtual ~Object() = default;
    // A member's DISPID is its position plus one, so registration order fixes the IDs; of two
    // members with the same name, GetIDsOfNames finds the first.
    void member(const wchar_t* name, Member m) {
        names_.emplace_back(name);
        members_.push_back(std::move(m));
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
            *out = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        // Other interfaces are left to subclasses; EventSource adds IConnectionPointContainer
        // here.
        return query_More(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // Kept for the test's life: the IDE's objects outlive their callers.
        return --refs_ > 0 ? refs_ : 1;
    }
    // No type information is offered, so callers must bind by name through GetIDsOfNames.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
        *n = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Only the first name is looked up, so named arguments are not resolved; the match ignores
    // case, so Count and count find the same member.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (lstrcmpiW(names_[i].c_str(), names[0]) == 0) {
                ids[0] = static_cast<DISPID>(i + 1);
                ++lookups;
                return S_OK;
            }
        ids[0] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT*) override {
        // DISPIDs out of range, including DISPID_UNKNOWN and 0, are refused before any counting.
        if (id < 1 || static_cast<std::size_t>(id) > members_.size()) return DISP_E_MEMBERNOTFOUND;
        const std::wstring& name = names_[static_cast<std::size_t>(id - 1)];
        // The count rises before the failure test, so fail_Member(name, 3) lets calls 1 and 2
        // through and fails call 3 and each later one; the error number 40000 + n tells which call
        // failed.
        const int n = ++g_calls[name];
        if (!g_fail_member.empty() && name == g_fail_member && n >= g_fail_from) {
            return raise(exception, 40000 + n, L"The stand-in IDE failed " + name);
        }
        // Initialised before the member runs, so a member that writes nothing leaves VT_EMPTY.
        if (result) VariantInit(result);
        try {
            members_[static_cast<std::size_t>(id - 1)](Args{params}, result, flags);
        } catch (const std::exception& e) {
            // The model's refusal, as the IDE raises it.
            const auto* error = dynamic_cast<const QJ_Language::Error*>(&e);
            // A QJ_Language::Error keeps its own number; any other exception is reported as number
            // 5.
            return raise(exception, error ? error->number() : 5, qj::wide_Of(e.what()));
        }
        return S_OK;
    }
    // Counts successful lookups over all objects and is never reset here.
    static inline long lookups = 0;

protected:
    virtual HRESULT query_More(REFIID, void** out) {
        *out = nullptr;
        return E_NOINTERFACE;
    }

private:
    static HRESULT raise(EXCEPINFO* exception, long number, const std::wstring& text) {
        if (exception) {
            *exception = {};
            // Only the number's low 16 bits fit the scode: 40003 stays 40003, while 70000 would
            // become 4464.
            exception->scode = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, number & 0xFFFF);
            exception->bstrDescription = SysAllocString(text.c_str());
        }
        // DISP_E_EXCEPTION tells the caller to read the EXCEPINFO filled above; with no EXCEPINFO,
        // only this code remains.
        return DISP_E_EXCEPTION;
    }
    std::vector<std::wstring> names_;
    std::vector<Member> members_;
    // Starts at 1 for the creator's own reference; once adds one more for each handout.
    ULONG refs_ = 1;
};

// The objects made so far, one per model object.
std::map<const void*, Object*> g_objects;

// Returns the one wrapper for a model object, making it on the first request; the key is the
// object's address, so the same project always yields the same IDispatch pointer. Each call adds a
// reference that the receiver owns.
template <typename Make>
IDispatch* once(const void* key, Make make) {
    auto it = g_objects.find(key);
    Object* o = it != g_objects.end() ? it->second : nullptr;
    if (!o) {
        o = make();
        g_objects[key] = o;
    }
    o->AddRef();
    return o;
}

// Wraps a model collection with Count and Item; the lambdas hold the collection by reference and
// read it on each call, so later additions show through the same wrapper.
template <typename T, typename Coll, typename Wrap>
Object* collection(Coll& items, Wrap wrap) {
    auto* o = new Object;
    o->member(L"Count", [&items](const Args&, VARIANT* out, WORD) {
        put_Number(out, static_cast<long>(items.Count()));
    });
    o->member(L"Item", [&items, wrap](const Args& a, VARIANT* out, WORD) {
        VARIANT& index = a.at(0);
        if (V_VT(&index) == VT_BSTR) {
            // Text keys are used only if the collection has an Item that takes text; otherwise the
            // text falls through and is converted to a number below.
            if constexpr (requires { items.Item(std::string_view()); }) {
                put_Object(out, wrap(items.Item(a.text(0))));
                return;
            }
        }
        const long i = a.number(0);
        // IDE collections count from 1: Item(1) is at(0).
        put_Object(out, wrap(items.at(static_cast<std::size_t>(i - 1))));
    });
    return o;
}

// Name and Value are read from the model on every call, not copied when the wrapper is made.
IDispatch* wrap_Property(Property& p) {
    return once(&p, [&] {
        auto* o = new Object;
        o->member(L"Name", [&p](const Args&, VARIANT* out, WORD) { put_Text(out, p.Name()); });
        o->member(L"Value", [&p](const Args&, VARIANT* out, WORD) { put_Value(out, p.Value()); });
        o->member(L"NumIndices", [&p](const Args&, VARIANT* out, WORD) { put_Number(out, p.NumIndices()); });
        o->member(L"IndexedValue", [&p](const Args& a, VARIANT* out, WORD) {
            put_Value(out, p.IndexedValue(static_cast<int>(a.number(0))));
        });
        return o;
    });
}
IDispatch* wrap_Properties(Properties& p) {
    return once(&p, [&] { return collection<Property>(p, [](Property& x) { return wrap_Property(x); }); });
}
IDispatch* wrap_Control(VBControl& c) {
    return once(&c, [&] {
        auto* o = new Object;
        o->member(L"Properties", [&c](const Args&, VARIANT* out, WORD) {
            put_Object(out, wrap_Properties(c.Properties()));
        });
        o->member(L"ClassName", [&c](const Args&, VARIANT* out, WORD) { put_Text(out, c.ClassName()); });
        // The control it sits in; Nothing for one on the form.
        o->member(L"Container", [&c](const Args&, VARIANT* out, WORD) {
            VBControl* container = c.Container();
            // A control with no container goes out as a VT_DISPATCH holding null, not as VT_EMPTY.
            put_Object(out, container ? wrap_Control(*container) : nullptr);
        });
        return o;
    });
}
IDispatch* wrap_Designer(Designer& d) {
    return once(&d, [&] {
        auto* o = new Object;
        o->member(L"VBControls", [&d](const Args&, VARIANT* out, WORD) {
            // The controls collection is keyed by its own address, so it too is made only once per
            // designer.
            put_Object(out, once(&d.VBControls(), [&] {
                           return collection<VBControl>(d.VBControls(),
                                                        [](VBControl& c) { return wrap_Control(c); });
                       }));
        });
        return o;
    });
}
IDispatch* wrap_Code(CodeModule& m) {
    return once(&m, [&] {
        auto* o = new Object;
        o->member(L"CountOfLines",
                  [&m](const Args&, VARIANT* out, WORD) { put_Number(out, m.CountOfLines() + g_count_skew); });
        o->member(L"Lines", [&m](const Args& a, VARIANT* out, WORD) {
            // A skewed count is asked back: the lines there are.
            const long start = a.number(0), count = a.number(1);
            // With a skew, count is cut to the lines from start to the end: 10 lines, start 8,
            // count 5 gives 3 lines.
            put_Text(out, m.Lines(start, g_count_skew ? std::min(count, m.CountOfLines() - start + 1) : count));
        });
        o->member(L"ReplaceLine",
                  [&m](const Args& a, VARIANT*, WORD) { m.ReplaceLine(a.number(0), a.text(1)); });
        o->member(L"InsertLines",
                  [&m](const Args& a, VARIANT*, WORD) { m.InsertLines(a.number(0), a.text(1)); });
        o->member(L"DeleteLines",
                  [&m](const Args& a, VARIANT*, WORD) { m.DeleteLines(a.number(0), a.number(1)); });
        o->member(L"AddFromString", [&m](const Args& a, VARIANT*, WORD) { m.AddFromString(a.text(0)); });
        return o;
    });
}
IDispatch* wrap_Component(VBComponent& c) {
    return once(&c, [&] {
        auto* o = new Object;
        // A put sets the model's name; any other call returns it.
        o->member(L"Name", [&c](const Args& a, VARIANT* out, WORD flags) {
            if (flags & DISPATCH_PROPERTYPUT)
                c.set_Name(a.text(0));
            else
                put_Text(out, c.Name());
        });
        o->member(L"Type", [&c](const Args&, VARIANT* out, WORD) { put_Number(out, type_Number(c.Type())); });
        o->member(L"Properties", [&c](const Args&, VARIANT* out, WORD) {
            put_Object(out, wrap_Properties(c.Properties()));
        });
        o->member(L"CodeModule",
                  [&c](const Args&, VARIANT* out, WORD) { put_Object(out, wrap_Code(c.CodeModule())); });
        o->member(L"Designer", [&c](const Args&, VARIANT* out, WORD) {
            Designer* d = c.Designer();
            put_Object(out, d ? wrap_Designer(*d) : nullptr);
        });
        o->member(L"FileNames", [&c](const Args& a, VARIANT* out, WORD) {
            // The index arrives as a long and is narrowed to short for FileNames.
            put_Text(out, c.FileNames(static_cast<short>(a.number(0))));
        });
        return o;
    });
}
IDispatch* wrap_Reference(Reference& r) {
    return once(&r, [&] {
        auto* o = new Object;
        o->member(L"Guid", [&r](const Args&, VARIANT* out, WORD) { put_Text(out, r.Guid()); });
        o->member(L"Major", [&r](const Args&, VARIANT* out, WORD) { put_Number(out, r.Major()); });
        o->member(L"Minor", [&r](const Args&, VARIANT* out, WORD) { put_Number(out, r.Minor()); });
        o->member(L"FullPath", [&r](const Args&, VARIANT* out, WORD) { put_Text(out, r.FullPath()); });
        o->member(L"Description", [&r](const Args&, VARIANT* out, WORD) { put_Text(out, r.Description()); });
        return o;
    });
}
IDispatch* wrap_Project(VBProject& p) {
    return once(&p, [&] {
        auto* o = new Object;
        o->member(L"Name", [&p](const Args&, VARIANT* out, WORD) { put_Text(out, p.Name()); });
        o->member(L"FileName", [&p](const Args&, VARIANT* out, WORD) { put_Text(out, p.FileName()); });
        o->member(L"Saved", [&p](const Args&, VARIANT* out, WORD) { put_Flag(out, p.Saved()); });
        o->member(L"SaveAs", [&p](const Args& a, VARIANT*, WORD) { p.SaveAs(a.text(0)); });
        o->member(L"VBComponents", [&p](const Args&, VARIANT* out, WORD) {
            VBComponents& list = p.VBComponents();
            put_Object(
                out, once(&list, [&] {
                    Object* c =
                        collection<VBComponent>(list, [](VBComponent& x) { return wrap_Component(x); });
                    // Count and Item read the model on each call, so a component added here shows
                    // up through the same collection wrapper.
                    c->member(L"Add", [&list](const Args& a, VARIANT* out2, WORD) {
                        put_Object(out2, wrap_Component(list.Add(static_cast<ComponentType>(a.number(0)))));
                    });
                    return c;
                }));
        });
        o->member(L"References", [&p](const Args&, VARIANT* out, WORD) {
            References& list = p.References();
            put_Object(
                out, once(&list, [&] {
                    Object* c = collection<Reference>(list, [](Reference& x) { return wrap_Reference(x); });
                    c->member(L"AddFromGuid", [&list](const Args& a, VARIANT* out2, WORD) {
                        put_Object(out2,
                                   wrap_Reference(list.AddFromGuid(a.text(0), a.number(1), a.number(2))));
                    });
                    return c;
                }));
        });
        return o;
    });
}

// The Click events of one entry: a connection point for the command-bar
// control events.
class EventSource final : public Object, public IConnectionPointContainer, public IConnectionPoint {
public:
    // Registers itself in g_sources so tests can find it by entry; entry_object is the entry's
    // wrapper, passed to each sink as the Click's first argument.
    explicit EventSource(CommandBarControl& entry, IDispatch* entry_object)
        : entry_(entry), entry_object_(entry_object) {
        g_sources.push_back(this);
    }
    // Object, IConnectionPointContainer and IConnectionPoint each declare IUnknown; these forward
    // all three to Object's single count and lookup.
    ULONG STDMETHODCALLTYPE AddRef() override { return Object::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return Object::Release(); }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        return Object::QueryInterface(iid, out);
    }

    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** out) override {
        *out = nullptr;
        // Only the command-bar Click interface is served; any other IID has no connection.
        if (!IsEqualIID(iid, kClickEvents)) return CONNECT_E_NOCONNECTION;
        *out = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override {
        *iid = kClickEvents;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** out) override {
        *out = this;
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
        IDispatch* d = nullptr;
        // The sink must answer to the Click interface itself; the reference QueryInterface adds is
        // held until Unadvise.
        if (FAILED(sink->QueryInterface(kClickEvents, reinterpret_cast<void**>(&d))))
            return CONNECT_E_CANNOTCONNECT;
        // Cookies start at 1 and are never reused, so a cookie already unadvised finds nothing.
        sinks_[++next_] = d;
        *cookie = next_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
        auto it = sinks_.find(cookie);
        if (it == sinks_.end()) return CONNECT_E_NOCONNECTION;
        it->second->Release();
        sinks_.erase(it);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    // Sinks still advised on this entry; advised_Sinks sums these over all sources.
    int advised() const { return static_cast<int>(sinks_.size()); }
    CommandBarControl& entry() { return entry_; }
    void click() {
        // Loops over a copy, so a sink that unadvises while handling its Click does not invalidate
        // the loop.
        const auto sinks = sinks_;
        for (auto& [cookie, sink] : sinks) {
            VARIANT_BOOL handled = VARIANT_FALSE, cancel = VARIANT_FALSE;
            // DISPPARAMS holds arguments last first: rgvarg[2] is the entry, [1] handled and [0]
            // cancel, both by reference; their values are not read after the call.
            VARIANT args[3];
            V_VT(&args[0]) = VT_BOOL | VT_BYREF;
            V_BOOLREF(&args[0]) = &cancel;
            V_VT(&args[1]) = VT_BOOL | VT_BYREF;
            V_BOOLREF(&args[1]) = &handled;
            V_VT(&args[2]) = VT_DISPATCH;
            V_DISPATCH(&args[2]) = entry_object_;
            DISPPARAMS params = {args, nullptr, 3, 0};
            // Member 1 of the Click interface, called as a method with no result wanted.
            sink->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
        }
    }

protected:
    // Only the container is found by QueryInterface; the connection point itself is reached
    // through FindConnectionPoint.
    HRESULT query_More(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IConnectionPointContainer)) {
            *out = static_cast<IConnectionPointContainer*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }

private:
    CommandBarControl& entry_;
    IDispatch* entry_object_;
    std::map<DWORD, IDispatch*> sinks_;
    DWORD next_ = 0;
};

IDispatch* wrap_Entry(CommandBarControl& e) {
    return once(&e, [&] {
        auto* o = new Object;
        o->member(L"Type", [&e](const Args&, VARIANT* out, WORD) { put_Number(out, e.Type()); });
        // A put sets the model entry's caption; any other call returns it.
        o->member(L"Caption", [&e](const Args& a, VARIANT* out, WORD flags) {
            if (flags & DISPATCH_PROPERTYPUT)
                e.set_Caption(a.text(0));
            else
                put_Text(out, e.Caption());
        });
        o->member(L"Delete", [&e](const Args&, VARIANT*, WORD) { e.Delete(); });
        o->member(L"Execute", [&e](const Args&, VARIANT*, WORD) { e.Execute(); });
        return o;
    });
}
IDispatch* wrap_Bar(CommandBar& b) {
    return once(&b, [&] {
        auto* o = new Object;
        o->member(L"Name", [&b](const Args&, VARIANT* out, WORD) { put_Text(out, b.Name()); });
        o->member(L"Controls", [&b](const Args&, VARIANT* out, WORD) {
            CommandBarControls& list = b.Controls();
            put_Object(out, once(&list, [&] {
                           Object* c = collection<CommandBarControl>(
                               list, [](CommandBarControl& x) { return wrap_Entry(x); });
                           c->member(L"Add", [&list](const Args& a, VARIANT* out2, WORD) {
                               put_Object(out2, wrap_Entry(list.Add(static_cast<int>(a.number(0)))));
                           });
                           return c;
                       }));
        });
        return o;
    });
}

}  // namespace

IDispatch* make_Ide(VBE& model) {
    // One stand-in at a time: the objects of an earlier one (whose model may
    // be gone, and its address taken again) are forgotten.
    g_objects.clear();
    g_sources.clear();
    // The root is keyed by the model's address, and the caller owns the reference that once adds.
    return once(&model, [&] {
        auto* o = new Object;
        o->member(L"ActiveVBProject", [&model](const Args&, VARIANT* out, WORD) {
            VBProject* p = model.ActiveVBProject();
            put_Object(out, p ? wrap_Project(*p) : nullptr);
        });
        o->member(L"VBProjects", [&model](const Args&, VARIANT* out, WORD) {
            put_Object(out, once(&model.VBProjects(), [&] {
                           return collection<VBProject>(model.VBProjects(),
                                                        [](VBProject& p) { return wrap_Project(p); });
                       }));
        });
        o->member(L"CommandBars", [&model](const Args&, VARIANT* out, WORD) {
            put_Object(out, once(&model.CommandBars(), [&] {
                           return collection<CommandBar>(model.CommandBars(),
                                                         [](CommandBar& b) { return wrap_Bar(b); });
                       }));
        });
        o->member(L"Events", [&model](const Args&, VARIANT* out, WORD) {
            put_Object(out, once(&model.Events(), [&] {
                           auto* events = new Object;
                           events->member(L"CommandBarEvents", [&model](const Args& a, VARIANT* out2, WORD) {
                               // The argument must be a VT_DISPATCH wrapper; it is matched by
                               // pointer against the wrappers made so far, and the matching key is
                               // taken as the model entry's address.
                               IDispatch* entry_object = V_DISPATCH(&a.at(0));
                               for (auto& [key, object] : g_objects)
                                   if (object == entry_object) {
                                       auto& entry = *static_cast<CommandBarControl*>(const_cast<void*>(key));
                                       // The entry's address plus one byte gives a key distinct
                                       // from the entry wrapper's own, so each entry gets one
                                       // event source beside its wrapper.
                                       const void* source_key = reinterpret_cast<const char*>(key) + 1;
                                       put_Object(out2, once(source_key, [&] {
                                                      return new EventSource(entry, entry_object);
                                                  }));
                                       return;
                                   }
                               // A dispatch that no wrapper matches is refused as error 5, which
                               // Invoke raises as DISP_E_EXCEPTION.
                               throw QJ_Language::Error(5, "Not an entry of this IDE");
                           });
                           return events;
                       }));
        });
        return o;
    });
}

// Resets every call count, so from_call counts from now: fail_Member(L"Lines", 1) fails the next
// Lines call and each later one. An empty member turns failing off.
void fail_Member(const std::wstring& member, int from_call) {
    g_fail_member = member;
    g_fail_from = from_call;
    g_calls.clear();
}

// Stays in force until it is set back to 0; make_Ide does not reset it, nor the failure settings.
void skew_CountOfLines(long extra) {
    g_count_skew = extra;
}

// Sums over the sources made since the last make_Ide; 0 means every advised sink was unadvised, or
// none was advised.
int advised_Sinks() {
    int n = 0;
    for (EventSource* s : g_sources) n += s->advised();
    return n;
}

// Fires Click only if a source for this entry was made through CommandBarEvents; otherwise nothing
// happens.
void click(CommandBarControl& entry) {
    for (EventSource* s : g_sources)
        if (&s->entry() == &entry) s->click();
}

}  // namespace standin
