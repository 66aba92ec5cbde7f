#pragma once
// Checked names as columns of a test's data table: a misspelt name in a row does not compile.

#include <QMetaType>

#include "output/fo_mail_logic.h"
#include "sheet/tables.h"

Q_DECLARE_METATYPE(klw::FieldId)
Q_DECLARE_METATYPE(klw::ControlId)
Q_DECLARE_METATYPE(klw::MailControlId)
