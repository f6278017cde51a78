#pragma once
// Writes every editor of a QDataWidgetMapper to its model, whatever put the text
// there: typing, a paste, or an assistive tool setting it through the
// accessibility interface without focus.
//
// QDataWidgetMapper::submit() writes the editors one after another, and a model
// that stores each field at once (OnFieldChange) announces the whole row changed
// after the first one, so the mapper reloads the other editors from the model and
// their new text is gone before its turn. Here every editor's value is read first,
// then written.

class QDataWidgetMapper;

namespace zarvo::ui {

// False when the model refused one of the values (the others are still written).
bool SubmitAllEditors(QDataWidgetMapper& mapper);

// Gives the mapper a delegate whose per-editor commit (an editor losing the focus)
// writes every editor with SubmitAllEditors, so that committing one never reloads
// another's unsaved text from the model.
void CommitAllEditorsTogether(QDataWidgetMapper& mapper);

// Gives the mapper a delegate that writes an editor as usual unless its validator
// finds the text unfinished (an address "192.168.1"): that text never reaches the
// model, whether the editor loses the focus or the mapper is submitted. (The
// editors of SubmitAllEditors are kept out the same way.)
void KeepUnfinishedTextOut(QDataWidgetMapper& mapper);

} // namespace zarvo::ui
