#include "model/CCoreServices.h"

#include <atomic>

namespace {
std::atomic<CCoreServices *> g_services{nullptr};
}

CCoreServices *CCoreServices::Instance()
{
    return g_services.load();
}

void CCoreServices::Install(CCoreServices *services)
{
    g_services.store(services);
}
