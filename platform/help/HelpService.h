#pragma once

#include <memory>

// The program's help is a set of pages, one per numbered topic; its web and mail links are opened
// by the desktop. Whoever needs either asks the help service; the program installs the service
// that shows the pages and opens the links at start, and until then (a test, a tool) the default
// service does nothing.

#include <QString>

class IHelpService
{
public:
    virtual ~IHelpService() = default;

    // Shows the page of the topic. Does not wait for the reader.
    virtual void ShowTopic(int topic) = 0;
    // Opens a web address ("https://...") or a new mail ("mailto:...") in the desktop's program
    // for it. Does not wait.
    virtual void OpenAddress(const QString &address) = 0;
};

// The service in use; the default one does nothing.
IHelpService &Help();
// Installs a service (nullptr: back to the default) and returns the one it replaces.
std::unique_ptr<IHelpService> SetHelpService(std::unique_ptr<IHelpService> service);
