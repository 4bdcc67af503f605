#pragma once

#include "editor/CLineMarkEditor.h"

// The line-mark editor users see: the line-mark dialog, run modally over the
// logic column.
class CLineMarkDialogEditor : public CLineMarkEditor
{
  public:
    Result Edit(QWidget *parent, QString &memo, Links &links, const Typed &typed) override;
};
