#pragma once

#include <QString>

#include <array>

class QWidget;

// The line-mark dialog as the logic column sees it: a memo and three links go
// in, and come back edited on OK. The dialog installs itself; without one the
// margin's double click and the edit item open nothing.
class CLineMarkEditor
{
  public:
    enum class Result { Cancel, Delete, Ok };
    using Links = std::array<QString, 3>;

    virtual ~CLineMarkEditor() = default;
    virtual Result Edit(QWidget *parent, QString &memo, Links &links) = 0;

    static void Install(CLineMarkEditor *editor);
    static CLineMarkEditor *Instance();
};
