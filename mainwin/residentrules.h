#pragma once

#include "platform/db/filter.h"

#include <QString>
#include <QStringList>

// The rules of the resident page that need no widgets.

// The search of the resident list: the rows whose [合同号], [姓名], [护理员], [楼宇],
// [房间], [身份证号], [户籍] or [手机] contains the text, blanks around it removed.
// The text is matched literally; an empty text gives an empty filter.
db::Filter ResidentSearchFilter(const QString& text);

// The five fee buttons and the twenty record-tab buttons that follow the resident's
// state, by objectName ("SpeedButton1").
const QStringList& SwitchedResidentButtons();
// Those of them a resident in the state may use; none for a state without actions.
QStringList ButtonsEnabledInState(const QString& state, bool initialFeesPaid);
