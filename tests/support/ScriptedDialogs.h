#pragma once

#include "platform/ui/DialogService.h"

#include <deque>
#include <memory>
#include <vector>

// A dialog service for tests: records every dialog and answers from queues.
// A message box with no queued answer fails the running test and answers mbCancel
// (or mbOK when that is the only button). Install it with ScriptedDialogs::Install().
class ScriptedDialogs : public IDialogService
{
public:
    struct Shown
    {
        MessageRequest request;
        ModalResult answer;
    };

    // Installs a fresh scripted service for the lifetime of the returned guard.
    class Guard
    {
    public:
        Guard();
        ~Guard();
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;
        ScriptedDialogs &operator*() const { return *m_dialogs; }
        ScriptedDialogs *operator->() const { return m_dialogs; }

    private:
        ScriptedDialogs *m_dialogs;
        std::unique_ptr<IDialogService> m_previous;
    };
    static Guard Install() { return Guard(); }

    // Queue the answer of the next message box.
    void Answer(ModalResult answer) { m_answers.push_back(answer); }
    // Let plain OK-only boxes pass without a queued answer (they are still recorded).
    void AcceptPlainMessages(bool accept = true) { m_acceptPlain = accept; }
    void AnswerInput(std::optional<QString> text) { m_inputs.push_back({!text.has_value(), text.value_or(QString())}); }
    void AnswerFile(QString fileName) { m_files.push_back(std::move(fileName)); }

    const std::vector<Shown> &Messages() const { return m_shown; }
    void Clear() { m_shown.clear(); }

    ModalResult MessageBox(const MessageRequest &request) override;
    std::optional<QString> InputBox(const QString &caption, const QString &prompt,
                                    const QString &defaultValue) override;
    QString OpenFileName(const FileDialogRequest &request) override;
    QString SaveFileName(const FileDialogRequest &request) override;

private:
    std::vector<Shown> m_shown;
    std::deque<ModalResult> m_answers;
    struct Input
    {
        bool cancelled;
        QString text;
    };
    std::deque<Input> m_inputs;
    std::deque<QString> m_files;
    bool m_acceptPlain = false;
};
