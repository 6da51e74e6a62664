#pragma once
// A stand-in for the IDE, for the add-in's tests: the IDE's object model
// (environment, projects, components, code modules, designers, controls,
// properties, references, command bars, the Click events of an entry through
// a connection point) served over IDispatch by name from any environment of
// our model (an in-memory project, or project files). Collections answer
// Count and Item(1..Count), with no enumerator, as some IDE collections do.
// A member can be told to raise, so a test sees how the add-in takes an IDE
// call that fails in the middle of a run.
#include <windows.h>

#include <oaidl.h>

#include <string>

#include "environment/Model.h"

namespace standin {

// The IDE's environment object over `model` (which must outlive every object
// handed out). AddRef'd. One stand-in at a time: making one forgets the
// objects of the one before.
IDispatch* make_Ide(QJ_Language_AddIn::VBE& model);

// The next calls of `member` (by name, on any object) from the n-th on raise
// an IDE error (number 40000 + n, description naming the member); empty
// member: none. Counts start at 1.
void fail_Member(const std::wstring& member, int from_call);

// Every code module's CountOfLines answers `extra` lines more than the
// module holds (0: the true count), as an IDE whose answers disagree.
void skew_CountOfLines(long extra);

// How many sinks are advised on the Click events of all entries now.
int advised_Sinks();
// Clicks the entry: every advised sink's Click(entry, handled, cancel).
void click(QJ_Language_AddIn::CommandBarControl& entry);

}  // namespace standin
