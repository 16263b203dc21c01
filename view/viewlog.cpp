/*
 * Defines the logging category behind lcView, with debug and info messages disabled by default.
 */
#include "viewlog.h"

Q_LOGGING_CATEGORY(lcView, "tessera.view", QtWarningMsg)
