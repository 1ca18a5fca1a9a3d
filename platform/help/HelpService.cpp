/*
 * Holds the process's one help service in a static slot; Help() fills an empty slot with the
 * do-nothing default.
 */
#include "platform/help/HelpService.h"

namespace {

class TNoHelp : public IHelpService
{
public:
    void ShowTopic(int) override {}
    void OpenAddress(const QString &) override {}
};

std::unique_ptr<IHelpService> &CurrentService()
{
    static std::unique_ptr<IHelpService> service;
    return service;
}

} // namespace

IHelpService &Help()
{
    auto &service = CurrentService();
    if (!service)
        service = std::make_unique<TNoHelp>();
    return *service;
}

std::unique_ptr<IHelpService> SetHelpService(std::unique_ptr<IHelpService> service)
{
    // Installing nullptr empties the slot, so the next Help() makes a new default.
    auto previous = std::move(CurrentService());
    CurrentService() = std::move(service);
    return previous;
}
