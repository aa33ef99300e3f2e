#include "ui/controls/BenchMarks.h"

#include <cstdio>

#include <QCoreApplication>
#include <QEvent>
#include <QTextDocument>

#include "ui/controls/Memo.h"

namespace mirelda {

namespace {

void Mark(const char* moment) {
  std::fprintf(stderr, "mirelda-mark %s\n", moment);
  std::fflush(stderr);
}

// The paint is let through first, inside the same delivery, so the mark
// comes once the text is painted, not when the paint starts.
class FirstTextPaint final : public QObject {
 public:
  explicit FirstTextPaint(Memo& memo) : QObject(&memo), memo_(memo) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || memo_.document()->isEmpty()) return false;
    watched->removeEventFilter(this);
    QCoreApplication::sendEvent(watched, event);
    Mark("text-painted");
    return true;
  }

 private:
  Memo& memo_;
};

}  // namespace

void WatchBenchMarks(Memo& memo) {
  if (!qEnvironmentVariableIsSet("MIRELDA_BENCH_MARKS")) return;
  memo.viewport()->installEventFilter(new FirstTextPaint(memo));
  QObject::connect(&memo, &Memo::Loaded, [] { Mark("text-whole"); });
}

}  // namespace mirelda
