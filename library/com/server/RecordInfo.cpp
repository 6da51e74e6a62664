/*
 * Implements IRecordInfo for the server's four record types. Questions about the type go to the
 * wrapped system description, while init, clear, copy, create and destroy run on this server's own
 * layouts. Clear and copy go through on_Record, which casts the raw pointer by the stored kind and
 * calls RecordConvert's clear_Com or copy_Com. Objects are reference-counted and delete themselves
 * when the count reaches zero.
 */
#include "RecordInfo.h"

#include <cstring>
#include <new>

#include "QJ_Language/Error.h"
#include "RecordConvert.h"

namespace QJ_Language::com {

namespace {

// Runs `body` on the record as its type; a failure to allocate or an array
// of another shape becomes an HRESULT.
template <typename Body>
HRESULT on_Record(RecordKind kind, void* record, Body&& body) noexcept {
    // The generic body receives the record typed by kind. Exceptions never leave: std::bad_alloc
    // becomes E_OUTOFMEMORY, and Error or anything else becomes E_INVALIDARG.
    try {
        switch (kind) {
            case RecordKind::ConfigurationFile:
                body(*static_cast<::ConfigurationFile*>(record));
                break;
            case RecordKind::indexes:
                body(*static_cast<::indexes*>(record));
                break;
            case RecordKind::Languages:
                body(*static_cast<::Languages*>(record));
                break;
            case RecordKind::Translations:
                body(*static_cast<::Translations*>(record));
                break;
        }
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_INVALIDARG;
    }
}

}  // namespace

// The reference taken here keeps the system description alive as long as this object; the
// destructor releases it.
RecordInfo::RecordInfo(IRecordInfo* system, RecordKind kind) : system_(system), kind_(kind) {
    system_->AddRef();
}

RecordInfo::~RecordInfo() {
    system_->Release();
}

// These are the layouts compiled here, not sizes asked of the system description; GetSize,
// RecordInit and RecordCreate all use them.
std::size_t RecordInfo::size() const {
    switch (kind_) {
        case RecordKind::ConfigurationFile:
            return sizeof(::ConfigurationFile);
        case RecordKind::indexes:
            return sizeof(::indexes);
        case RecordKind::Languages:
            return sizeof(::Languages);
        case RecordKind::Translations:
            return sizeof(::Translations);
    }
    return 0;
}

HRESULT RecordInfo::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IRecordInfo)) {
        *out = static_cast<IRecordInfo*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG RecordInfo::AddRef() {
    return static_cast<ULONG>(++references_);
}

ULONG RecordInfo::Release() {
    // The count returned is the one from the decrement, so nothing reads the object after it is
    // deleted.
    const long left = --references_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT RecordInfo::RecordInit(PVOID record) {
    if (!record) return E_INVALIDARG;
    // Zero bytes suffice because every field is a number, a flag, or a null pointer to a string or
    // array.
    std::memset(record, 0, size());
    return S_OK;
}

HRESULT RecordInfo::RecordClear(PVOID record) {
    if (!record) return E_INVALIDARG;
    return on_Record(kind_, record, [](auto& r) { clear_Com(r); });
}

HRESULT RecordInfo::RecordCopy(PVOID existing, PVOID copy) {
    if (!existing || !copy) return E_INVALIDARG;
    // The copy's old contents go first, as the system's copy does.
    const HRESULT hr = RecordClear(copy);
    if (FAILED(hr)) return hr;
    // decltype(&to) casts `existing` to the same record type that on_Record chose for `copy`.
    return on_Record(kind_, copy, [&](auto& to) { copy_Com(*static_cast<decltype(&to)>(existing), to); });
}

PVOID RecordInfo::RecordCreate() {
    // Allocated with CoTaskMemAlloc to pair with the CoTaskMemFree in RecordDestroy and
    // RecordCreateCopy.
    void* record = CoTaskMemAlloc(size());
    if (record) std::memset(record, 0, size());
    return record;
}

HRESULT RecordInfo::RecordCreateCopy(PVOID source, PVOID* copy) {
    if (!source || !copy) return E_INVALIDARG;
    *copy = RecordCreate();
    if (!*copy) return E_OUTOFMEMORY;
    const HRESULT hr = RecordCopy(source, *copy);
    // A failed copy leaves the new record zeroed, so freeing the block is all the cleanup needed.
    if (FAILED(hr)) {
        CoTaskMemFree(*copy);
        *copy = nullptr;
    }
    return hr;
}

HRESULT RecordInfo::RecordDestroy(PVOID record) {
    // Destroying a null record succeeds and does nothing.
    if (!record) return S_OK;
    const HRESULT hr = RecordClear(record);
    // The block is freed even when clearing failed, and that failure is still reported.
    CoTaskMemFree(record);
    return hr;
}

BOOL RecordInfo::IsMatchingType(IRecordInfo* other) {
    GUID mine{}, theirs{};
    // Compared by identifier, so another description of the same type counts as matching.
    if (!other || FAILED(GetGuid(&mine)) || FAILED(other->GetGuid(&theirs))) return FALSE;
    return IsEqualGUID(mine, theirs) ? TRUE : FALSE;
}

HRESULT RecordInfo::GetGuid(GUID* guid) {
    return system_->GetGuid(guid);
}
HRESULT RecordInfo::GetName(BSTR* name) {
    return system_->GetName(name);
}
HRESULT RecordInfo::GetSize(ULONG* out) {
    if (!out) return E_INVALIDARG;
    *out = static_cast<ULONG>(size());
    return S_OK;
}
HRESULT RecordInfo::GetTypeInfo(ITypeInfo** info) {
    return system_->GetTypeInfo(info);
}
HRESULT RecordInfo::GetField(PVOID data, LPCOLESTR name, VARIANT* field) {
    return system_->GetField(data, name, field);
}
HRESULT RecordInfo::GetFieldNoCopy(PVOID data, LPCOLESTR name, VARIANT* field, PVOID* array) {
    return system_->GetFieldNoCopy(data, name, field, array);
}
HRESULT RecordInfo::PutField(ULONG flags, PVOID data, LPCOLESTR name, VARIANT* field) {
    return system_->PutField(flags, data, name, field);
}
HRESULT RecordInfo::PutFieldNoCopy(ULONG flags, PVOID data, LPCOLESTR name, VARIANT* field) {
    return system_->PutFieldNoCopy(flags, data, name, field);
}
HRESULT RecordInfo::GetFieldNames(ULONG* count, BSTR* names) {
    return system_->GetFieldNames(count, names);
}

}  // namespace QJ_Language::com
