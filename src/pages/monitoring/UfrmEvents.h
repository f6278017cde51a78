/*
 * Declares the events page, a page frame exposing its four bottom-panel buttons for other code to
 * connect.
 */
#pragma once

#include "ui/PageFrame.h"

class QPushButton;

namespace zarvo::pages {

class TfrmEvents : public ui::PageFrame {
    Q_OBJECT
public:
    explicit TfrmEvents(QWidget* parent = nullptr);

    void InitPage() override;

    QPushButton* btnPrintEvents;
    QPushButton* btnDelete;
    QPushButton* btnPauseEvents;
    QPushButton* btnGetEvents;
};

} // namespace zarvo::pages
