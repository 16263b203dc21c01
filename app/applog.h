#pragma once

#include <QLoggingCategory>

// The trace of the app library, "tessera.app": quiet unless switched on,
// as with QT_LOGGING_RULES="tessera.app.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcApp)
