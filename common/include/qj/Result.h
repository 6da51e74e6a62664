#pragma once
// The internal code's names for the library's published result type
// (QJ_Language/Failure.h): one type, so a failure made deep in a reader
// reaches a public caller whole, with its category, file and offset.
#include "QJ_Language/Failure.h"

namespace qj {

using ErrorCategory = QJ_Language::Category;
using QJ_Language::fail;
using QJ_Language::fail_System;
using QJ_Language::Failure;
using QJ_Language::Ok;
using QJ_Language::Result;
using QJ_Language::Status;

}  // namespace qj
