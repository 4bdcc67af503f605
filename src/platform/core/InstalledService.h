#pragma once

#include <atomic>

// What a room asks of the program above it, as one object the program
// installs: Service derives from InstalledService<Service> and answers with
// its defaults, so that with nothing installed (a piece built alone, as tests
// build it) every question takes the default answer.
template <class Service> class InstalledService
{
  public:
    // The installed implementation, or one that gives the default answers.
    static Service &Instance()
    {
        static Service defaults;
        Service *installed = Slot().load();
        return installed ? *installed : defaults;
    }
    // Null takes the installed implementation out again.
    static void Install(Service *service) { Slot().store(service); }

  private:
    static std::atomic<Service *> &Slot()
    {
        static std::atomic<Service *> slot{nullptr};
        return slot;
    }
};
