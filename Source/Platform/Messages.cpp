/*
 * Passes each message to the most recently constructed service that still exists. The helpers
 * below all go through ShowMessage, so its fallback answers decide what they return when there is
 * no service.
 */
#include "Platform/Messages.h"

#include <QtDebug>

#include <vector>

namespace {

// Created on first use, so that a service constructed during static initialisation already finds
// the list.
std::vector<CMessageService*>& MessageServices()
{
    static std::vector<CMessageService*> services;
    return services;
}

} // namespace

CMessageService::CMessageService()
{
    MessageServices().push_back(this);
}

CMessageService::~CMessageService()
{
    // Removed by value rather than popped, so services may end in any order.
    std::erase(MessageServices(), this);
}

Answer ShowMessage(const Message& message)
{
    if (!MessageServices().empty())
        return MessageServices().back()->Show(message);

    qWarning().noquote() << message.text;
    switch (message.buttons) {
    case MessageButtons::Ok: return Answer::Ok;
    case MessageButtons::YesNo: return Answer::No;
    // Covers both sets of buttons that include Cancel.
    default: return Answer::Cancel;
    }
}

void ShowInformation(const QString& text)
{
    ShowMessage({text, MessageKind::Information});
}

void ShowWarning(const QString& text)
{
    ShowMessage({text, MessageKind::Warning});
}

void ShowError(const QString& text)
{
    ShowMessage({text, MessageKind::Error});
}

bool AskYesNo(const QString& text)
{
    return ShowMessage({text, MessageKind::Question, MessageButtons::YesNo}) == Answer::Yes;
}

bool AskOkCancel(const QString& text)
{
    return ShowMessage({text, MessageKind::Question, MessageButtons::OkCancel}) == Answer::Ok;
}

Answer AskYesNoCancel(const QString& text)
{
    return ShowMessage({text, MessageKind::Question, MessageButtons::YesNoCancel});
}
