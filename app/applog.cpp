/*
 * Defines the app's log category, which lets warnings and worse through by default.
 */
#include "applog.h"

Q_LOGGING_CATEGORY(lcApp, "tessera.app", QtWarningMsg)
