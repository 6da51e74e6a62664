#pragma once
// How a failure leaves the server: a failure HRESULT with a description
// through IErrorInfo, which late-bound callers see as Err.Number and
// Err.Description. No C++ exception ever crosses the boundary: every method
// body runs through guarded().
#include <windows.h>

#include <oleauto.h>

#include <new>
#include <string>

#include "QJ_Language/Error.h"

namespace QJ_Language::com {

// The HRESULT a VB component raises for error number n (FACILITY_CONTROL):
// VB and the script engines show it as that number.
HRESULT hresult_Of(long number);

// Publishes the description for the calling thread and returns hr.
HRESULT report_Failure(HRESULT hr, const std::string& description, REFIID iid, const wchar_t* source);

// Runs body (returning HRESULT); an exception becomes a reported failure.
template <typename Body>
HRESULT guarded(REFIID iid, const wchar_t* source, Body&& body) noexcept {
    try {
        return body();
    } catch (const Error& e) {
        return report_Failure(hresult_Of(e.number()), e.description(), iid, source);
    } catch (const std::bad_alloc&) {
        return report_Failure(E_OUTOFMEMORY, "Out of memory", iid, source);
    } catch (const std::exception& e) {
        return report_Failure(E_FAIL, e.what(), iid, source);
    } catch (...) {
        return report_Failure(E_UNEXPECTED, "Unexpected failure", iid, source);
    }
}

}  // namespace QJ_Language::com
