/*
 * Runs the line-mark dialog on a temporary line that carries just the memo and links, and writes
 * the caller's texts back only when the dialog is accepted.
 */
#include "editor/CLineMarkDialogEditor.h"

#include "model/stLogicLine.h"
#include "panes/dialogs/CLineMarkDialog.h"
#include "ui/CPendingEditor.h"

CLineMarkEditor::Result CLineMarkDialogEditor::Edit(QWidget *parent, QString &memo, Links &links,
                                                    const Typed &typed)
{
    stLogicLine line;
    line.Memo = memo;
    line.URL = links;
    CLineMarkDialog dialog(line, parent);
    // Declared after the dialog, so it is destroyed first and its callback cannot outlive the
    // dialog it refers to.
    const CPendingEditor pending([&dialog, &typed] {
        if (typed)
            typed(dialog.TypedMemo(), dialog.TypedLinks());
    });
    const int result = dialog.exec();
    if (result == CLineMarkDialog::Deleted)
        return Result::Delete;
    if (result != QDialog::Accepted)
        return Result::Cancel;
    memo = dialog.Memo();
    links = dialog.Links();
    return Result::Ok;
}
