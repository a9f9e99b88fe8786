#pragma once

#include "Platform/Messages.h"

#include <QStringList>

#include <deque>

/// While it lives, takes the place of the message boxes: notes each text and gives the prepared answers.
class CMessageLog : public CMessageService
{
public:
    Answer Show(const Message& message) override
    {
        texts.append(message.text);
        titles.append(message.title);
        if (message.buttons == MessageButtons::Ok)
            return Answer::Ok;
        if (answers.empty())
            return message.buttons == MessageButtons::YesNo ? Answer::No : Answer::Cancel;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    /// The texts shown since the last call.
    QStringList Take() { return std::exchange(texts, {}); }

    QStringList texts;
    /// Of each text, empty for the program's name.
    QStringList titles;
    /// For the questions to come, in order; the rest are declined.
    std::deque<Answer> answers;
};
