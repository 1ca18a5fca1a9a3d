/*
 * Implements the scripted dialog service: each request takes the front of its own queue, and an
 * empty queue or a window with the wrong name fails the running test and gives a cancelling
 * answer. Guard installs a fresh service and keeps the one it replaced, which it restores after
 * reporting leftover answers. SaveFileName shares the file queue with OpenFileName, so open and
 * save answers are used in one order.
 */
#include "tests/support/ScriptedDialogs.h"

#include <QDialog>

#include <gtest/gtest.h>

ScriptedDialogs::Guard::Guard()
{
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // The raw pointer stays valid while the installed service is owned by the dialog slot, that
    // is, until the destructor restores the previous one.
    m_dialogs = dialogs.get();
    m_previous = SetDialogService(std::move(dialogs));
}

ScriptedDialogs::Guard::~Guard()
{
    // Leftovers are checked before the restore, because the service returned by SetDialogService
    // is dropped there.
    if (!m_dialogs->m_answers.empty() || !m_dialogs->m_inputs.empty() || !m_dialogs->m_files.empty() ||
        !m_dialogs->m_dialogs.empty())
        ADD_FAILURE() << "scripted answers left unused: " << m_dialogs->m_answers.size() << " message, "
                      << m_dialogs->m_inputs.size() << " input, " << m_dialogs->m_files.size() << " file, "
                      << m_dialogs->m_dialogs.size() << " dialog";
    SetDialogService(std::move(m_previous));
}

ModalResult ScriptedDialogs::MessageBox(const MessageRequest &request)
{
    ModalResult answer;
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    } else if (m_acceptPlain && (request.buttons == mbOK || request.buttons == mbNone)) {
        answer = mbOK;
    } else {
        ADD_FAILURE() << "unexpected message box: [" << request.caption.toStdString() << "] "
                      << request.text.toStdString();
        // An OK-only box answers mbOK; any other set, such as OK plus Cancel, answers mbCancel,
        // sending the caller down its cancel path.
        answer = request.buttons == mbOK ? mbOK : mbCancel;
    }
    m_shown.push_back({request, answer});
    return answer;
}

std::optional<QString> ScriptedDialogs::InputBox(const QString &caption, const QString &prompt, const QString &)
{
    if (m_inputs.empty()) {
        ADD_FAILURE() << "unexpected input box: [" << caption.toStdString() << "] " << prompt.toStdString();
        return std::nullopt;
    }
    const Input input = m_inputs.front();
    m_inputs.pop_front();
    // A nullopt queued through AnswerInput acts like the operator pressing Cancel.
    if (input.cancelled)
        return std::nullopt;
    return input.text;
}

QString ScriptedDialogs::OpenFileName(const FileDialogRequest &request)
{
    if (m_files.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.caption.toStdString();
        // An empty name stands for a cancelled file dialog.
        return {};
    }
    auto answer = m_files.front();
    m_files.pop_front();
    return answer;
}

QString ScriptedDialogs::SaveFileName(const FileDialogRequest &request)
{
    return OpenFileName(request);
}

int ScriptedDialogs::ExecDialog(QDialog &dialog)
{
    // This is recorded before the checks, so unexpected windows also appear in DialogsShown.
    m_dialogsShown << dialog.objectName();
    if (m_dialogs.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << dialog.objectName().toStdString() << " ["
                      << dialog.windowTitle().toStdString() << "]";
        return QDialog::Rejected;
    }
    const DialogAnswer answer = m_dialogs.front();
    m_dialogs.pop_front();
    if (answer.objectName != dialog.objectName()) {
        ADD_FAILURE() << "dialog " << dialog.objectName().toStdString() << " shown where "
                      << answer.objectName.toStdString() << " was expected";
        return QDialog::Rejected;
    }
    bool closed = false;
    // The lambda holds a reference to a local, so it must be disconnected before returning.
    const auto connection = QObject::connect(&dialog, &QDialog::finished, [&closed] { closed = true; });
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    if (answer.step)
        answer.step(dialog);
    // Only a window the step left open is closed here.
    if (!closed) {
        if (answer.accept)
            dialog.accept();
        else
            dialog.reject();
    }
    QObject::disconnect(connection);
    if (!closed) {
        ADD_FAILURE() << "dialog " << dialog.objectName().toStdString() << " refused to close";
        dialog.hide();
        return QDialog::Rejected;
    }
    return dialog.result();
}
