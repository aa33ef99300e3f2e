/*
 * Ties the editing commands to the text area. Each command id gets a handler that ends in a call
 * on the memo, on the search object or on the focused cycle field. Signals from the document, the
 * selection, the clipboard and the focus are gathered into one queued refresh that greys the
 * actions. The find window only sends requests: the handlers here read its fields, run the search
 * and write the outcome to its status line. Snippets are kept as raw text and expanded at the
 * moment they are typed.
 */
#include "ui/editor/EditCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QTextDocument>

#include "transcript/Snippets.h"
#include "session/RememberedChoices.h"
#include "ui/TimestampCommands.h"
#include "ui/commands/CommandSet.h"
#include "ui/controls/Memo.h"
#include "ui/controls/SpinEdit.h"
#include "ui/editor/FindWindow.h"
#include "ui/editor/SnippetsDialog.h"
#include "ui/editor/TextAreaSearch.h"

namespace mirelda {

namespace {

// Ctrl+Y is compared on its own because Qt does not count it as a Redo key on every platform.
bool IsUndoOrRedo(const QKeyEvent* event) {
  return event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
         event->keyCombination() == QKeyCombination(Qt::CTRL | Qt::Key_Y);
}

}  // namespace

// The memo, command set, timestamps and choices are held by reference and must outlive the
// handlers registered here. The cycle fields must already exist in the window, since findChildren
// sees only those present now and a field added later would get no event filter.
EditCommands::EditCommands(QWidget* window, Memo& memo, CommandSet& commands, TimestampCommands& timestamps,
                           RememberedChoices& choices)
    : QObject(window),
      window_(window),
      memo_(memo),
      commands_(commands),
      timestamps_(timestamps),
      choices_(choices),
      search_(new TextAreaSearch(memo)),
      snippets_(choices.Snippets()) {
  UndoItem = Take(CommandId::Undo, &EditCommands::Undo);
  RedoItem = Take(CommandId::Redo, &EditCommands::Redo);
  CutItem = Take(CommandId::Cut, &EditCommands::Cut);
  CopyItem = Take(CommandId::Copy, &EditCommands::Copy);
  PasteItem = Take(CommandId::Paste, &EditCommands::Paste);
  SelectAllItem = Take(CommandId::SelectAll, &EditCommands::SelectAll);
  FindItem = Take(CommandId::Find, &EditCommands::ShowFind);
  FindNextItem = Take(CommandId::FindNext, &EditCommands::FindNext);
  FindPreviousItem = Take(CommandId::FindPrevious, &EditCommands::FindPrevious);
  ReplaceItem = Take(CommandId::Replace, &EditCommands::ShowReplace);
  SnippetsItem = Take(CommandId::EditSnippets, &EditCommands::EditSnippets);
  // Relies on Snippet1 to Snippet9 being consecutive ids: Snippet3 gives index 2. The id is
  // captured by value, so each handler keeps its own.
  for (auto id = IndexOf(CommandId::Snippet1); id <= IndexOf(CommandId::Snippet9); ++id) {
    const auto snippet = static_cast<CommandId>(id);
    commands_.Handle(snippet, [this, snippet] { InsertSnippet(SnippetIndex(snippet)); });
  }
  // A cycle field's own undo would take Ctrl+Z from the transcript.
  for (TCSpinEdit* field : window_->findChildren<TCSpinEdit*>()) field->installEventFilter(this);
  ConnectUpdates();
  // Has to come after all the Take calls, as it uses the item pointers they fill in.
  UpdateItems();
}

// The command's action, as the command set made it, doing this work: its
// key works wherever the focus is in the window, a pedal may fire it too.
QAction* EditCommands::Take(CommandId id, void (EditCommands::*work)()) {
  commands_.Handle(id, [this, work] { (this->*work)(); });
  return commands_.Action(id);
}

void EditCommands::UpdateWhenShown(QMenu* menu) {
  connect(menu, &QMenu::aboutToShow, this, &EditCommands::UpdateItems);
}

// Later rather than at once: these signals also come while the window is
// taken down, when the text area may be half gone. The menu's own update
// as it opens is at once.
void EditCommands::ConnectUpdates() {
  QTextDocument* document = memo_.document();
  connect(document, &QTextDocument::undoAvailable, this, &EditCommands::ScheduleUpdate);
  connect(document, &QTextDocument::redoAvailable, this, &EditCommands::ScheduleUpdate);
  connect(&memo_, &QPlainTextEdit::selectionChanged, this, &EditCommands::ScheduleUpdate);
  connect(&memo_, &Memo::Change, this, &EditCommands::ScheduleUpdate);
  connect(qApp, &QApplication::focusChanged, this, &EditCommands::ScheduleUpdate);
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &EditCommands::ScheduleUpdate);
}

