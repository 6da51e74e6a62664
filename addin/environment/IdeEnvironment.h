#pragma once
// The development environment's object model over the IDE's own objects,
// reached late bound through IDispatch by name, as the add-in is handed them
// inside the IDE (Windows only). Every call of the model becomes one call of
// the IDE object it wraps; an IDE failure becomes the model's error naming
// the object and the call, with the IDE's own number and words. Text crosses
// as UTF-16 and is converted here, once.
//
// Windows only; the implementation is in ide/.
//
// Wrappers are made once per IDE object (by identity) and kept while the
// environment lives, so references handed out stay valid as the model
// promises. A code module's lines are read in one call and kept, with this
// side's own edits applied to the copy; a scan that starts again from line 1
// reads them afresh when the IDE's line count changed meanwhile.
#include <oaidl.h>

#include <memory>

#include "environment/Model.h"

namespace QJ_Language_AddIn {

// The IDE's environment object (the Application of the connection).
// Raises QJ_Language::Error (91) for a null object.
std::unique_ptr<VBE> ide_Environment(IDispatch* application);
// The IDE's own object behind an entry this model handed out (not
// AddRef'd); nullptr for an entry of another model.
IDispatch* ide_Object(CommandBarControl& entry);
// Click events of `entry` from an IDE event source object (what Connect's
// MenuHandler property is set to), and the IDE's object behind an event
// source of this model (not AddRef'd; nullptr for another model's).
std::unique_ptr<CommandBarEvents> ide_CommandBarEvents(IDispatch* source, CommandBarControl& entry);
IDispatch* ide_EventObject(CommandBarEvents& events);

}  // namespace QJ_Language_AddIn
