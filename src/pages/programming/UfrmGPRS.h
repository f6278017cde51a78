/*
 * Declares the GPRS page: a ProgrammingPage exposing its Get and Send buttons.
 */
#pragma once

#include "pages/programming/ProgrammingPage.h"

namespace zarvo::pages {

class TfrmGPRS : public ProgrammingPage {
    Q_OBJECT
public:
    explicit TfrmGPRS(QWidget* parent = nullptr);

    QPushButton* const btnGetGPRS;
    QPushButton* const btnSendGPRS;
};

} // namespace zarvo::pages
