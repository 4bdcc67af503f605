#include "editor/CLineMarkDialogEditor.h"

#include "model/stLogicLine.h"
#include "panes/dialogs/CLineMarkDialog.h"

CLineMarkEditor::Result CLineMarkDialogEditor::Edit(QWidget *parent, QString &memo, Links &links)
{
    stLogicLine line;
    line.Memo = memo;
    line.URL = links;
    CLineMarkDialog dialog(line, parent);
    const int result = dialog.exec();
    if (result == CLineMarkDialog::Deleted)
        return Result::Delete;
    if (result != QDialog::Accepted)
        return Result::Cancel;
    memo = dialog.Memo();
    links = dialog.Links();
    return Result::Ok;
}
