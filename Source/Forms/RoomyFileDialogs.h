#pragma once

#include <QObject>

/// While it lives, gives every file dialog of the program the room that its list needs: the first size of Qt's own
/// dialog cuts the dates and the places short.
class CRoomyFileDialogs : public QObject
{
public:
    explicit CRoomyFileDialogs(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
