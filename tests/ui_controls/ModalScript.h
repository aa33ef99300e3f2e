#pragma once

#include <functional>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace mirelda::test {

// Runs `answer` on the next modal window once it is up, so a test can drive a
// dialog that the code under test shows with exec(). A dialog still open
// after a few seconds is rejected, and so is any box it raised, so a wrong
// answer fails instead of hanging.
inline void AnswerNextModal(std::function<void(QWidget*)> answer) {
  auto* poll = new QTimer;
  auto* waited = new int(0);
  QObject::connect(poll, &QTimer::timeout, [poll, waited, answer = std::move(answer)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr && ++*waited < 250) return;
    poll->stop();
    poll->deleteLater();
    delete waited;
    if (modal == nullptr) return;
    const QPointer<QWidget> answered(modal);
    auto* watchdog = new QTimer;
    QObject::connect(watchdog, &QTimer::timeout, [watchdog, answered] {
      auto* stuck = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (answered.isNull() || !answered->isVisible() || stuck == nullptr) {
        watchdog->stop();
        watchdog->deleteLater();
        return;
      }
      stuck->reject();
    });
    watchdog->start(3000);
    // Last: answering may itself open a nested modal loop.
    answer(modal);
  });
  poll->start(20);
}

}  // namespace mirelda::test
