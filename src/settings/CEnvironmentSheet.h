#pragma once

#include <functional>
#include <memory>

class CSheetPage;

// The environment-settings sheet as the features see it: each adds its pages,
// which the sheet shows in their order.
class CEnvironmentSheet
{
  public:
    using EnvironmentPageFactory = std::function<std::unique_ptr<CSheetPage>()>;

    virtual ~CEnvironmentSheet() = default;
    virtual void AddEnvironmentPage(int order, EnvironmentPageFactory factory) = 0;
};
