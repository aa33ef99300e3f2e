// The window in German and Spanish: the translations built into the program
// are installed as main installs them, and what the user reads is checked
// in each language, along with whether every caption still fits its place.
#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTranslator>

#include "player/GstAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "tests/ui/SettingsSandbox.h"
#include "tests/ui/WindowKit.h"
#include "ui/MessageTexts.h"
#include "ui/PanelTexts.h"
#include "ui/Translations.h"
#include "ui/Unit1.h"
#include "ui/controls/ErrorBox.h"
#include "ui/commands/CommandTable.h"
#include "ui/controls/PanelStatusBar.h"
#include "ui/controls/TrackBar.h"
#include "ui/pedals/PedalCommands.h"
#include "ui/pedals/PedalDialog.h"

namespace mirelda {
namespace {

TEST(ChooseLanguageTest, TakesTheFirstTranslatedLanguageUnlessEnglishComesFirst) {
  testing::QtApp app;
  const struct {
    QStringList uiLanguages;
    QString chosen;
  } cases[] = {
      {{"de-DE"}, "de"},
      {{"de-AT", "en-US"}, "de"},
      {{"es-MX"}, "es"},
      {{"fr-FR", "es-ES", "de-DE"}, "es"},
      {{"en-GB", "de-DE"}, ""},  // English first: the texts as written
      {{"C"}, ""},
      {{"fr-FR"}, ""},
      {{}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseLanguage(c.uiLanguages), c.chosen) << c.uiLanguages.join(',').toStdString();
}

struct LanguageCase {
  const char* code;
  const char* leftPedal;               // the pedal dialog's first light
  const char* back;                    // the left pedal's default command, Back
  const char* holdToPlay;              // a choice that is no command
  QStringList menus;                   // the menu bar, left to right
  std::array<const char*, 6> buttons;  // Button1 to Button6, stopped
  QString noDevice;                    // the error box of a slider moved without a sound
  QString position;                    // the position panel
  QString exportFailure;               // a message wrapping another one
  QString cannotOpen;                  // a path holding "%2" is put in as it is
};

// Named by its code in test names and failures.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.code; }

// The translations of one language, installed for as long as it lives; the
// other tests of this program read English.
class InstalledLanguage {
 public:
  explicit InstalledLanguage(const char* code) { InstallTranslations(QString::fromLatin1(code)); }
  ~InstalledLanguage() { InstallTranslations(QString()); }
  InstalledLanguage(const InstalledLanguage&) = delete;
  InstalledLanguage& operator=(const InstalledLanguage&) = delete;
};

class TranslatedWindowTest : public ::testing::TestWithParam<LanguageCase> {
 protected:
  testing::QtApp app_;
  // Before the window is made, as main installs it.
  InstalledLanguage language_{GetParam().code};
  // A pedal chosen here is not remembered for the tests after it.
  testing::SettingsSandbox settings_;
  GstAudioPlayer player_;
  testing::FakeDialogs dialogs_;
  testing::WindowKit kit_{dialogs_};
  TForm1 form_{kit_.Parts(player_)};

  std::array<QPushButton*, 6> Buttons() const {
    return {form_.Button1, form_.Button2, form_.Button3, form_.Button4, form_.Button5, form_.Button6};
  }
};

TEST_P(TranslatedWindowTest, MenusButtonsAndMessagesReadInTheLanguage) {
  const LanguageCase& c = GetParam();
  QStringList menus;
  for (const QAction* menu : form_.menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus.join(u'|').toStdString(), c.menus.join(u'|').toStdString());
  const auto buttons = Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->text().toStdString(), c.buttons[i]);

  form_.TrackBar1->setFocus();
  QTest::keyClick(form_.TrackBar1, Qt::Key_Right);
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0].toStdString(), c.noDevice.toStdString());

  EXPECT_EQ(TranslatedPanel(QStringLiteral("Position: 12 from 95")).toStdString(), c.position.toStdString());
  EXPECT_EQ(TranslatedMessage(QStringLiteral("Export failed: Line 3: the timestamp [00:00:01] is earlier than the "
                                             "time of recording start. Nothing was exported"))
                .toStdString(),
            c.exportFailure.toStdString());
  EXPECT_EQ(ErrorBoxText(QStringLiteral("Cannot open file /tmp/100%2 sure.txt")).toStdString(),
            c.cannotOpen.toStdString());
}

// The pedal dialog offers the commands by their translated names, while a
// choice is kept by its English name, so it survives a change of language.
TEST_P(TranslatedWindowTest, PedalChoicesShowTranslatedAndAreKeptInEnglish) {
  const LanguageCase& c = GetParam();
  PedalDialog dialog(*form_.Pedals, &form_);
  EXPECT_EQ(dialog.Lights.at(IndexOf(PedalPlace::Left))->text().toStdString(), c.leftPedal);
  EXPECT_EQ(dialog.Choices.at(IndexOf(PedalPlace::Left))->currentText().toStdString(), c.back);
  QComboBox* middle = dialog.Choices.at(IndexOf(PedalPlace::Middle));
  const int index = middle->findText(QString::fromUtf8(c.holdToPlay));
  ASSERT_GE(index, 0) << c.holdToPlay << " is not offered";
  middle->setCurrentIndex(index);

  const QSettings settings(QStringLiteral("mirelda"), QStringLiteral("mirelda"));
  EXPECT_EQ(settings.value(QStringLiteral("pedals/middle")).toString().toStdString(), "Hold to play");
  EXPECT_EQ(form_.Pedals->Choice(PedalPlace::Middle), kHoldToPlay);
}

