#pragma once

#include <QString>

enum class MessageKind { Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct Message
{
    QString text;
    MessageKind kind = MessageKind::Warning;
    MessageButtons buttons = MessageButtons::Ok;
    /// Empty for the program's name.
    QString title;
};

/// Where messages and questions go: message boxes in the programs, a list in the tests. A service is in charge from
/// its construction to its destruction, after which the one before it is again. Without any, texts go to the standard
/// error stream and questions are declined.
class CMessageService
{
public:
    CMessageService();
    virtual ~CMessageService();
    Q_DISABLE_COPY_MOVE(CMessageService)

    virtual Answer Show(const Message& message) = 0;
};

Answer ShowMessage(const Message& message);

void ShowInformation(const QString& text);
void ShowWarning(const QString& text);
void ShowError(const QString& text);
bool AskYesNo(const QString& text);
bool AskOkCancel(const QString& text);
Answer AskYesNoCancel(const QString& text);
