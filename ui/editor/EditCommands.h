#pragma once

#include <cstddef>

#include <QObject>
#include <QPointer>
#include <QStringList>

#include "transcript/TextSearch.h"
#include "ui/commands/CommandTable.h"

class QAction;
class QLineEdit;
class QMenu;
class QWidget;

namespace mirelda {

class CommandSet;
class FindWindow;
class Memo;
class RememberedChoices;
class SnippetsDialog;
class TextAreaSearch;
class TimestampCommands;

// Which snippet a snippet command types: 0 for Snippet 1.
constexpr std::size_t SnippetIndex(CommandId id) { return IndexOf(id) - IndexOf(CommandId::Snippet1); }

// What the Edit menu's commands do: undo and the clipboard, find and
// replace, and the snippets. Its items act on the transcript, the only
// text the user edits, whatever has the focus; only the clipboard's items
// and Select all act on a cycle field that has it. An item that cannot act
// is greyed, and its key does nothing.
class EditCommands final : public QObject {
  Q_OBJECT

 public:
  EditCommands(QWidget* window, Memo& memo, CommandSet& commands, TimestampCommands& timestamps,
               RememberedChoices& choices);

  // The Edit menu greys what cannot act as it opens.
  void UpdateWhenShown(QMenu* menu);

  // Types snippet `index` (0 for Ctrl+1) at the cursor; an empty one
  // types nothing.
  void InsertSnippet(std::size_t index);
  // What the snippet would type now.
  QString Expanded(const QString& snippet) const;
  QStringList Snippets() const { return snippets_; }

  // The find window, made on first use.
  FindWindow& Finder();
  // The snippets dialog while it is open.
  SnippetsDialog* OpenSnippetsDialog() const;

  QAction* UndoItem = nullptr;
  QAction* RedoItem = nullptr;
  QAction* CutItem = nullptr;
  QAction* CopyItem = nullptr;
  QAction* PasteItem = nullptr;
  QAction* SelectAllItem = nullptr;
  QAction* FindItem = nullptr;
  QAction* FindNextItem = nullptr;
  QAction* FindPreviousItem = nullptr;
  QAction* ReplaceItem = nullptr;
  QAction* SnippetsItem = nullptr;

  // Greys what cannot act now.
  void UpdateItems();
  // The same, once the events under way are done.
  void ScheduleUpdate();

 signals:
  // The user kept new snippets.
  void SnippetsChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* Take(CommandId id, void (EditCommands::*work)());
  // The cycle field that has the focus, if one has.
  QLineEdit* FocusedField() const;
  void ConnectUpdates();

  void Undo();
  void Redo();
  void Cut();
  void Copy();
  void Paste();
  void SelectAll();
  void ShowFind();
  void ShowReplace();
  void FindNext();
  void FindPrevious();
  void Find(SearchDirection direction);
  void Replace();
  void ReplaceAll();
  void EditSnippets();

  QWidget* window_;
  Memo& memo_;
  CommandSet& commands_;
  TimestampCommands& timestamps_;
  RememberedChoices& choices_;
  TextAreaSearch* search_;
  FindWindow* finder_ = nullptr;
  QPointer<SnippetsDialog> snippetsDialog_;
  QStringList snippets_;
  bool updateScheduled_ = false;
};

}  // namespace mirelda
