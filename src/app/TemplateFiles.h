#pragma once
// Export of the current client's programming to a template file, and import of
// one into the current client (all of it as pending changes, or nothing).

#include <QObject>
#include <QString>

#include <functional>

namespace zarvo {

class MainWindow;

class TemplateFiles : public QObject {
    Q_OBJECT
public:
    explicit TemplateFiles(MainWindow& main);

    // The file dialogs; an empty path means the user cancelled.
    void SetFileChoosers(std::function<QString()> forExport, std::function<QString()> forImport);

    // What the export dialog proposes: the client's name and the date, in the documents folder.
    QString ProposedTemplatePath() const;

    bool Export();
    bool Import();

private:
    void Tell(const QString& text, bool error) const;
    // Asked once the file has passed every check, so a bad file gives one box only.
    bool ConfirmReplace(const QString& client, const QString& path) const;

    MainWindow& main_;
    std::function<QString()> chooseExport_;
    std::function<QString()> chooseImport_;
};

} // namespace zarvo
