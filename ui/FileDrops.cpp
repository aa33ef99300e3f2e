#include "ui/FileDrops.h"

#include <optional>
#include <utility>

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "ui/FileKind.h"

namespace mirelda {

namespace {

// The dragged local files, or nothing when the drag carries anything else
// (text, a web link): that stays with the control under the mouse.
std::optional<QStringList> LocalFiles(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  QStringList files;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) return std::nullopt;
    files << url.toLocalFile();
  }
  if (files.isEmpty()) return std::nullopt;
  return files;
}

// Opening reads the files, so a copy (or a link) is what happens; a move
// would tell the program they came from to delete them.
Qt::DropAction HarmlessAction(Qt::DropActions possible) {
  if (possible.testFlag(Qt::CopyAction)) return Qt::CopyAction;
  if (possible.testFlag(Qt::LinkAction)) return Qt::LinkAction;
  return Qt::IgnoreAction;
}

class FileDropFilter final : public QObject {
 public:
  FileDropFilter(QObject* parent, std::function<void(const QStringList&)> open)
      : QObject(parent), open_(std::move(open)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
      return QObject::eventFilter(watched, event);
    }
    // Enter and move events are drop events too.
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<QStringList> files = LocalFiles(drop->mimeData());
    if (!files) return false;
    const Qt::DropAction action = HarmlessAction(drop->possibleActions());
    if (action == Qt::IgnoreAction || !Opens(drop->mimeData(), *files)) {
      drop->ignore();
      return true;
    }
    drop->setDropAction(action);
    drop->accept();
    // Opened after the drop has returned, so the program the files came
    // from is not held while a sound loads or an error box waits.
    if (type == QEvent::Drop) QTimer::singleShot(0, this, [this, paths = *files] { open_(paths); });
    return true;
  }

 private:
  // Every mouse move over the window asks again; the files' content types
  // are read once per drag.
  bool Opens(const QMimeData* data, const QStringList& files) {
    if (data != judgedData_ || files != judgedFiles_) {
      judgedData_ = data;
      judgedFiles_ = files;
      judgedOpens_ = PlanFiles(files).OpensAll();
    }
    return judgedOpens_;
  }

  std::function<void(const QStringList&)> open_;
  const QMimeData* judgedData_ = nullptr;
  QStringList judgedFiles_;
  bool judgedOpens_ = false;
};

}  // namespace

void AcceptFileDrops(QWidget* window, std::function<void(const QStringList&)> open) {
  auto* filter = new FileDropFilter(window, std::move(open));
  window->setAcceptDrops(true);
  window->installEventFilter(filter);
  // Controls that take drops of their own (text fields, the text area's
  // viewport) see a drop before the window does.
  for (QWidget* control : window->findChildren<QWidget*>()) {
    if (control->acceptDrops()) control->installEventFilter(filter);
  }
}

}  // namespace mirelda
