/*
 * Forwards each TStrings operation to the view, which owns the text, so Add, Assign and IndexOf
 * from the base class work on the editor's lines.
 */
#include "TSynEditLines.h"
#include "TSynEditView.h"

int TSynEditLines::Count() const { return FView.LineCount(); }
std::string TSynEditLines::Get(int Index) const { return FView.Line(Index); }
void TSynEditLines::Put(int Index, const std::string& S) { FView.PutLine(Index, S); }
void TSynEditLines::Insert(int Index, const std::string& S) { FView.InsertLine(Index, S); }
void TSynEditLines::Delete(int Index) { FView.DeleteLine(Index); }
void TSynEditLines::Clear() { FView.ClearLines(); }
std::vector<std::string> TSynEditLines::ToVector() const { return FView.Lines(); }
