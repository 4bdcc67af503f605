#pragma once

#include "model/CCoreServices.h"

#include <QString>

#include <optional>

class CFunctionHolder;
class CZupFunction;

// The core's common calls into the user interface. Without installed services
// they do nothing and a question takes its first answer.

// An error box (error icon, OK) with the text.
void ShowErrorBox(const QString &text);
// A warning box (warning icon, OK) with the text.
void ShowWarningBox(const QString &text);
// A question with OK and Cancel; true for OK.
bool ConfirmOkCancel(const QString &text, CCoreServices::Icon icon);
void MarkDocumentModified();
// The unit function's lines were changed from outside its logic column; see
// CCoreServices::LinesChangedOutside: telling is no longer required.
void NotifyLinesChangedOutside(const CZupFunction &function);
// The active function window; nothing when none is active.
std::optional<CCoreServices::ActiveWindow> GetActiveFunctionWindow();
// Opens or activates the unit function's window.
void ShowFunctionWindow(CZupFunction *function);
// The end of every change of children lists or Fn lines: the outline and the
// index tree are rebuilt, every view refreshed and the document marked modified.
void FinishTreeChange(CFunctionHolder &holder);
