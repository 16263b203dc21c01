#pragma once

#include "regularfile.h"

#include <QString>

// Why a file was not opened, in the window's language, to follow a message
// that names the file; the system's own words when it said no for another reason.
QString RefusalReason(const RegularFile& file);
