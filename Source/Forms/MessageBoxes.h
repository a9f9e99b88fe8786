#pragma once

#include "Platform/Messages.h"

class QWidget;

/// Shows messages and questions in message boxes, for as long as it lives.
class CMessageBoxes : public CMessageService
{
public:
    Answer Show(const Message& message) override;
};

/// The modal dialog in front, or else the active window: the owner of a dialog that was given none.
QWidget* FrontWindow();
