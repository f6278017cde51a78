#pragma once
// The file name an export dialog proposes: the dialog's default name with the
// client's name and the date put in, in the user's documents folder, e.g.
// ".../Έγγραφα/συμβάντα - Παπαδόπουλος Νίκος - 2026-12-17.csv".

#include <QDate>
#include <QString>

namespace zarvo {

// "Παπαδόπουλος Νίκος": last name first, as the card lists clients.
QString ClientName(const QString& lastName, const QString& firstName);

// defaultName is "name.ext"; characters a file name cannot hold become "_".
QString ProposedExportPath(const QString& defaultName, const QString& client, QDate date);

} // namespace zarvo
