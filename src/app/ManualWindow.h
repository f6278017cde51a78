#pragma once

#include <QDialog>

class QTextBrowser;

namespace zarvo {

// Where the manual is installed: Manual/index.html in the program's resource
// folder, or its English index.en.html when the program shows English and that
// file is there.
QString ManualFileIn(const QString& folder);

// The user manual in a window of the program, so it reads without a web browser.
class ManualWindow : public QDialog {
    Q_OBJECT
public:
    explicit ManualWindow(QWidget* parent = nullptr);

    // Shows `file` (an HTML page with its pictures beside it); false, with a box
    // that says where it was looked for, when there is no such file.
    bool Open(const QString& file);

    QTextBrowser* txtManual;
};

} // namespace zarvo
