#pragma once

#include <QLoggingCategory>

// The trace of the dialogs library, "tessera.dialogs": quiet unless switched on,
// as with QT_LOGGING_RULES="tessera.dialogs.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcDialogs)
