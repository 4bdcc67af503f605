#pragma once

#include "model/CDocumentData.h"
#include "model/stFunctionRef.h"

// A unit function as a window keeps it, which may stay open a moment longer
// than the function: every look goes through the document's holder by id and
// record serial, so that a window whose function is gone finds nothing rather
// than the freed record, or a later record that took its id.
class CKeptFunction
{
  public:
    CKeptFunction() = default;
    explicit CKeptFunction(const CZupFunction *function) { *this = function; }
    CKeptFunction &operator=(const CZupFunction *function)
    {
        m_ref = function ? RefOf(*function) : stFunctionRef();
        return *this;
    }

    CZupFunction *Get() const
    {
        return m_ref.id ? Resolve(GetDocumentData().functionHolder, m_ref) : nullptr;
    }
    CZupFunction *operator->() const { return Get(); }
    CZupFunction &operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

  private:
    stFunctionRef m_ref;
};
