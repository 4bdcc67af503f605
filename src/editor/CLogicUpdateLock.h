#pragma once

#include <QPointer>

#include <set>

class CFunctionView;

// The scope around every change of the logic column. While any scope is open
// the change and selection notifications of every function window's logic
// column are held back, so that a change of many steps makes the edited
// window refresh its candidate controls once, when the outermost scope closes.
// Opening one first writes the lines that a render in turns still owes.
class CLogicUpdateLock
{
  public:
    explicit CLogicUpdateLock(CFunctionView *view);
    ~CLogicUpdateLock();
    CLogicUpdateLock(const CLogicUpdateLock &) = delete;
    CLogicUpdateLock &operator=(const CLogicUpdateLock &) = delete;

    static int Depth() { return s_depth; }
    // A view takes part from its initial update to its destruction; a view
    // registered while a scope is open stays held back until it closes.
    static void Register(CFunctionView *view);
    static void Unregister(CFunctionView *view);
    static const std::set<CFunctionView *> &RegisteredViews() { return s_views; }

  private:
    // A window closed inside the scope has nothing left to refresh.
    QPointer<CFunctionView> View;

    static inline int s_depth = 0;
    static inline std::set<CFunctionView *> s_views;
};
