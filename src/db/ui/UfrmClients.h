#pragma once

#include "ui/PageFrame.h"

namespace zarvo::db {

// The client card.
class TfrmClients : public ui::PageFrame {
    Q_OBJECT
public:
    explicit TfrmClients(QWidget* parent = nullptr);

    void InitPage() override;
};

} // namespace zarvo::db
