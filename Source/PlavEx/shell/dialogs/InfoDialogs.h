#pragma once

class QWidget;

void ShowAboutBox(QWidget* parent);

/// Opens the user guide of the editor's language in a window of its own.
void ShowHelpDocument(QWidget& parent);
