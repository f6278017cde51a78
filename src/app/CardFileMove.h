#pragma once
// The two ways of a card file between a file and the team's server, from the
// database menu: the open file into an empty team database (after the server's
// login), and the server's card file into a new file for a laptop away from
// the network. Edits not yet saved are saved first, as for repair and compact.

class QWidget;

namespace zarvo {

class IniFile;

namespace db {
class DataModule;
}

void MoveCardFileToServer(db::DataModule& data, const IniFile& settings, QWidget* owner);
void CopyCardFileFromServer(db::DataModule& data, QWidget* owner);

} // namespace zarvo
