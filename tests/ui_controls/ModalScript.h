#pragma once

#include <functional>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

namespace mirelda::test {

// Runs `answer` on the next modal window once it is up, so a test can drive a
// dialog that the code under test shows with exec(). A dialog still open
// after a few seconds is rejected, and so is any box it raised, so a wrong
// answer fails instead of hanging.
inline void AnswerNextModal(std::function<void(QWidget*)> answer) {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, [poll, waited = 0, answer = std::move(answer)]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr && ++waited < 250) return;
    poll->stop();
    poll->deleteLater();
    if (modal == nullptr) return;
    // Lives as long as the answered dialog.
    auto* watchdog = new QTimer(modal);
    QObject::connect(watchdog, &QTimer::timeout, [] {
      if (auto* stuck = qobject_cast<QDialog*>(QApplication::activeModalWidget())) stuck->reject();
    });
    watchdog->start(3000);
    // Last: answering may itself open a nested modal loop.
    answer(modal);
  });
  poll->start(20);
}

}  // namespace mirelda::test
