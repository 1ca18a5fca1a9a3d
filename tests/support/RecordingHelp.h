#pragma once

// A help service for tests: records the topics and addresses asked for and shows nothing.
//
//   RecordingHelp help;           // installed while it lives
//   ShowHelpTopic(204);
//   EXPECT_EQ(help.Topics(), std::vector<int>{204});

#include "platform/help/HelpService.h"

#include <QStringList>

#include <memory>
#include <vector>

class RecordingHelp
{
public:
    RecordingHelp()
    {
        auto service = std::make_unique<Service>(*this);
        m_previous = SetHelpService(std::move(service));
    }
    ~RecordingHelp() { SetHelpService(std::move(m_previous)); }
    RecordingHelp(const RecordingHelp &) = delete;
    RecordingHelp &operator=(const RecordingHelp &) = delete;

    const std::vector<int> &Topics() const { return m_topics; }
    const QStringList &Addresses() const { return m_addresses; }
    void Clear()
    {
        m_topics.clear();
        m_addresses.clear();
    }

private:
    struct Service : IHelpService
    {
        explicit Service(RecordingHelp &owner) : owner(owner) {}
        void ShowTopic(int topic) override { owner.m_topics.push_back(topic); }
        void OpenAddress(const QString &address) override { owner.m_addresses << address; }
        RecordingHelp &owner;
    };

    std::vector<int> m_topics;
    QStringList m_addresses;
    std::unique_ptr<IHelpService> m_previous;
};
