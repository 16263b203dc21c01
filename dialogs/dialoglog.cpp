/*
 * Defines the dialogs' logging category; messages below warning level are off by default.
 */
#include "dialoglog.h"

Q_LOGGING_CATEGORY(lcDialogs, "tessera.dialogs", QtWarningMsg)
