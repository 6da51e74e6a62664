#pragma once
// The server's description of one of its records. Questions about the type
// (identifier, name, size, fields) go to the system's description from the
// type library; what a record's contents live by (init, clear, copy, create,
// destroy) is done here, by this server's own layout. Arrays of records and
// VT_RECORD results carry this description, so that whoever frees or copies
// them (the caller's VariantClear, SafeArrayDestroy) frees nested records and
// arrays of records completely, whatever the platform's record functions do
// with them.
#include <windows.h>

#include <oaidl.h>

#include <atomic>

namespace QJ_Language::com {

enum class RecordKind { ConfigurationFile, indexes, Languages, Translations };

class RecordInfo final : public IRecordInfo {
public:
    // Takes a reference to `system`; starts with one reference of its own.
    RecordInfo(IRecordInfo* system, RecordKind kind);

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IRecordInfo: the record's contents, by this server's layout.
    HRESULT STDMETHODCALLTYPE RecordInit(PVOID record) override;
    HRESULT STDMETHODCALLTYPE RecordClear(PVOID record) override;
    HRESULT STDMETHODCALLTYPE RecordCopy(PVOID existing, PVOID copy) override;
    PVOID STDMETHODCALLTYPE RecordCreate() override;
    HRESULT STDMETHODCALLTYPE RecordCreateCopy(PVOID source, PVOID* copy) override;
    HRESULT STDMETHODCALLTYPE RecordDestroy(PVOID record) override;
    BOOL STDMETHODCALLTYPE IsMatchingType(IRecordInfo* other) override;

    // IRecordInfo: the type, as the type library describes it.
    HRESULT STDMETHODCALLTYPE GetGuid(GUID* guid) override;
    HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE GetSize(ULONG* size) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetField(PVOID data, LPCOLESTR name, VARIANT* field) override;
    HRESULT STDMETHODCALLTYPE GetFieldNoCopy(PVOID data, LPCOLESTR name, VARIANT* field,
                                             PVOID* array) override;
    HRESULT STDMETHODCALLTYPE PutField(ULONG flags, PVOID data, LPCOLESTR name, VARIANT* field) override;
    HRESULT STDMETHODCALLTYPE PutFieldNoCopy(ULONG flags, PVOID data, LPCOLESTR name,
                                             VARIANT* field) override;
    HRESULT STDMETHODCALLTYPE GetFieldNames(ULONG* count, BSTR* names) override;

private:
    ~RecordInfo();
    [[nodiscard]] std::size_t size() const;

    std::atomic<long> references_{1};
    IRecordInfo* system_;
    RecordKind kind_;
};

}  // namespace QJ_Language::com
