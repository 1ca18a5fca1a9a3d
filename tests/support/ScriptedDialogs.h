#pragma once

#include "platform/ui/DialogService.h"

#include <deque>
#include <functional>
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
    // Queue the answer of the next window run through ExecDialog. The window, whose object name
    // must be objectName, is shown (offscreen in tests) and handed to the step, which fills its
    // controls (found by object name) and may close it itself, for example by clicking its OK
    // button. A window the step leaves open is then accepted (accept = true) or rejected, as its
    // buttons would do; one that still stays open (it refused to close) fails the test.
    using DialogStep = std::function<void(QDialog &)>;
    void AnswerDialog(QString objectName, DialogStep step = {}, bool accept = true)
    {
        m_dialogs.push_back({std::move(objectName), std::move(step), accept});
    }
    // Object names of the windows run through ExecDialog, in order.
    const QStringList &DialogsShown() const { return m_dialogsShown; }

    const std::vector<Shown> &Messages() const { return m_shown; }
    void Clear() { m_shown.clear(); }

    ModalResult MessageBox(const MessageRequest &request) override;
    std::optional<QString> InputBox(const QString &caption, const QString &prompt,
                                    const QString &defaultValue) override;
    QString OpenFileName(const FileDialogRequest &request) override;
    QString SaveFileName(const FileDialogRequest &request) override;
    int ExecDialog(QDialog &dialog) override;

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
    struct DialogAnswer
    {
        QString objectName;
        DialogStep step;
        bool accept;
    };
    std::deque<DialogAnswer> m_dialogs;
    QStringList m_dialogsShown;
    bool m_acceptPlain = false;
};