// At the window's designed size every caption is whole: no label, button or
// check box is narrower than its text asks, and the menu bar needs no
// extension arrow for menus that do not fit.
TEST_P(TranslatedWindowTest, EveryCaptionFitsItsPlace) {
  form_.show();
  QApplication::processEvents();
  form_.StatusBar1->SetPanelText(0, TranslatedPanel(QStringLiteral("Playing: 60")));
  form_.StatusBar1->SetPanelText(1, TranslatedPanel(QStringLiteral("Cycle: 10")));
  form_.StatusBar1->SetPanelText(2, TranslatedPanel(QStringLiteral("Position: 9999 from 9999")));
  form_.StatusBar1->SetSpeedText(TranslatedPanel(QStringLiteral("Speed: 200%")));
  for (const QLabel* label : form_.findChildren<QLabel*>()) {
    if (!label->isVisible() || label->wordWrap() || label->text().isEmpty()) continue;
    EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
    EXPECT_LE(label->fontMetrics().height(), label->height()) << label->text().toStdString();
  }
  for (const QAbstractButton* button : form_.findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || button->text().isEmpty()) continue;
    EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
  }
  // A menu grows to its longest item; the bar is what has a fixed width.
  EXPECT_LE(form_.menuBar()->sizeHint().width(), form_.menuBar()->width());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TranslatedWindowTest,
    ::testing::Values(
        LanguageCase{"de", "Linkes Pedal", "Zurück", "Halten zum Abspielen",
                     {"Datei", "Bearbeiten", "Wiedergabe", "Zeitstempel", "Ansicht", "Hilfe"},
                     {"Rücklauf", "Zurück", "Abspielen", "Weiter", "Vorlauf", "Zum Anfang"},
                     "Kein Audiogerät geöffnet.",
                     "Position: 12 von 95",
                     "Export fehlgeschlagen: Zeile 3: Der Zeitstempel [00:00:01] liegt vor dem Aufnahmebeginn. Es "
                     "wurde nichts exportiert",
                     "Die Datei /tmp/100%2 sure.txt kann nicht geöffnet werden."},
        LanguageCase{"es", "Pedal izquierdo", "Atrás", "Mantener para reproducir",
                     {"Archivo", "Edición", "Reproducción", "Marcas de tiempo", "Ver", "Ayuda"},
                     {"Retroceso", "Atrás", "Reproducir", "Saltar", "Avance", "Al inicio"},
                     "No hay ningún dispositivo de audio abierto.",
                     "Posición: 12 de 95",
                     "La exportación falló: Línea 3: la marca de tiempo [00:00:01] es anterior a la hora de inicio "
                     "de la grabación. No se exportó nada",
                     "No se puede abrir el archivo /tmp/100%2 sure.txt."}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.code); });

// The command table's names and menu titles are marked for lupdate one by
// one; a row added without its mark would slip past lupdate, and so past
// the check of unfinished translations, and show in English in the menus
// and the pedal dialog.
TEST(CommandTableTranslationTest, EveryCommandAndMenuHasItsTranslation) {
  testing::QtApp app;
  for (const char* language : {"de", "es"}) {
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/mirelda_%1.qm").arg(QLatin1String(language))));
    for (const Command& command : kCommands) {
      // The timestamp formats are named by their patterns, the same in every language.
      if (command.name.find("hh:mm:ss") != std::string_view::npos) continue;
      EXPECT_FALSE(translator.translate("Command", std::string(command.name).c_str()).isEmpty())
          << language << ": " << command.name;
    }
    for (const Menu& menu : kMenus) {
      EXPECT_FALSE(translator.translate("Menu", std::string(menu.title).c_str()).isEmpty())
          << language << ": " << menu.title;
    }
  }
}

// In English nothing is translated: the texts are exactly as written.
TEST(UntranslatedTextsTest, EnglishTextsStayAsWritten) {
  testing::QtApp app;
  InstallTranslations(QString());
  for (const char* text : {"Cannot open file /tmp/a%1b.txt",
                           "Export failed: Stream write error. /x. y could not be put "
                           "back as it was; its previous version is kept in /p"}) {
    EXPECT_EQ(TranslatedMessage(QString::fromUtf8(text)).toStdString(), text);
  }
  EXPECT_EQ(TranslatedPanel(QStringLiteral(" File: /a/Position: 1 from 2.wav")).toStdString(),
            " File: /a/Position: 1 from 2.wav");
}

}  // namespace
}  // namespace mirelda
