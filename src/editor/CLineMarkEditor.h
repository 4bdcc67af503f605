#pragma once

#include <QString>

#include <array>
#include <functional>

class QWidget;

// The line-mark dialog as the logic column sees it: a memo and three links go
// in, and come back edited on OK. A save while the dialog is open hands the
// texts it shows to `typed`, so that the file holds what the user sees. The
// line-mark dialog answers unless another editor is installed (tests install
// a fake).
class CLineMarkEditor
{
  public:
    enum class Result { Cancel, Delete, Ok };
    using Links = std::array<QString, 3>;
    using Typed = std::function<void(const QString &memo, const Links &links)>;

    virtual ~CLineMarkEditor() = default;
    virtual Result Edit(QWidget *parent, QString &memo, Links &links, const Typed &typed) = 0;

    // Null puts the line-mark dialog back.
    static void Install(CLineMarkEditor *editor);
    static CLineMarkEditor &Instance();
};
