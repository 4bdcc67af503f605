/*
 * Each scope puts its binding in a thread-local slot and restores the previous one at its end, so
 * nested scopes must end in reverse order.
 */
#include "model/CThreadDocumentScope.h"

namespace {
thread_local CThreadDocumentScope::stBinding t_threadDocumentBinding;
}

CThreadDocumentScope::CThreadDocumentScope(const stBinding &binding) : m_previous(t_threadDocumentBinding)
{
    t_threadDocumentBinding = binding;
}

CThreadDocumentScope::~CThreadDocumentScope()
{
    t_threadDocumentBinding = m_previous;
}

CThreadDocumentScope::stBinding CThreadDocumentScope::Current()
{
    return t_threadDocumentBinding;
}
