#pragma once

#include <QLoggingCategory>

// The trace of the view library, "tessera.view": quiet unless switched on,
// as with QT_LOGGING_RULES="tessera.view.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcView)
