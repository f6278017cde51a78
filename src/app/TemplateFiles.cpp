#include "app/TemplateFiles.h"

#include "app/SendAll.h"
#include "app/UMain.h"
#include "base/MessageService.h"
#include "base/strings/Strings.h"
#include "db/UDatabaseModule.h"
#include "pages/programming/CardProgramming.h"
#include "pages/programming/core/Template.h"

#include <QFile>
#include <QFileDialog>
#include <QSaveFile>

namespace zarvo {

namespace {
// Far above the largest template (about 40 kB), far below what could hurt.
constexpr qint64 kMaxTemplateBytes = 1 << 20;
} // namespace

TemplateFiles::TemplateFiles(TFMain& main) : QObject(&main), main_(main) {
    chooseExport_ = [this] {
        return QFileDialog::getSaveFileName(&main_, str::TemplateCaption, str::TemplateDefaultName,
                                            str::TemplateFilter);
    };
    chooseImport_ = [this] {
        return QFileDialog::getOpenFileName(&main_, str::TemplateCaption, QString(),
                                            str::TemplateFilter);
    };
}

void TemplateFiles::SetFileChoosers(std::function<QString()> forExport,
                                    std::function<QString()> forImport) {
    chooseExport_ = std::move(forExport);
    chooseImport_ = std::move(forImport);
}

void TemplateFiles::Tell(const QString& text, bool error) const {
    BoxRequest box;
    box.caption = str::TemplateCaption;
    box.text = text;
    box.icon = error ? BoxIcon::Error : BoxIcon::Information;
    box.buttons = BoxButtons::Ok;
    box.owner = &main_;
    Messages().Show(box);
}

bool TemplateFiles::Export() {
    db::TDataModule1* data = main_.Data();
    if (!data || data->RecordCount() == 0) {
        Tell(str::TemplateNoClient, true);
        return false;
    }
    const QString path = chooseExport_();
    if (path.isEmpty()) {
        return false;
    }
    const QByteArray bytes =
        programming::WriteTemplate(programming::ReadCard(*data), str::AboutVersion);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Tell(str::TemplateWriteFailed.arg(path, file.errorString()), true);
        return false;
    }
    main_.ShowInfo(str::TemplateSaved.arg(path));
    return true;
}

bool TemplateFiles::Import() {
    db::TDataModule1* data = main_.Data();
    if (!data || data->RecordCount() == 0) {
        Tell(str::TemplateNoClient, true);
        return false;
    }
    if (data->IsReadOnly()) {
        Tell(str::TemplateReadOnly, true);
        return false;
    }
    const QString path = chooseImport_();
    if (path.isEmpty()) {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Tell(str::TemplateOpenFailed.arg(path, file.errorString()), true);
        return false;
    }
    if (file.size() > kMaxTemplateBytes) {
        Tell(str::TemplateTooLarge.arg(path), true);
        return false;
    }
    const auto read = programming::ReadTemplate(file.readAll());
    if (const auto* bad = std::get_if<programming::TemplateError>(&read)) {
        Tell(bad->message, true);
        return false;
    }
    QString error;
    if (!ApplyToCard(main_, std::get<programming::Programming>(read), programming::kAllAreas,
                     error)) {
        Tell(error, true);
        return false;
    }
    main_.ShowInfo(str::TemplateApplied);
    return true;
}

} // namespace zarvo
