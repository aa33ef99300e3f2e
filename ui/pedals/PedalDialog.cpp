/*
 * Shows the pedals found, a light per pedal place and a box to choose what each does. The
 * constructor builds a row per place from the choices PedalCommands holds, and a change in a box
 * goes straight back through Choose, so there is nothing to confirm on closing. If a watcher is
 * being followed by then, its signals drive the lights and the device text; a watcher followed
 * later is not connected to an open dialog.
 */
#include "ui/pedals/PedalDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pedals/PedalWatcher.h"
#include "ui/controls/StatusText.h"
#include "ui/pedals/PedalAdvice.h"
#include "ui/pedals/PedalCommands.h"

namespace mirelda {

namespace {

// Read with the same index that is cast to PedalPlace, so the order must be that of the enum.
constexpr std::array<const char*, kPedalPlaces> kPlaceNames{
    QT_TRANSLATE_NOOP("mirelda::PedalDialog", "Left pedal"), QT_TRANSLATE_NOOP("mirelda::PedalDialog", "Middle pedal"),
    QT_TRANSLATE_NOOP("mirelda::PedalDialog", "Right pedal"), QT_TRANSLATE_NOOP("mirelda::PedalDialog", "Fourth pedal")};

// The choice as the user reads it; the English name stays what is stored.
QString ShownName(PedalChoice choice) {
  // Copied into a string because translate needs a terminating zero, which a string_view does not
  // promise.
  const std::string name(PedalChoiceName(choice));
  // Must match the context each name is marked under for translation; with another one the lookup
  // finds nothing and the English text is shown.
  const char* context = choice.kind == PedalChoice::Kind::Command ? "Command" : "PedalChoice";
  return QCoreApplication::translate(context, name.c_str());
}

}  // namespace

PedalDialog::PedalDialog(PedalCommands& pedals, QWidget* parent) : QDialog(parent), pedals_(pedals) {
  setWindowTitle(tr("Foot pedal"));
  setAccessibleName(tr("Foot pedal"));
  setObjectName(QStringLiteral("PedalDialog"));

  Devices = new QLabel(this);
  Devices->setWordWrap(true);
  Devices->setAccessibleName(tr("Pedals found"));
  Devices->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* grid = new QGridLayout;
  for (std::size_t i = 0; i < kPedalPlaces; ++i) {
    const auto place = static_cast<PedalPlace>(i);
    const QString name = tr(kPlaceNames.at(i));
    auto* light = new QLabel(name, this);
    light->setAlignment(Qt::AlignCenter);
    light->setMinimumSize(110, 28);
    light->setFrameShape(QFrame::StyledPanel);
    light->setAutoFillBackground(true);
    light->setAccessibleName(name);
    Lights.at(i) = light;

    auto* choice = new QComboBox(this);
    // Items go in by the order of kPedalChoices, which makes an item's index the index of its
    // choice.
    for (const PedalChoice offered : kPedalChoices) choice->addItem(ShownName(offered));
    choice->setCurrentText(ShownName(pedals_.Choice(place)));
    choice->setAccessibleName(tr("%1 does").arg(name));
    light->setBuddy(choice);
    Choices.at(i) = choice;
    // Connected only after the box is filled and set: the first item added to an empty box becomes
    // current and signals it, which would otherwise store Back for every place. Index 6, for
    // example, is Hold to play.
    connect(choice, &QComboBox::currentIndexChanged, this, [this, place](int index) {
      // The index is -1 when no item is current, which must not reach the array.
      if (index >= 0) pedals_.Choose(place, kPedalChoices.at(static_cast<std::size_t>(index)));
    });

    grid->addWidget(light, static_cast<int>(i), 0);
    grid->addWidget(choice, static_cast<int>(i), 1);
    Light(place, false);
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setAccessibleName(tr("Close"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Devices);
  layout->addLayout(grid);
  layout->addWidget(buttons);

  if (PedalWatcher* watcher = pedals_.Watcher()) {
    // The dialog is the receiver of these connections, so they end with it.
    connect(watcher, &PedalWatcher::DevicesChanged, this, &PedalDialog::ShowDevices);
    // Lit while down on any pedal device.
    const auto follow = [this, watcher](PedalPlace place) { Light(place, watcher->IsDown(place)); };
    connect(watcher, &PedalWatcher::Pressed, this, follow);
    connect(watcher, &PedalWatcher::Released, this, follow);
    for (std::size_t i = 0; i < kPedalPlaces; ++i) {
      // A pedal already down when the dialog opens sends no new press, so its state is asked for
      // here.
      Light(static_cast<PedalPlace>(i), watcher->IsDown(static_cast<PedalPlace>(i)));
    }
  }
  ShowDevices();
}

bool PedalDialog::IsLit(PedalPlace place) const {
  // The description Light sets doubles as the record of the state, so the text here must stay the
  // same as there.
  return Lights.at(IndexOf(place))->accessibleDescription() == tr("pressed");
}

void PedalDialog::ShowDevices() {
  const PedalWatcher* watcher = pedals_.Watcher();
  // No watcher is treated as a watcher without devices.
  const std::vector<PedalDevice> devices = watcher ? watcher->Devices() : std::vector<PedalDevice>{};
  if (devices.empty()) {
    ShowStatus(*Devices, NoPedalLine());
    return;
  }
  // Looked up at each refresh, so a package installed while the dialog is open changes the advice
  // at the next device change.
  const bool ruleInstalled = QFileInfo::exists(QString::fromLatin1(kPedalRulePath));
  QStringList lines;
  for (const PedalDevice& device : devices) lines << PedalStateLine(device, ruleInstalled);
  ShowStatus(*Devices, lines.join(QLatin1Char('\n')));
}

// Lit in the colours of a selection, which every theme makes stand out.
void PedalDialog::Light(PedalPlace place, bool down) {
  QLabel* light = Lights.at(IndexOf(place));
  // Starts from the dialog's own palette each time, not the label's, so that going up restores the
  // plain colours.
  QPalette colours = palette();
  if (down) {
    colours.setColor(QPalette::Window, colours.color(QPalette::Highlight));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::HighlightedText));
  }
  light->setPalette(colours);
  light->setAccessibleDescription(down ? tr("pressed") : tr("up"));
}

}  // namespace mirelda
