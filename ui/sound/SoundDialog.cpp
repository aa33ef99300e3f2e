/*
 * Fills five controls from a given SoundChoices and turns each later change of one into a fresh
 * SoundChoices for the caller. The controls themselves are the only state: every change signal
 * leads to HandOn, which reads them all again through Choices and calls the callback. The caller
 * reports a change that did not take through ShowProblem, and the message stays until the next
 * change or until the caller clears it.
 */
#include "ui/sound/SoundDialog.h"

#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/controls/ErrorBox.h"
#include "ui/controls/StatusText.h"

namespace mirelda {
namespace {

// The order of the lists' entries is the order of the choices' values.
QStringList NoiseNames() {
  return {QCoreApplication::translate("SoundDialog", "Off"), QCoreApplication::translate("SoundDialog", "Moderate"),
          QCoreApplication::translate("SoundDialog", "Strong")};
}
// Right only is entry 2, and Choices casts that 2 straight to a ChannelChoice; moving or inserting
// an entry here changes what a pick means.
QStringList ChannelNames() {
  return {QCoreApplication::translate("SoundDialog", "Both"), QCoreApplication::translate("SoundDialog", "Left only"),
          QCoreApplication::translate("SoundDialog", "Right only")};
}

// A choice's control under its caption, with what it does in a sentence
// beneath, which a screen reader also reads as the control's description.
void AddChoice(QFormLayout* form, const QString& caption, QWidget* control, const QString& explanation) {
  // The ampersand marks the shortcut letter for the label only: "&Louder" is announced as
  // "Louder".
  control->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
  control->setAccessibleDescription(explanation);
  auto* label = new QLabel(caption);
  // A label's shortcut letter moves the focus to its buddy, and addRow sets no buddy for a label
  // made by hand as it does for a plain string.
  label->setBuddy(control);
  form->addRow(label, control);
  // Indented under its choice, in the window's own text colour: a greyed
  // sentence would be hard to read.
  auto* note = new QLabel(explanation);
  note->setWordWrap(true);
  note->setContentsMargins(16, 0, 0, 6);
  // A row of one widget spans both columns, so the sentence wraps at the form's full width.
  form->addRow(note);
}

}  // namespace

SoundDialog::SoundDialog(const SoundChoices& initial, ChoicesChanged changed, QWidget* parent)
    : QDialog(parent), changed_(std::move(changed)) {
  setWindowTitle(tr("Sound"));
  setAccessibleName(tr("Sound"));
  setModal(false);

  Louder = new QSpinBox;
  // The range comes before the value: a spin box starts with 0 to 99 and pulls any value set into
  // the range it has at that moment.
  Louder->setRange(0, SoundChoices::kMostLouderDb);
  Louder->setSuffix(tr(" dB"));
  Louder->setValue(initial.louderDb);
  EvenOut = new QCheckBox(tr("On"));
  EvenOut->setChecked(initial.evenOut);
  Noise = new QComboBox;
  Noise->addItems(NoiseNames());
  // The entries must be in the list by now, as an empty list has no index to select.
  Noise->setCurrentIndex(static_cast<int>(initial.noise));
  Channels = new QComboBox;
  Channels->addItems(ChannelNames());
  Channels->setCurrentIndex(static_cast<int>(initial.channels));
  StepBack = new QSpinBox;
  StepBack->setRange(0, SoundChoices::kMostStepBackSeconds);
  StepBack->setSuffix(tr(" s"));
  StepBack->setValue(initial.stepBackSeconds);

  auto* form = new QFormLayout;
  AddChoice(form, tr("&Louder"), Louder,
            tr("Raises a quiet recording; a limiter keeps the loud parts from distorting."));
  AddChoice(form, tr("&Even out loud and quiet voices"), EvenOut,
            tr("Brings a quiet speaker and a loud one close to the same level."));
  AddChoice(form, tr("Reduce background &noise"), Noise,
            tr("Lowers steady noise such as a fan, hum or traffic; Strong removes more but may colour "
                           "the voice."));
  AddChoice(form, tr("&Channels"), Channels,
            tr("Plays one channel of a stereo recording on both ears, such as one side of a phone call."));
  AddChoice(form, tr("&Step back when Play starts again"), StepBack,
            tr("After you stop, Play resumes this many seconds earlier, so you hear the last words "
                           "again."));

  // Hidden until a change does not take; a screen reader hears it too.
  Problem = new QLabel;
  Problem->setAccessibleName(tr("Problem"));
  Problem->setWordWrap(true);
  // Plain text, so that a message holding angle brackets is shown as written and not read as
  // markup.
  Problem->setTextFormat(Qt::PlainText);
  Problem->hide();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  buttons->button(QDialogButtonBox::Close)->setAccessibleName(tr("Close"));
  // Close has the reject role in a button box, so its click arrives as rejected(). There is
  // nothing to undo, since the changes have been handed on already.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

  setMinimumWidth(460);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(Problem);
  layout->addWidget(buttons);

  // Connected last, so that setting the first values above calls nobody back. A spin box also
  // reports while a number is being typed, so each digit that changes the value is handed on.
  connect(Louder, &QSpinBox::valueChanged, this, &SoundDialog::HandOn);
  connect(EvenOut, &QCheckBox::toggled, this, &SoundDialog::HandOn);
  connect(Noise, &QComboBox::currentIndexChanged, this, &SoundDialog::HandOn);
  connect(Channels, &QComboBox::currentIndexChanged, this, &SoundDialog::HandOn);
  connect(StepBack, &QSpinBox::valueChanged, this, &SoundDialog::HandOn);
}

SoundChoices SoundDialog::Choices() const {
  SoundChoices choices;
  choices.louderDb = Louder->value();
  choices.evenOut = EvenOut->isChecked();
  choices.noise = static_cast<NoiseReduction>(Noise->currentIndex());
  choices.channels = static_cast<ChannelChoice>(Channels->currentIndex());
  choices.stepBackSeconds = StepBack->value();
  return choices;
}

// An empty text hides the label again, which is how HandOn clears it.
void SoundDialog::ShowProblem(const QString& text) {
  ShowStatus(*Problem, ErrorBoxText(text));
  Problem->setVisible(!text.isEmpty());
}

void SoundDialog::HandOn() {
  // A new change may well take: the last one's problem is past.
  ShowProblem({});
  // Called after the old problem is cleared: a callback that calls ShowProblem at once keeps its
  // message on screen. An empty function would throw if called, hence the test.
  if (changed_) changed_(Choices());
}

}  // namespace mirelda