void EditCommands::ScheduleUpdate() {
  // One edit can raise several of the connected signals, say a selection change, a text change and
  // a new undo state; the first queues the update and the rest return here.
  if (updateScheduled_) return;
  updateScheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the update, so that a signal raised while it runs can queue another.
        updateScheduled_ = false;
        UpdateItems();
      },
      Qt::QueuedConnection);
}

QLineEdit* EditCommands::FocusedField() const {
  // The cast gives null when nothing has the focus or when it is another kind of widget.
  // isAncestorOf holds only within one window, so a spin field in a separate dialog does not
  // count.
  auto* field = qobject_cast<TCSpinEdit*>(QApplication::focusWidget());
  return field != nullptr && window_->isAncestorOf(field) ? field : nullptr;
}

void EditCommands::UpdateItems() {
  const QTextDocument& document = *memo_.document();
  const QLineEdit* field = FocusedField();
  const bool selection = memo_.textCursor().hasSelection();
  UndoItem->setEnabled(document.isUndoAvailable());
  RedoItem->setEnabled(document.isRedoAvailable());
  // A cycle field takes no cut and no paste.
  CutItem->setEnabled(field == nullptr && selection);
  CopyItem->setEnabled(field != nullptr ? field->hasSelectedText() : selection);
  // canPaste depends on what the clipboard holds, which is why a clipboard change also schedules
  // an update.
  PasteItem->setEnabled(field == nullptr && memo_.canPaste());
  SelectAllItem->setEnabled(field != nullptr ? !field->text().isEmpty() : !document.isEmpty());
  // Until the find window has been made there is no search text, so both items start out grey.
  const bool findable = finder_ != nullptr && !finder_->FindText().isEmpty();
  FindNextItem->setEnabled(findable);
  FindPreviousItem->setEnabled(findable);
}

