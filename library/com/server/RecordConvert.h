#pragma once
// Language database records across the COM boundary, by value: the library's
// record (UTF-8 strings, vectors) and the type library's (BSTRs, SAFEARRAYs
// of records). An empty array leaves as no array at all, as an undimensioned
// VB array is; arrays this side creates have lower bound 0.
#include "QJ_Language/Records.h"
#include "QJ_Language_h.h"
#include "RecordIdentity.h"

namespace QJ_Language::com {

// Reads a caller's record. A null array, or one without elements, is empty;
// an array of another lower bound is read in order. Throws Error
// (kErrInvalidCall, naming the field) for an array of another dimension
// count or element type, and for text with a lone surrogate. With `replaceable`,
// also refuses arrays this side could not free (locked, fixed or static),
// so that a record written back later cannot fail half-way.
QJ_Language::ConfigurationFile from_Com(const ::ConfigurationFile& in, bool replaceable);

// Fills `out`, which is overwritten without being read. Throws
// std::bad_alloc with nothing left allocated.
void to_Com(const QJ_Language::ConfigurationFile& in, const EntryDescriptions& types,
            ::ConfigurationFile& out);
void to_Com(const QJ_Language::indexes& in, ::indexes& out);

// Frees what a record holds and zeroes it. Arrays of records are emptied
// element by element first, so nested records are freed however the
// system's record description handles them.
void clear_Com(::ConfigurationFile& record);
void clear_Com(::indexes& entry);
void clear_Com(::Languages& entry);
void clear_Com(::Translations& entry);

// Deep copies into `to`, which is overwritten without being read; a copied
// array keeps its bounds and record description. Throws std::bad_alloc (or
// Error for an array of another shape) with nothing left allocated.
void copy_Com(const ::ConfigurationFile& from, ::ConfigurationFile& to);
void copy_Com(const ::indexes& from, ::indexes& to);
void copy_Com(const ::Languages& from, ::Languages& to);
void copy_Com(const ::Translations& from, ::Translations& to);

// A caller's [in, out] record becomes `in`: the new record is built first, so
// on failure the caller's record is left as it was.
void replace_Com(::ConfigurationFile& target, const QJ_Language::ConfigurationFile& in,
                 const EntryDescriptions& types);

}  // namespace QJ_Language::com