bool EditCommands::eventFilter(QObject* watched, QEvent* event) {
  // Qt offers a key to the focused widget as ShortcutOverride before it tries the shortcuts, and a
  // line edit claims undo and redo there. Returning true keeps the event from the field and
  // ignoring it leaves the key unclaimed, so the window's shortcut can fire.
  if (event->type() == QEvent::ShortcutOverride && IsUndoOrRedo(static_cast<QKeyEvent*>(event))) {
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

// ---- Undo and the clipboard ----

void EditCommands::Undo() { memo_.undo(); }
void EditCommands::Redo() { memo_.redo(); }
// Checks the focus again although the item is greyed for a field: that greying is queued, so the
// action can still be enabled just after the focus moves.
void EditCommands::Cut() {
  if (FocusedField() == nullptr) memo_.cut();
}
void EditCommands::Copy() {
  if (QLineEdit* field = FocusedField()) return field->copy();
  memo_.copy();
}
void EditCommands::Paste() {
  if (FocusedField() == nullptr) memo_.paste();
}
void EditCommands::SelectAll() {
  if (QLineEdit* field = FocusedField()) return field->selectAll();
  memo_.selectAll();
}

// ---- Find and replace ----

FindWindow& EditCommands::Finder() {
  // Closing the window only hides it, as it is not set to delete on close, so the pointer stays
  // valid and the typed text and options are still there next time.
  if (finder_ != nullptr) return *finder_;
  finder_ = new FindWindow(window_);
  // The main window's keys (transport, timestamps, snippets, these items)
  // work in the find window too: the user searches while the sound plays.
  commands_.CarryKeysTo(finder_);
  // Run must call its function before returning, because the inner lambda holds the direction by
  // reference.
  connect(finder_, &FindWindow::FindRequested, this,
          [this](SearchDirection direction) { commands_.Run([&] { Find(direction); }); });
  connect(finder_, &FindWindow::ReplaceRequested, this, [this] { commands_.Run([&] { Replace(); }); });
  connect(finder_, &FindWindow::ReplaceAllRequested, this, [this] { commands_.Run([&] { ReplaceAll(); }); });
  connect(finder_, &FindWindow::FindTextChanged, this, &EditCommands::ScheduleUpdate);
  return *finder_;
}

// The selected text, when it is short and on one line, is what the user
// most likely wants to find.
void EditCommands::ShowFind() {
  const QString selected = memo_.textCursor().selectedText();
  FindWindow& finder = Finder();
  // selectedText marks a line break with the paragraph separator, not "\n". A selection of 200
  // characters is still taken; one of 201 leaves the earlier search text in place.
  if (!selected.isEmpty() && selected.size() <= 200 && !selected.contains(QChar::ParagraphSeparator)) {
    finder.FindField->setText(selected);
  }
  finder.ShowPage(FindWindow::Page::Find);
  search_->Prepare();
}

void EditCommands::ShowReplace() {
  // ShowFind fills the field, prepares the search and makes the window if needed, so finder_ can
  // be used directly below.
  ShowFind();
  finder_->ShowPage(FindWindow::Page::Replace);
}

void EditCommands::FindNext() { Find(SearchDirection::Forward); }
void EditCommands::FindPrevious() { Find(SearchDirection::Backward); }

void EditCommands::Find(SearchDirection direction) {
  FindWindow& finder = Finder();
  const QString needle = finder.FindText();
  if (needle.isEmpty()) return;
  const std::optional<TextMatch> match = search_->Find(needle, finder.Options(), direction);
  // Every outcome sets the status, and a plain hit clears it, so an earlier "not found" does not
  // linger.
  if (!match) return finder.Say(tr("\u201C%1\u201D not found").arg(needle));
  if (!match->wrapped) return finder.Say(QString());
  finder.Say(direction == SearchDirection::Forward ? tr("Passed the end; went on from the start")
                                                   : tr("Passed the start; went on from the end"));
}

void EditCommands::Replace() {
  FindWindow& finder = Finder();
  const QString needle = finder.FindText();
  if (needle.isEmpty()) return;
  // The result tells two things apart: whether this call replaced something, and whether another
  // match follows. With no next match, `replaced` decides between "no more found" and "not found".
  const TextAreaSearch::ReplaceResult result = search_->Replace(needle, finder.ReplaceText(), finder.Options());
  if (!result.next) return finder.Say(result.replaced ? tr("Replaced; no more found")
                                                      : tr("\u201C%1\u201D not found").arg(needle));
  finder.Say(result.next->wrapped ? tr("Passed the end; went on from the start") : QString());
}

void EditCommands::ReplaceAll() {
  FindWindow& finder = Finder();
  const QString needle = finder.FindText();
  if (needle.isEmpty()) return;
  const std::size_t count = search_->ReplaceAll(needle, finder.ReplaceText(), finder.Options());
  finder.Say(count == 0 ? tr("\u201C%1\u201D not found").arg(needle)
                        : tr("%1 replaced").arg(count));
}

// ---- Snippets ----

QString EditCommands::Expanded(const QString& snippet) const {
  // Time and format are read at each call, so the same snippet can give different text a moment
  // later.
  return QString::fromStdString(ExpandSnippet(snippet.toStdString(), timestamps_.CurrentTime(), timestamps_.Format()));
}

void EditCommands::InsertSnippet(std::size_t index) {
  // value() gives an empty string for an index past the end: with three snippets stored, Ctrl+5
  // asks for index 4 and types nothing.
  const QString snippet = snippets_.value(static_cast<qsizetype>(index));
  if (snippet.isEmpty()) return;
  memo_.TypeText(Expanded(snippet));
}

SnippetsDialog* EditCommands::OpenSnippetsDialog() const { return snippetsDialog_; }

// Opened rather than run: the dialog is modal, yet nothing waits on it.
void EditCommands::EditSnippets() {
  // A second request brings the open dialog forward, keeping the edits under way in it.
  if (snippetsDialog_ && snippetsDialog_->isVisible()) return snippetsDialog_->activateWindow();
  auto* dialog = new SnippetsDialog(snippets_, [this](const QString& snippet) { return Expanded(snippet); }, window_);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The dialog can still be read here: delete on close frees it later, from the event loop.
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    commands_.Run([&] {
      // The list is replaced before the signal goes out, so a listener calling Snippets() gets the
      // new one.
      snippets_ = dialog->Snippets();
      choices_.RememberSnippets(snippets_);
      emit SnippetsChanged();
    });
  });
  // Comes after accepting and cancelling alike, and clears the pointer without waiting for the
  // deletion.
  connect(dialog, &QDialog::finished, this, [this] { snippetsDialog_ = nullptr; });
  snippetsDialog_ = dialog;
  dialog->open();
}

}  // namespace mirelda
